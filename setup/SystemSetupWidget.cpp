/*
 * Paints one system as a picture with a frame and a fitted caption, and reports mouse releases by
 * a signal that carries the tile itself, which the containers turn into an index. The picture is
 * looked up from name, selection and state at each paint, so a change of these shows at the next
 * repaint.
 */
#include "setup/SystemSetupWidget.h"

#include <QPainter>
#include <iterator>

#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/CustomLayout.h"
#include "widgets/TextFitting.h"

namespace {
// Indexed by the state number and built into the picture's file name, so order and spelling must
// agree with the resources.
const char* const stateWords[] = {"Paired", "Repeater", "Disconnected"};

QPen framePen(const QColor& colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

SystemSetupWidget::SystemSetupWidget(QWidget* parent, int width, int height, const QString& type,
                                     const QString& name, const QString& id, const QString& ip, int state)
    : QWidget(parent)
    , type(type)
    , name(name)
    , id(id)
    , ip(ip)
    , state(state)
{
    resize(width, height);
    setBaseSize(width, height);
    setAccessibleName(name);
}

SystemSetupWidget::SystemSetupWidget(const SystemSetupWidget* tile)
    : SystemSetupWidget(nullptr, -1, -1, tile->type, tile->name, tile->id, tile->ip, tile->state)
{
}

void SystemSetupWidget::setSelected(bool value)
{
    selected = value;
    update();
}

QPixmap SystemSetupWidget::getSystemPixmap() const
{
    // Keeps a state outside 0 to 2 from reading past stateWords. A selected "ES SYS 1" in state 1
    // loads "ES SYS 1_selected_Repeater.png".
    const bool known = state >= 0 && state < int(std::size(stateWords));
    if (!selected || !known)
        return QPixmap(":/Resources/" + name + "_not_selected_Disconnected.png");
    return QPixmap(":/Resources/" + name + "_selected_" + stateWords[state] + ".png");
}

void SystemSetupWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    emit signalSystemSelected(this);
}

void SystemSetupWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect tile(0, 0, width(), height());
    painter.drawPixmap(tile, getSystemPixmap());

    painter.setPen(framePen(QColor(200, 200, 200), 4));
    painter.drawRect(tile);

    // The caption in the largest font up to its own in which the name fits its strip.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSizeF(17.25 * CustomLayout::getScaleFactor());
    // On a 200 x 100 tile the caption strip is 160 x 30 at (20, 70).
    const QRect caption(int(0.1 * width()), int(0.7 * height()), int(0.8 * width()), int(0.3 * height()));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    painter.setFont(TextFitting::fittingFont(font, name, caption.size(), flags, false));
    painter.drawText(caption, flags, name);

    // Tiles copied into the system menu have a different parent, so they never get this frame. It
    // is drawn last to lie over picture and caption.
    if (selected && qobject_cast<SystemSetupWidgetContainer*>(parentWidget())) {
        painter.setPen(framePen(Qt::white, 10));
        painter.drawRect(tile);
    }
}
