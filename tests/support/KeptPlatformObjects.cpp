#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

// GCC names AddressSanitizer with a macro, clang (the fuzz targets' own build) with a feature test.
#if !defined(__SANITIZE_ADDRESS__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The offscreen platform makes its screen, the screen's cursor and the QScreen that wraps it when the GUI
// application starts and never frees them. The plugin's functions have no symbols, so no leak suppression
// can name them: the screens are marked here as leak roots instead, which keeps exactly them and what
// they own out of the leak report.
namespace {
void keepPlatformScreens()
{
#if defined(__SANITIZE_ADDRESS__)
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    for (QScreen* screen : QGuiApplication::screens()) {
        __lsan_ignore_object(screen);
        __lsan_ignore_object(screen->handle());
    }
#endif
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepPlatformScreens)
