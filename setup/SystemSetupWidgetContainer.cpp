/*
 * Creates the fixed set of system tiles, arranges them around the display tile and paints the
 * connectors behind them. A tile's position in the shared static list is at once its index in the
 * signals, its place in the grid and the choice of its connector's route, so adding or removing a
 * tile moves the later ones. A click goes through slotSystemSelected, which moves the selection
 * before it emits the index. Painting relies on the geometry that layoutTiles set.
 */
#include "setup/SystemSetupWidgetContainer.h"

#include <QPainter>

#include "setup/SystemSetupWidget.h"
#include "widgets/CustomLayout.h"
#include "widgets/DisplayButton.h"

// Holds plain pointers; the tiles themselves belong to their parent widgets.
QVector<SystemSetupWidget*> SystemSetupWidgetContainer::system_widgets;

namespace {
struct SystemSpec {
    const char* type;
    const char* name;
};
// The order here is the order in the grid: three on top, two at the sides, three below.
const SystemSpec systems[] = {{"ES", "ES SYS 1"},  {"VP1", "VP1 SYS 2"}, {"VP2", "VP2 SYS 3"}, {"ES", "ES SYS 4"},
                              {"ES", "ES SYS 5"},  {"VP2", "VP2 SYS 6"}, {"VP1", "VP1 SYS 7"}, {"VP2", "VP2 SYS 8"}};
const int paired = 0;
const int repeater = 1;
// Number of grid places with a connector route; tiles beyond it are not connected.
const int places = 8;

bool inList(int index)
{
    return index >= 0 && index < SystemSetupWidgetContainer::getSystemCount();
}

// The rectangle with inclusive right and bottom edges.
struct Edges {
    int x1, y1, x2, y2;
    explicit Edges(const QRect& r)
        : x1(r.left())
        , y1(r.top())
        , x2(r.right())
        , y2(r.bottom())
    {
    }
    // QRect's right edge is left + width - 1, and the half is cut off: left 10 and width 100 give
    // edges 10 and 109 and a centre of 59.
    int cx() const { return (x1 + x2) / 2; }
    int cy() const { return (y1 + y2) / 2; }
};
} // namespace

SystemSetupWidgetContainer::SystemSetupWidgetContainer(QWidget* parent)
    : QWidget(parent)
    , display_button(new DisplayButton(this, QSize(int(0.25 * width()), int(0.25 * height()))))
{
    for (const SystemSpec& spec : systems)
        appendTile(new SystemSetupWidget(this, -1, -1, spec.type, spec.name, "1234", "172.22.247.250", repeater));
    system_widgets.first()->setState(paired);
    layoutTiles();
}

SystemSetupWidgetContainer::~SystemSetupWidgetContainer()
{
    // Runs before QWidget deletes the child tiles, so the shared list never keeps pointers to
    // deleted ones. Searching direct children leaves the tiles of other containers listed.
    for (SystemSetupWidget* tile : findChildren<SystemSetupWidget*>(QString(), Qt::FindDirectChildrenOnly))
        system_widgets.removeAll(tile);
}

void SystemSetupWidgetContainer::appendTile(SystemSetupWidget* tile)
{
    tile->setAccessibleName(tile->getName());
    system_widgets.append(tile);
    connect(tile, &SystemSetupWidget::signalSystemSelected, this, &SystemSetupWidgetContainer::slotSystemSelected);
}

SystemSetupWidget* SystemSetupWidgetContainer::getSelectedSystem()
{
    for (SystemSetupWidget* tile : qAsConst(system_widgets)) {
        if (tile->isSelected())
            return tile;
    }
    return nullptr;
}

void SystemSetupWidgetContainer::selectSystem(int index)
{
    // Without this check an index outside the list would match no tile and unselect them all.
    if (!inList(index))
        return;
    for (int i = 0; i < system_widgets.size(); ++i)
        system_widgets.at(i)->setSelected(i == index);
}

void SystemSetupWidgetContainer::setSystemState(int index, int state)
{
    if (inList(index))
        system_widgets.at(index)->setState(state);
}

void SystemSetupWidgetContainer::addSystem(const QString& type, const QString& name, const QString& id,
                                           const QString& ip, int state)
{
    const QSize size = system_widgets.isEmpty() ? QSize(-1, -1) : system_widgets.first()->size();
    appendTile(new SystemSetupWidget(this, size.width(), size.height(), type, name, id, ip, state));
    layoutTiles();
}

void SystemSetupWidgetContainer::removeSystem(int index)
{
    if (!inList(index))
        return;
    // Taken out first so that first() below is a remaining tile, even when index is 0.
    SystemSetupWidget* tile = system_widgets.takeAt(index);
    if (tile->isSelected() && !system_widgets.isEmpty())
        system_widgets.first()->setSelected(true);
    delete tile;
    layoutTiles();
}

void SystemSetupWidgetContainer::slotSystemSelected(SystemSetupWidget* system)
{
    const int index = system_widgets.indexOf(system);
    if (index < 0)
        return;
    selectSystem(index);
    // Selecting repaints the tiles alone; the connectors belong to this widget and change colour
    // with the selection.
    update();
    emit systemSelected(index);
}

void SystemSetupWidgetContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutTiles();
}

void SystemSetupWidgetContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    layoutTiles();
}

void SystemSetupWidgetContainer::layoutTiles()
{
    if (system_widgets.isEmpty())
        return;
    const double scale = CustomLayout::getScaleFactor();
    // With a 1000 x 600 widget and scale 1, tiles are 250 x 132 with a gap of 40, so columns start
    // at x 40, 330 and 620 and rows at y 40, 212 and 384.
    const QSize tile(int(0.25 * width()), int(0.22 * height()));
    const int gap = int(40 * scale);
    QFont font = system_widgets.first()->font();
    font.setPointSizeF(13.5 * scale);

    // Must run in ascending order, since later tiles take their position from earlier ones: 3 and
    // 4 from the top row, 5 to 7 from the column above them and from tile 3's row.
    for (int i = 0; i < system_widgets.size(); ++i) {
        SystemSetupWidget* widget = system_widgets.at(i);
        widget->resize(tile);
        widget->setFont(font);
        const int next_row = tile.height() + gap;
        if (i < 3)
            widget->move((tile.width() + gap) * i + gap, gap);
        else if (i == 3)
            widget->move(system_widgets.at(0)->x(), system_widgets.at(0)->y() + next_row);
        else if (i == 4)
            widget->move(system_widgets.at(2)->x(), system_widgets.at(0)->y() + next_row);
        else
            widget->move(system_widgets.at(i - 5)->x(), system_widgets.at(3)->y() + next_row);
    }
    SystemSetupWidget* first = system_widgets.first();
    display_button->resize(tile);
    display_button->setFont(font);
    // The middle of the grid, which the loop leaves free: (330, 212) in the example above.
    display_button->move(first->x() + tile.width() + gap, first->y() + tile.height() + gap);
}

void SystemSetupWidgetContainer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = CustomLayout::getScaleFactor();
    const Edges d(display_button->geometry());
    // The connectors of the corner places leave the display tile this far inside its edges.
    const int left = int(d.x1 + 10 * scale);
    const int right = int(d.x2 - 10 * scale);

    for (int place = 0; place < places && place < system_widgets.size(); ++place) {
        SystemSetupWidget* tile = system_widgets.at(place);
        if (tile->getState() != paired && tile->getState() != repeater)
            continue;
        const Edges t(tile->geometry());
        QPoint p0, p1, p2, p3;
        switch (place) {
        case 0:
        case 1:
        case 2: {
            // Place 0 in that example: from (340, 212) up to the middle of the gap at y 191, left
            // to the tile's centre at x 164, then up to its lower edge at y 171.
            const int x = place == 0 ? left : place == 1 ? d.cx() : right;
            const int m = (d.y1 + t.y2) / 2;
            p0 = {x, d.y1};
            p1 = {x, m};
            p2 = {t.cx(), m};
            p3 = {t.cx(), t.y2};
            break;
        }
        case 3:
        case 4: {
            // The side tiles share the display tile's row and height, so one straight line at its
            // middle height meets both. The repeated point makes the second of the three segments
            // empty.
            const int from = place == 3 ? d.x1 : d.x2;
            const int to = place == 3 ? t.x2 : t.x1;
            const int m = (from + to) / 2;
            p0 = {from, d.cy()};
            p1 = {m, d.cy()};
            p2 = p1;
            p3 = {to, d.cy()};
            break;
        }
        default: {
            // The top row mirrored. The loop's limit leaves just places 5, 6 and 7 for this
            // branch.
            const int x = place == 5 ? left : place == 6 ? d.cx() : right;
            const int m = (d.y2 + t.y1) / 2;
            p0 = {x, d.y2};
            p1 = {x, m};
            p2 = {t.cx(), m};
            p3 = {t.cx(), t.y1};
            break;
        }
        }
        const bool solid = tile->getState() == paired;
        QColor colour(Qt::gray);
        if (tile->isSelected())
            colour = solid ? QColor(249, 249, 116) : QColor(97, 154, 219);
        painter.setPen(QPen(colour, 6 * scale, solid ? Qt::SolidLine : Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(p0, p1);
        painter.drawLine(p1, p2);
        painter.drawLine(p2, p3);
    }
}
