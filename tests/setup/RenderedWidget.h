#ifndef RENDEREDWIDGET_H
#define RENDEREDWIDGET_H

#include <QImage>
#include <QTest>
#include <QWidget>

// A widget laid out and painted as on the screen: a child of a shown host window, so that its show and resize
// events arrive.
struct ShownHost {
    QWidget host;
    explicit ShownHost(QSize size = QSize(800, 480))
    {
        host.resize(size);
    }
    void show()
    {
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            QTest::qFail("host window not exposed", __FILE__, __LINE__);
    }
};

// The widget and its children painted over a black image: pixels that nothing paints stay black.
inline QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour of the one-colour tile image at that resource path.
inline QColor imageColour(const QString& path)
{
    return QImage(path).pixelColor(0, 0);
}

#endif // RENDEREDWIDGET_H
