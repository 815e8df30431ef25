/*
 * Serves the paint events of watched buttons from one stored image instead of letting each button
 * draw itself. watch() installs the event filter and, unless the stored image already fits,
 * renders the button into a new one; eventFilter() then compares the button's current looks with
 * the stored ones at each paint. The image and its key string are replaced together, so one entry
 * is held at a time, and a cover that does not match it paints itself.
 */
#include "screens/StandbyCoverPainting.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

#include "widgets/ThemeColorSingleton.h"

StandbyCoverPainting::StandbyCoverPainting(QObject* parent)
    : QObject(parent)
{
}

void StandbyCoverPainting::watch(QPushButton* cover)
{
    cover->setAttribute(Qt::WA_OpaquePaintEvent);
    cover->installEventFilter(this);
    const QString looks = looksOf(cover);
    // A later cover with the same key reuses the image of an earlier one, so watching it costs no
    // rendering.
    if (looks == renderedLooks && !rendered.isNull())
        return;
    const qreal ratio = cover->devicePixelRatioF();
    // The image is sized in device pixels: a cover of 800 x 480 at ratio 1.5 needs 1200 x 720.
    // With the ratio set on the image below, it is drawn at 0,0 in the cover's own coordinates
    // without scaling.
    QImage image(cover->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // An image that could not be made is not rendered into.
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    // render() sends the cover a paint event that passes through this filter; the flag lets it
    // reach the button, whose own painting fills the image.
    rendering = true;
    cover->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    rendering = false;
    rendered = image;
    renderedLooks = looks;
}

bool StandbyCoverPainting::eventFilter(QObject* watched, QEvent* event)
{
    auto* cover = qobject_cast<QPushButton*>(watched);
    if (!cover)
        return false;
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
        // The style sheet's polish takes the transparent border for a see-through widget; the black
        // background fills every pixel all the same.
        cover->setAttribute(Qt::WA_OpaquePaintEvent);
        return false;
    case QEvent::Paint: {
        // The key is built afresh for every paint, so a press, a focus change or a new style sheet
        // takes effect without any notice to this object.
        if (rendering || rendered.isNull() || looksOf(cover) != renderedLooks)
            return false;
        QPainter painter(cover);
        painter.drawImage(0, 0, rendered);
        // Returning true ends the event here, so the button's own paint code does not run.
        return true;
    }
    default:
        return false;
    }
}

// Whatever can change the picture has to be part of this key, or a stale image would be drawn. The
// parts are joined with a separator character so that neighbours cannot run together: 12 and 3
// differ from 1 and 23.
QString StandbyCoverPainting::looksOf(const QPushButton* cover)
{
    QStringList looks;
    looks << QString::number(cover->width()) << QString::number(cover->height())
          << QString::number(cover->devicePixelRatioF()) << cover->text() << cover->font().toString()
          << QString::number(cover->icon().cacheKey()) << QString::number(cover->layoutDirection())
          << QString::number(cover->isDown()) << QString::number(cover->isChecked())
          << QString::number(cover->isEnabled()) << QString::number(cover->underMouse())
          << QString::number(cover->hasFocus()) << QString::number(cover->isDefault())
          << QString::number(cover->autoDefault()) << QString::number(cover->isFlat())
          << QString::number(cover->isActiveWindow()) << cover->style()->metaObject()->className();
    const QPalette palette = cover->palette();
    // The enum runs Active, Disabled, Inactive, so the loop covers all three groups.
    for (int group = QPalette::Active; group <= QPalette::Inactive; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // Colour with alpha in hex, then the brush style: a solid opaque red gives
            // "ffff0000:1".
            const QBrush& brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            looks << QString::number(brush.color().rgba(), 16) + ":" + QString::number(brush.style());
        }
    // The rules that reach the cover: its own sheet, its ancestors' (with the theme they select on), the
    // application's.
    for (const QWidget* widget = cover; widget; widget = widget->parentWidget())
        looks << widget->styleSheet() << widget->property(ThemeColorSingleton::themeProperty).toString();
    looks << qApp->styleSheet();
    return looks.join(QChar(0x1f));
}
