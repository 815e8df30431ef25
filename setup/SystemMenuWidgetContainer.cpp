/*
 * Builds its own copies of the shared system tiles and draws the line that joins the display tile
 * to the current one. Show and resize events run updateLayout, which deletes the copies, makes new
 * ones and places everything, so a tile pointer taken from here is good only until the next
 * layout. A click on a tile just emits its name and index; the highlight moves when selectSystem,
 * restoreSelectedSystem or selectDisplayTile is called. Painting works from the geometry the last
 * layout left, corrected for scrolling.
 */
#include "setup/SystemMenuWidgetContainer.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

#include "screens/BaseScreen.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/CustomLayout.h"
#include "widgets/DisplayButton.h"
#include "widgets/ScaledScrollArea.h"

namespace {
const int paired = 0;
const int repeater = 1;

// Half of the sum, rounded half up.
int centre(int a, int b)
{
    // The floor matters for negative sums, which scrolled tiles can produce: a sum of 5 gives 3,
    // and a sum of -4 gives -1.5 and then -2, where the cast alone would give -1.
    return int(std::floor((a + b) / 2.0 + 0.5));
}
} // namespace

SystemMenuWidgetContainer::SystemMenuWidgetContainer(QWidget* parent)
    : QWidget(parent)
{
    setupWidgets();
    connect(display_button, &DisplayButton::clicked, this, &SystemMenuWidgetContainer::slotDisplaySelected);
}

SystemMenuWidgetContainer::~SystemMenuWidgetContainer()
{
    // Copies in a state other than 0 or 1 never receive a parent, so Qt's deletion of children
    // would not reach them.
    deleteSystems();
}

void SystemMenuWidgetContainer::setupWidgets()
{
    scroll_area = new ScaledScrollArea(this);
    scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // With automatic resizing off, the contents keep the size that layoutSystems gives them, and
    // that size decides how far the column scrolls.
    scroll_area->setWidgetResizable(false);
    scroll_area->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget takes ownership of it.
    scroll_contents = new QWidget;
    scroll_area->setWidget(scroll_contents);
    CustomLayout::enableKineticScrolling(scroll_area);

    paired_label = new QLabel(QStringLiteral("Paired:"), this);
    repeaters_label = new QLabel(QStringLiteral("Repeaters:"), this);
    display_button = new DisplayButton(this, QSize(0, 0));
}

void SystemMenuWidgetContainer::deleteSystems()
{
    for (SystemSetupWidget* tile : qAsConst(systems)) {
        disconnect(tile, &SystemSetupWidget::signalSystemSelected, this, &SystemMenuWidgetContainer::slotSystemSelected);
        delete tile;
    }
    systems.clear();
    // The current tile was one of the copies just deleted, so the pointer must not outlive them.
    current_system = nullptr;
}

void SystemMenuWidgetContainer::updateLayout()
{
    // The order counts: layoutSystems places the new copies and reads the label positions and
    // heights that layoutHeader sets.
    rebuildSystemList();
    layoutHeader();
    layoutSystems();
}

void SystemMenuWidgetContainer::rebuildSystemList()
{
    const int index = BaseScreen::getCurrentSystemIndex().toInt();
    deleteSystems();
    for (const SystemSetupWidget* tile : SystemSetupWidgetContainer::getSystemWidgets()) {
        auto* copy = new SystemSetupWidget(tile);
        // The paired copy sits on this widget, while repeaters go into the scrolled contents,
        // which move and clip them. A copy in another state stays parentless and hidden but is
        // still appended, so that indexes here match those of the shared list.
        if (copy->getState() == paired)
            copy->setParent(this);
        else if (copy->getState() == repeater)
            copy->setParent(scroll_contents);
        systems.append(copy);
        connect(copy, &SystemSetupWidget::signalSystemSelected, this, &SystemMenuWidgetContainer::slotSystemSelected);
    }
    // Copies start unselected, so marking one is enough. An index outside the list leaves no
    // current tile, and then paintEvent draws no line.
    current_system = getSystem(index);
    if (current_system)
        current_system->setSelected(true);
    display_button->setSelected(false);
}

void SystemMenuWidgetContainer::layoutHeader()
{
    // Sizes are fractions of the widget. At 1000 x 400 the labels are 350 x 40, the second one
    // starts at x 600, and the display tile is 350 x 100 at y 200.
    const int w = width();
    const int h = height();
    QFont font = paired_label->font();
    font.setPointSize(int(15 * CustomLayout::getScaleFactor()));
    for (QLabel* label : {paired_label, repeaters_label}) {
        label->setAlignment(Qt::AlignLeft);
        label->setStyleSheet(QStringLiteral("color : gray"));
        label->setFont(font);
        label->resize(int(0.35 * w), int(0.1 * h));
    }
    paired_label->move(0, 0);
    repeaters_label->move(int(0.6 * w), 0);
    display_button->resize(int(0.35 * w), int(0.25 * h));
    display_button->move(0, int(0.5 * h));
}

void SystemMenuWidgetContainer::layoutSystems()
{
    const int w = width();
    const int h = height();
    const double sy = CustomLayout::getScaleFactorY();
    scroll_area->resize(int(0.42 * w), int(0.78 * h));
    scroll_area->move(repeaters_label->x() - 30, int(repeaters_label->height() + 3 * sy));

    const QSize tile(int(0.35 * w), int(0.25 * h));
    // One tile height plus a gap of a hundredth of the widget height. At 1000 x 400 that is 100 +
    // 4 = 104, so three repeaters make the contents 312 high, which just fills the scroll area of
    // 312; a fourth makes it scroll.
    const int step = int(tile.height() + 0.01 * h);
    int repeaters = 0;
    for (const SystemSetupWidget* copy : qAsConst(systems))
        repeaters += copy->getState() == repeater ? 1 : 0;
    scroll_contents->resize(tile.width(), step * repeaters);

    // Counts repeaters alone, so copies in other states leave no gap in the column.
    int k = 0;
    for (SystemSetupWidget* copy : qAsConst(systems)) {
        copy->resize(tile);
        if (copy->getState() == paired) {
            // There is a single place for a paired tile; several paired tiles would lie on top of
            // each other.
            copy->move(0, int(paired_label->height() + 3 * sy));
            // A widget is hidden when its parent is set, so each placed copy has to be shown
            // explicitly.
            copy->show();
        } else if (copy->getState() == repeater) {
            copy->move(0, step * k++);
            copy->show();
        }
    }
}

void SystemMenuWidgetContainer::selectSystem(int index)
{
    SystemSetupWidget* tile = getSystem(index);
    if (!tile)
        return;
    display_button->setSelected(false);
    // The old tile is unselected first: if index is already the current tile, the opposite order
    // would leave it unselected.
    if (current_system)
        current_system->setSelected(false);
    tile->setSelected(true);
    current_system = tile;
    update();
}

void SystemMenuWidgetContainer::restoreSelectedSystem()
{
    if (!current_system)
        return;
    current_system->setSelected(true);
    display_button->setSelected(false);
    update();
}

void SystemMenuWidgetContainer::selectDisplayTile()
{
    // The current tile loses its highlight but stays current, so the line still leads to it and
    // restoreSelectedSystem can bring the highlight back.
    if (!current_system)
        return;
    current_system->setSelected(false);
    display_button->setSelected(true);
    update();
}

int SystemMenuWidgetContainer::getCurrentSystemIndex() const
{
    // The list holds no null, so a missing current tile gives -1 as well. What is thrown is a
    // plain string literal: a handler must catch const char*, as one for std::exception does not
    // match.
    const int index = systems.indexOf(current_system);
    if (index < 0)
        throw "No system selected!";
    return index;
}

SystemSetupWidget* SystemMenuWidgetContainer::getSystem(int index) const
{
    return index >= 0 && index < systems.size() ? systems.at(index) : nullptr;
}

void SystemMenuWidgetContainer::addSystem(const QString& type, const QString& name, const QString& id,
                                          const QString& ip, int state)
{
    auto* tile = new SystemSetupWidget(this, tile_size.width(), tile_size.height(), type, name, id, ip, state);
    systems.append(tile);
    connect(tile, &SystemSetupWidget::signalSystemSelected, this, &SystemMenuWidgetContainer::slotSystemSelected);
    updateLayout();
}

void SystemMenuWidgetContainer::removeSystem(int index)
{
    SystemSetupWidget* tile = getSystem(index);
    if (!tile)
        return;
    // Taken out of the list before the delete, because updateLayout deletes whatever is still
    // listed and would otherwise delete this tile twice.
    systems.removeAt(index);
    if (tile->isSelected() && !systems.isEmpty())
        systems.first()->setSelected(true);
    if (tile == current_system)
        current_system = nullptr;
    delete tile;
    updateLayout();
}

void SystemMenuWidgetContainer::slotSystemSelected(SystemSetupWidget* system)
{
    // The highlight is left alone here; whoever receives the signal decides whether to call
    // selectSystem.
    const int index = systems.indexOf(system);
    if (index >= 0)
        emit systemSelected(system->accessibleName(), index);
}

void SystemMenuWidgetContainer::slotDisplaySelected()
{
    emit displaySelected();
}

void SystemMenuWidgetContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void SystemMenuWidgetContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateLayout();
}

void SystemMenuWidgetContainer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!systems.contains(current_system))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    const QRect d = display_button->geometry();
    // A tile's geometry is relative to its parent, so a repeater's has to be shifted into this
    // widget's coordinates. The contents' own position turns negative when scrolled: with the area
    // at y 43, contents at -104 and a tile at 208, the tile is drawn to at y 147.
    QRect t = current_system->geometry();
    if (current_system->parentWidget() == scroll_contents)
        t.translate(scroll_area->pos() + scroll_contents->pos());

    QPoint p0, p1, p2, p3;
    if (current_system->getState() == paired) {
        // The line runs up from the display tile's top edge, across at half height, then up to the
        // system tile's bottom edge. With edges at 200 and 142 the crossing is at 171; tiles with
        // the same centre x give a straight line.
        const int m = (d.top() + t.bottom()) / 2;
        p0 = {centre(d.left(), d.right()), d.top()};
        p1 = {p0.x(), m};
        p2 = {centre(t.left(), t.right()), m};
        p3 = {p2.x(), t.bottom()};
    } else {
        // The line leaves the display tile's right edge, turns halfway to the system tile's left
        // edge and enters at that tile's middle height. With edges at 349 and 570 the turn is at x
        // 459.
        const int m = (d.right() + t.left()) / 2;
        p0 = {d.right(), centre(d.top(), d.bottom())};
        p1 = {m, p0.y()};
        p2 = {m, centre(t.top(), t.bottom())};
        p3 = {t.left(), p2.y()};
    }
    // A tile scrolled out of the column: the line ends in a short stub at the column's edge.
    const QRect column = scroll_area->geometry();
    // For a column from y 43 to 354 and a turn at x 459, a tile centre at y 20 is replaced by a
    // corner at (459, 43) and an end at (469, 33).
    if (column.top() > p3.y()) {
        p2.setY(column.top());
        p3 = {p2.x() + 10, column.top() - 10};
    } else if (column.bottom() < p3.y()) {
        p2.setY(column.bottom());
        p3 = {p2.x() + 10, column.bottom() + 10};
    }
    const QPoint line[] = {p0, p1, p2, p3};
    painter.drawPolyline(line, 4);

    // The tile may have moved since the last paint (scrolling): draw once more where it is now.
    const bool moved = p3 != last_line_end;
    // Stored before update() is called, so the repaint it schedules finds the same end and
    // requests no further one. Without this comparison the widget would repaint endlessly.
    last_line_end = p3;
    if (moved)
        update();
}
