#ifndef SCREENSHOT_H
#define SCREENSHOT_H

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

// Pictures of the diagnostics screens for review: written into the working folder and, when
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
    image.fill(QColor(20, 30, 60));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    saveScreenshot(image, name + ".png");
    QCOMPARE(QImage(name + ".png").size(), widget->size());
}

#endif // SCREENSHOT_H
