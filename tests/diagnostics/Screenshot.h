#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

// The backdrop that saveRenderedScreenshot draws the screens over.
const QColor backdrop(20, 30, 60);

// Pictures of the diagnostics screens, kept to inspect: written into the working folder and, when
// ECHO_SCREENSHOT_DIR names a folder, there too.
inline void saveScreenshot(const QImage& image, const QString& fileName)
{
    QVERIFY(image.save(QDir::current().filePath(fileName)));
    const QString keep = qEnvironmentVariable("ECHO_SCREENSHOT_DIR");
    if (!keep.isEmpty())
        QVERIFY(QDir().mkpath(keep) && image.save(QDir(keep).filePath(fileName)));
}

// A widget with its children, drawn over the screens' dark blue backdrop, saved as "<name>.png".
inline void saveRenderedScreenshot(QWidget* widget, const QString& name)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(backdrop);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    saveScreenshot(image, name + ".png");
    QCOMPARE(QImage(name + ".png").size(), widget->size());
}

// The picture that saveRenderedScreenshot has just written.
inline QImage savedPicture(const QString& name)
{
    return QImage(QDir::current().filePath(name + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The widget drawn as saveRenderedScreenshot draws it, without saving: for states that are looked at only.
inline QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(backdrop);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

#endif // SCREENSHOT_H
