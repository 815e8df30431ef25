#ifndef LATEROVERLAYS_H
#define LATEROVERLAYS_H

#include <QWidget>

// While one exists (the main window builds its form), an overlay of the form that the first page does not show
// waits with its widgets until the window asks for them or the overlay is first used. Constructed while none
// exists, it builds at once.
class LaterOverlays
{
public:
    LaterOverlays() { ++active; }
    ~LaterOverlays() { --active; }
    LaterOverlays(const LaterOverlays&) = delete;
    LaterOverlays& operator=(const LaterOverlays&) = delete;

    static bool wait() { return active > 0; }

    // Builds the form on an overlay made earlier: the form sizes its top widget, and one placed keeps its place.
    template <class Form>
    static void setUpInPlace(Form* form, QWidget* overlay)
    {
        const bool placed = overlay->testAttribute(Qt::WA_Resized);
        const QSize placedSize = overlay->size();
        form->setupUi(overlay);
        if (placed)
            overlay->resize(placedSize);
    }

private:
    static int active;
};

#endif // LATEROVERLAYS_H
