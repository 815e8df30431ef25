/*
 * Scales a window designed at one fixed size to the size it really gets. The first pass that finds
 * descendants records their size, position and font as the design; each resize then computes the
 * factors and sets geometry and fonts afresh from that record, so rounding does not build up. An
 * inserted row lengthens the design and pushes widgets down, and widgets made later join through
 * holdDesignScale and recordLaterWidgets. Theme signals end in switchTheme, which restyles the
 * recorded widgets whose theme property differs.
 */
#include "widgets/CustomLayout.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScroller>
#include <QStyle>

#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
const QString excludeMark = QStringLiteral("ExcludeFromCL");
const QString excludeGeometryMark = QStringLiteral("ExcludeFromCL_G");
const QString runtimeSetupScreenMark = QStringLiteral("Runtime Setup Screen");
const int runtimeSetupScreenDepth = 6;
const double previewFactorX = 0.625;
const double previewFactorY = 0.75;
}

// Static, so all instances share one set: the result of the last calculation, or 1 while
// holdDesignScale is in force.
double CustomLayout::scaleFactorX = 1.0;
double CustomLayout::scaleFactorY = 1.0;
double CustomLayout::scaleFactor = 1.0;

CustomLayout::CustomLayout(QWidget* parent, int designWidth, int designHeight)
    : QWidget(parent)
{
    // calculateScaleFactors divides by this size, so both numbers must be above zero.
    setBaseSize(designWidth, designHeight);
    // Finds no widgets when a derived class builds its children after this constructor; the record
    // then stays empty and a later pass takes it.
    rescaleWidgets();
    ThemeColorSingleton* theme = ThemeColorSingleton::instance();
    connect(theme, &ThemeColorSingleton::colorChanged, this, &CustomLayout::setColorTheme);
    connect(theme, &ThemeColorSingleton::previewColorChanged, this, &CustomLayout::setPreviewColorTheme);
}

void CustomLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calculateScaleFactors();
    rescaleWidgets();
}

void CustomLayout::calculateScaleFactors()
{
    // With a design of 800 by 600 and an inserted row 60 high, a layout of 1600 by 660 gives 2
    // across and 1 down. Fonts take the smaller factor, 1, so that text does not outgrow the
    // tighter direction.
    scaleFactorX = double(width()) / baseSize().width();
    scaleFactorY = double(height()) / (baseSize().height() + insertedRowDesign().height());
    scaleFactor = scaleFactorY > scaleFactorX ? scaleFactorX : scaleFactorY;
}

void CustomLayout::setInsertedRow(QWidget* newRow)
{
    if (newRow == row)
        return;
    row = newRow;
    // Before the design is recorded the row still has its design geometry.
    rowDesignBeforeRecording = registered.isEmpty() && newRow ? newRow->geometry() : QRect();
    if (registered.isEmpty())
        return; // the first resize places everything
    // The sizes from before the rescaling tell afterwards which widgets it has not resized.
    QVector<QSize> sizes;
    sizes.reserve(registered.size());
    for (const RegisteredWidget& entry : qAsConst(registered))
        sizes.append(entry.widget ? entry.widget->size() : QSize());
    calculateScaleFactors();
    rescaleWidgets();
    // As after a resize of the layout, every widget that places its children or sets its fonts itself on its
    // resize does so again, at the new factors: those whose size the row left alone (the covers of the whole
    // layout among them, whose children the rescaling has just put at their design places) are told so too.
    for (int i = 0; i < registered.size(); ++i) {
        QWidget* widget = registered.at(i).widget;
        if (widget && widget->size() == sizes.at(i)) {
            QResizeEvent resized(widget->size(), widget->size());
            QCoreApplication::sendEvent(widget, &resized);
        }
    }
}

// Gives the row's recorded position and base size once it is registered, otherwise the rectangle
// kept by setInsertedRow. Without a row that is a direct child the result is empty with height 0,
// so its height can be added without a check.
QRect CustomLayout::insertedRowDesign() const
{
    if (!row || row->parentWidget() != this)
        return QRect();
    for (const RegisteredWidget& entry : registered)
        if (entry.widget == row)
            return QRect(entry.designPosition, row->baseSize());
    return rowDesignBeforeRecording;
}

// With a row at y 50 and 40 high in a design of 600, a widget at y 50 moves to 90, a cover from 0
// to 599 stretches to 639, and a widget from 10 to 40 stays. Nested widgets are left alone,
// because their positions count from their own parent.
QRect CustomLayout::designRect(const QWidget* widget, const QPoint& designPosition, const QRect& rowDesign) const
{
    QRect rect(designPosition, widget->baseSize());
    if (rowDesign.isEmpty() || widget == row || widget->parentWidget() != this)
        return rect;
    if (rect.top() >= rowDesign.top())
        rect.translate(0, rowDesign.height());
    else if (rect.top() <= 0 && rect.bottom() >= baseSize().height() - 1)
        rect.setBottom(rect.bottom() + rowDesign.height());
    return rect;
}

QString CustomLayout::scrollBarStyleSheet()
{
    const QString x = QString::number(scaleFactorX, 'g', 6);
    const QString width = QString::number(16 * scaleFactorX, 'g', 6);
    const QString radius = QString::number(5 * scaleFactorX, 'g', 6);
    return "QScrollBar:vertical {background:rgb(186, 186, 186); width:" + width + "px; border:" + x
           + "px solid rgb(140, 140, 140); border-radius:" + radius
           + "px;} QScrollBar::handle:vertical {background: rgb(84, 84, 84); min-height: 0px; border:" + x
           + "px solid rgb(121, 121, 121); border-radius:" + radius + "px;}";
}

// Must run before the first scaling, while the widgets still have their design geometry. The
// scroll bar sheet comes first because registerWidget applies it to scroll areas.
void CustomLayout::registerWidgets()
{
    scrollBarStyle = scrollBarStyleSheet();
    registered.clear();
    const QList<QWidget*> descendants = findChildren<QWidget*>();
    registered.reserve(descendants.size());
    for (QWidget* widget : descendants)
        registerWidget(widget);
}

void CustomLayout::registerWidget(QWidget* widget)
{
    // The mark leaves out this widget alone; its children are entries of their own in the
    // descendant list.
    if (widget->accessibleDescription() == excludeMark)
        return;
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setBaseSize(widget->size());
    // A font set in pixels reports a point size of -1, which makes rescale leave the font alone.
    registered.append({widget, widget->pos(), widget->font().pointSize()});
    applyScrollAreaStyle(widget);
    if (auto* view = qobject_cast<QAbstractScrollArea*>(widget))
        enableKineticScrolling(view);
}

// Lets widgets be built at design scale after the window has been scaled: the factors read 1 until
// recordLaterWidgets puts the real ones back. heldFactors[0] above zero marks the hold, so a
// second call cannot store the 1s over them.
void CustomLayout::holdDesignScale()
{
    if (registered.isEmpty() || heldFactors[0] > 0)
        return;
    heldFactors[0] = scaleFactorX;
    heldFactors[1] = scaleFactorY;
    heldFactors[2] = scaleFactor;
    scaleFactorX = scaleFactorY = scaleFactor = 1;
}

// The descendants of root must be unrecorded and still at design geometry, since their present
// size, position and font become the design; root itself joins only if it has no entry.
bool CustomLayout::recordLaterWidgets(QWidget* root)
{
    if (heldFactors[0] > 0) {
        scaleFactorX = heldFactors[0];
        scaleFactorY = heldFactors[1];
        scaleFactor = heldFactors[2];
        heldFactors[0] = heldFactors[1] = heldFactors[2] = 0;
    }
    // With no record yet, the first full pass will find these widgets too.
    if (registered.isEmpty())
        return false;
    scrollBarStyle = scrollBarStyleSheet();
    const int first = registered.size();
    QList<QWidget*> descendants = root->findChildren<QWidget*>();
    if (std::none_of(registered.cbegin(), registered.cend(),
                     [root](const RegisteredWidget& entry) { return entry.widget == root; }))
        descendants.prepend(root);
    for (QWidget* widget : descendants) {
        // A widget that no style sheet styles (a table header's viewport) inherits no font from a parent that a
        // style sheet styles: made after the window, it keeps the application's font where, made with the window,
        // it took its parent's before the sheets applied. It is given its parent's, as then.
        QWidget* parent = widget->parentWidget();
        if (parent && !widget->testAttribute(Qt::WA_SetFont) && !widget->testAttribute(Qt::WA_StyleSheet)
            && parent->testAttribute(Qt::WA_StyleSheet) && widget->font() != parent->font())
            widget->setFont(parent->font());
        registerWidget(widget);
    }
    const QRect rowDesign = insertedRowDesign();
    // Earlier entries are already at the current scale, so only the new ones are placed.
    for (int i = first; i < registered.size(); ++i)
        rescale(registered.at(i), rowDesign);
    return true;
}

void CustomLayout::applyScrollAreaStyle(QWidget* widget) const
{
    auto* area = qobject_cast<QScrollArea*>(widget);
    if (!area)
        return;
    if (area->frameShape() != QFrame::NoFrame)
        area->setFrameShape(QFrame::NoFrame);
    // Setting a sheet polishes the whole area again, pages and all, even when the text is the same: the sheet
    // is set only when the scale has changed it.
    if (area->styleSheet() != scrollBarStyle)
        area->setStyleSheet(scrollBarStyle);
    QWidget* content = area->widget();
    if (content && area->height() > content->height())
        content->resize(area->width(), content->height());
}

void CustomLayout::enableKineticScrolling(QAbstractScrollArea* view)
{
    QWidget* viewport = view->viewport();
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    // scrollerProperties returns a copy, so the changed set has to be handed back. Both policies
    // stop the view from being dragged past its ends.
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant alwaysOff = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, alwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, alwaysOff);
    scroller->setScrollerProperties(properties);
}

// Climbs at most six levels, starting at the parent, so the mark on the widget itself does not
// count.
bool CustomLayout::insideRuntimeSetupScreen(const QWidget* widget)
{
    const QWidget* ancestor = widget->parentWidget();
    for (int level = 0; ancestor && level < runtimeSetupScreenDepth; ++level) {
        if (ancestor->accessibleDescription() == runtimeSetupScreenMark)
            return true;
        ancestor = ancestor->parentWidget();
    }
    return false;
}

// True for a direct child of either container and for a widget three levels below a menu
// container. rescale sets neither font nor geometry on such widgets.
bool CustomLayout::insideSystemTileContainer(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    if (qobject_cast<const SystemMenuWidgetContainer*>(parent)
        || qobject_cast<const SystemSetupWidgetContainer*>(parent))
        return true;
    const QWidget* grandparent = parent->parentWidget();
    const QWidget* third = grandparent ? grandparent->parentWidget() : nullptr;
    return qobject_cast<const SystemMenuWidgetContainer*>(third) != nullptr;
}

void CustomLayout::recordDesignGeometry()
{
    // The check keeps a later call from recording scaled geometry as the design.
    if (registered.isEmpty())
        registerWidgets();
}

void CustomLayout::rescaleWidgets()
{
    recordDesignGeometry();
    scrollBarStyle = scrollBarStyleSheet();
    if (registered.isEmpty())
        return;

    const QRect rowDesign = insertedRowDesign();
    for (const RegisteredWidget& entry : qAsConst(registered))
        rescale(entry, rowDesign);
}

void CustomLayout::rescale(const RegisteredWidget& entry, const QRect& rowDesign)
{
    QWidget* widget = entry.widget;
    if (!widget)
        return;
    const bool preview = insideRuntimeSetupScreen(widget);
    const double fx = preview ? previewFactorX : 1.0;
    const double fy = preview ? previewFactorY : 1.0;

    if (!insideSystemTileContainer(widget)) {
        if (entry.designPointSize > 0) {
            QFont font = widget->font();
            // Points become pixels at 96 per inch: 12 points at scale 1 give 16 pixels, or 10
            // inside the runtime setup screen, where fx is 0.625.
            font.setPixelSize(int(entry.designPointSize * scaleFactor * fx * 4 / 3));
            widget->setFont(font);
        }
        // A widget with this mark keeps its geometry but has had its font scaled above.
        if (widget->accessibleDescription() != excludeGeometryMark) {
            const QRect design = designRect(widget, entry.designPosition, rowDesign);
            // int() cuts off fractions: x 100 at factor 1.5 gives 150, or 93 (from 93.75) inside
            // the runtime setup screen.
            widget->setGeometry(int(design.x() * scaleFactorX * fx), int(design.y() * scaleFactorY * fy),
                                int(design.width() * scaleFactorX * fx), int(design.height() * scaleFactorY * fy));
        }
        widget->setFocusPolicy(Qt::NoFocus);
    }
    applyScrollAreaStyle(widget);
}

void CustomLayout::setColorTheme(enum_ColorPalette color_enum)
{
    switchTheme(CustomColorDefinitions::getColorName(color_enum), false);
}

void CustomLayout::setPreviewColorTheme(enum_ColorPalette color_enum)
{
    switchTheme(CustomColorDefinitions::getColorName(color_enum), true);
}

// A preview passes visibleOnly, so hidden widgets keep their old property; a later full switch
// finds them by that difference.
void CustomLayout::switchTheme(const QString& name, bool visibleOnly)
{
    // Only the widgets whose theme changes are polished again: a switch to the theme in force costs nothing.
    QVector<QWidget*> changing;
    for (const RegisteredWidget& entry : qAsConst(registered)) {
        QWidget* widget = entry.widget;
        if (widget && (!visibleOnly || widget->isVisible())
            && widget->property(ThemeColorSingleton::themeProperty).toString() != name)
            changing.append(widget);
    }
    if (changing.isEmpty())
        return;
    // The cached style-sheet rules are dropped once for the whole switch; each widget styled by a style sheet
    // is polished again, so that its rules selecting on the theme property are evaluated anew.
    qApp->style()->unpolish(qApp);
    qApp->style()->polish(qApp);
    for (QWidget* widget : qAsConst(changing)) {
        // The property has to be set before polishing, since the rules select on it.
        widget->setProperty(ThemeColorSingleton::themeProperty, name);
        QStyle* style = widget->style();
        // This style class is private to Qt, so it is recognised by its name.
        if (style->inherits("QStyleSheetStyle")) {
            style->unpolish(widget);
            style->polish(widget);
        }
        widget->update();
    }
}
