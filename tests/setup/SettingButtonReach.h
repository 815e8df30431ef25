#ifndef SETTINGBUTTONREACH_H
#define SETTINGBUTTONREACH_H

#include <QEvent>
#include <QHash>
#include <QList>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/SetupLongPressScreen.h"

// How far the operator reaches the setting buttons of a setup page: the scroll area of a button scrolled as far
// as the button needs (or as far as it goes), then a touch through the window, as a finger gives it, at the middle
// of what shows of the button.

// A setting button of a page and the scroll area it lies in.
struct ScrolledButton {
    QScrollArea* area = nullptr;
    QPushButton* button = nullptr;
};

// What became of one touch.
struct SettingButtonTouch {
    QPushButton* button = nullptr;
    bool enabled = false;
    QRect face;     // the button in its scroll content's coordinates
    QRect content;  // the scroll content's own rectangle
    // The face lies wholly inside the content and inside every widget between; or no part of it does.
    bool wholeInContent = false;
    bool outsideContent = false;
    bool shown = false;        // after scrolling, part of the face shows in the window
    QPoint touchedAt;          // in the window's coordinates, when shown
    int touchesReceived = 0;   // presses that arrived at the button (a disabled button receives them too)
    int pressedSignals = 0;
    QList<PropertyInfo*> descriptorsPressed; // the descriptors that passed a press on to their editors

    QString describe() const
    {
        QString text = QStringLiteral("face %1,%2 %3x%4 in a content of %5x%6")
                           .arg(face.x()).arg(face.y()).arg(face.width()).arg(face.height())
                           .arg(content.width()).arg(content.height());
        if (shown)
            text += QStringLiteral(", touched at %1,%2: %3 press(es) arrived").arg(touchedAt.x()).arg(touchedAt.y())
                        .arg(touchesReceived);
        else
            text += QStringLiteral(", nothing of it shows after scrolling");
        return text;
    }
};

// The descriptor a setting button is bound to by its name ("es_st_" + property + "_" + group + "_btn"...), or
// nullptr for another button.
inline SetupPropertyInfo* descriptorNamedBy(const QPushButton* button)
{
    const QStringList parts = button->objectName().split(QLatin1Char('_'));
    if (parts.size() < 4 || parts.at(1) != QLatin1String("st"))
        return nullptr;
    return ESDataInfoClass::instance()->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3));
}

// The setting buttons ("es_st_", "ls_st_" and those named in `alsoNamed`) below `page` that lie in a scroll
// area, each with the nearest one; shown or not.
inline QList<ScrolledButton> scrolledSettingButtons(QWidget* page, const QStringList& alsoNamed = {})
{
    static const QRegularExpression settingName(QStringLiteral("^(es|ls)_st_"));
    QList<ScrolledButton> found;
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (!settingName.match(button->objectName()).hasMatch() && !alsoNamed.contains(button->objectName()))
            continue;
        for (QWidget* above = button->parentWidget(); above; above = above->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(above)) {
                if (area->widget() && area->widget()->isAncestorOf(button))
                    found.append({area, button});
                break;
            }
        }
    }
    return found;
}

namespace settingbuttonreach {
// Counts the presses that arrive at a widget, whether it takes them or not.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QObject* watched)
        : watched(watched)
    {
        watched->installEventFilter(this);
    }
    ~PressCounter() override { watched->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == watched && event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }

private:
    QObject* watched;
};

// The window moved to `position`, once the platform has it there.
inline void placeWindow(QWidget* window, const QPoint& position)
{
    if (window->pos() == position)
        return;
    window->move(position);
    const bool placed = QTest::qWaitFor([window, position] { return window->pos() == position; }, 1000);
    Q_UNUSED(placed) // a touch that misses is reported by its caller
}

// The part of `rect` (in `from`'s coordinates) that lies inside `from` and every widget above it up to `upTo`
// (itself included), in `upTo`'s coordinates.
inline QRect openPart(QRect rect, QWidget* from, QWidget* upTo)
{
    QRect open = rect.translated(from->mapTo(upTo, QPoint()));
    for (QWidget* between = from; between && between != upTo; between = between->parentWidget())
        open &= QRect(between->mapTo(upTo, QPoint()), between->size());
    return open & upTo->rect();
}
} // namespace settingbuttonreach

// Scrolls the button's area as far as the button needs and touches the button where it shows. A touch that
// opens something (a keyboard, the login pad, a list) is left to the caller to close.
inline SettingButtonTouch touchSettingButton(const ScrolledButton& scrolled)
{
    using namespace settingbuttonreach;
    SettingButtonTouch touch;
    QPushButton* button = scrolled.button;
    QWidget* content = scrolled.area->widget();
    QWidget* window = button->window();
    touch.button = button;
    touch.enabled = button->isEnabled();
    touch.content = content->rect();
    touch.face = QRect(button->mapTo(content, QPoint()), button->size());
    const QRect inContent = openPart(button->rect(), button, content);
    touch.wholeInContent = inContent == touch.face;
    touch.outsideContent = inContent.isEmpty();

    scrolled.area->ensureWidgetVisible(button, 0, 0);
    const QRect shown = openPart(button->rect(), button, window);
    touch.shown = !shown.isEmpty();
    if (!touch.shown)
        return touch;
    touch.touchedAt = shown.center();
    PressCounter arrived(button);
    int pressed = 0;
    QList<PropertyInfo*> descriptors;
    SignalEmitter* editors = SetupPropertyInfo::getSignalEmitter();
    QObject scope;
    QObject::connect(button, &QAbstractButton::pressed, &scope, [&pressed] { ++pressed; });
    QObject::connect(editors, &SignalEmitter::signalButtonOfEnumPropertyInfoPressed, &scope,
                     [&descriptors](EnumPropertyInfo* info, EnumButtonDir) { descriptors << info; });
    QObject::connect(editors, &SignalEmitter::signalButtonOfValuePropertyInfoPressed, &scope,
                     [&descriptors](ValuePropertyInfo* info) { descriptors << info; });
    // The kinetic scrolling of the area holds a press back until it knows the finger does not drag, then hands it
    // to the widget under that spot of the screen. The test platform's screen is smaller than the larger display:
    // the window is moved for the touch so that the spot lies on the screen.
    const QPoint placed = window->pos();
    const QRect screen = window->windowHandle()->screen()->geometry();
    const QPoint spot = window->mapToGlobal(touch.touchedAt);
    if (!screen.contains(spot))
        placeWindow(window, placed + screen.center() - spot);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, touch.touchedAt);
    const bool arrivedInTime = QTest::qWaitFor([&arrived] { return arrived.presses > 0; }, 1000);
    Q_UNUSED(arrivedInTime) // counted below
    placeWindow(window, placed);
    touch.touchesReceived = arrived.presses;
    touch.pressedSignals = pressed;
    touch.descriptorsPressed = descriptors;
    return touch;
}

// What went wrong with a touch that should reach its button ("" when nothing did): the face lies wholly in the
// scroll content, the touch arrives, and an enabled button is pressed and hands the press to the setting its name
// names (a button whose name names none keeps it); a disabled button takes the touch and stays unpressed.
inline QString missedReach(const SettingButtonTouch& touch)
{
    if (!touch.wholeInContent || touch.touchesReceived != 1)
        return QStringLiteral("cannot be reached: ") + touch.describe();
    PropertyInfo* own = descriptorNamedBy(touch.button);
    const QList<PropertyInfo*> handedOn = touch.enabled && own ? QList<PropertyInfo*>{own} : QList<PropertyInfo*>{};
    if (touch.pressedSignals != int(touch.enabled) || touch.descriptorsPressed != handedOn)
        return QStringLiteral("a touch of the %1 button pressed it %2 time(s) and reached %3 setting(s)")
            .arg(touch.enabled ? "enabled" : "disabled")
            .arg(touch.pressedSignals)
            .arg(touch.descriptorsPressed.size());
    return QString();
}

// What went wrong with a button that should lie beyond reach ("" when it does): part of its face lies in the scroll
// content, or shows after scrolling as far as it goes.
inline QString unexpectedReach(const SettingButtonTouch& touch)
{
    if (!touch.outsideContent || touch.shown)
        return QStringLiteral("is within reach: ") + touch.describe();
    return QString();
}

// Shows the button's own page in each stacked widget between it and `page` (a port, a channel, a preset: what the
// operator chooses on the screen before the button shows). The first page each stack showed is kept in
// `shownBefore`, to go back to.
inline void showStackedPagesOf(QWidget* button, const QWidget* page, QHash<QStackedWidget*, int>& shownBefore)
{
    for (QWidget* child = button; child && child != page; child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack || stack->currentWidget() == child || stack->indexOf(child) < 0)
            continue;
        if (!shownBefore.contains(stack))
            shownBefore.insert(stack, stack->currentIndex());
        stack->setCurrentWidget(child);
    }
}

// Closes what a touch of a setting button opens: the keyboard, the login pad, the list of values, a message.
inline void closeEntryScreens(BaseScreen& window)
{
    QList<QWidget*> screens{window.getCustomDialog(), window.getPasswordWidget(), window.getSetupLongPressScreen()};
    for (KeyBoardScreen* keyboard : window.findChildren<KeyBoardScreen*>())
        screens << keyboard;
    for (QWidget* screen : screens)
        if (screen && screen->isVisible())
            screen->hide();
}

#endif // SETTINGBUTTONREACH_H
