/*
 * Reduces the alert table to one worst alarm state and one worst warning state, and draws them as
 * icons or as a list of three rows that scrolls. setAlarm is the entry for new data: it picks the
 * icons, runs or stops the blink timer, shows or hides the panel and counts the rows, and the
 * paint methods work from the fields it leaves. Label and acknowledge button i belong to table
 * entry i, whatever row that entry is drawn in. The size is changed by setting selfResizing and
 * then calling showCollapsed or showExpanded; a size that comes from elsewhere is replaced in
 * resizeEvent.
 */
#include "alerts/AlarmWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>

#include "data/AlertEnumerations.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ES_Alerts.h"
#include "data/SerializableAlertInfo.h"
#include "widgets/CustomLayout.h"
#include "widgets/KeptButtonFace.h"
#include "widgets/TextFitting.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

// States below Normal serve as indexes into the icon lists, and the lower value counts as the more
// urgent one.
const int normalState = int(AlertState::Normal);
const int blinkIntervalMs = 500;
const QSize arrowIconSize(20, 20);

const QString indicatorStyle = QStringLiteral(
    "QPushButton{color: white; background-color:transparent; border: none;} QPushButton::!pressed{ border: none;};");
const QString rowLabelStyle = QStringLiteral("color: white; background-color:transparent;");
// The main window's layout leaves these alone: the panel places and sizes its own children.
const QString keepOutOfScreenScaling = QStringLiteral("ExcludeFromCL");

// The order matters: a name's position is the state number its image is fetched by. The first
// image also sets the slot width and the reference height of the collapsed form.
const QStringList stateImageNames = {
    QStringLiteral("ActiveUnacknowledged"), QStringLiteral("ActiveSilenced"), QStringLiteral("ActiveAcknowedged"),
    QStringLiteral("ActiveResponsibilityTransfered"), QStringLiteral("RectifiedUnacknowledged")};

// The junction box's state as the panel uses it: one it has no image for counts as Normal.
int stateOf(const SerializableAlertInfo* entry)
{
    const int state = entry->getAlertState();
    // A state of -1, or one above Normal, becomes normalState, so a result below normalState can
    // index the icons without another check.
    return state >= 0 && state < normalState ? state : normalState;
}

// Narrower than unacknowledged: a silenced alert is left out, so it does not count for the dimming
// signal and its icon in the open list stays steady.
bool awaitsAcknowledgement(int state)
{
    return state == int(AlertState::ActiveUnacknowledged) || state == int(AlertState::RectifiedUnacknowledged);
}

// Not yet acknowledged, silenced or not: a collapsed image blinks, the timer runs and the row can be
// acknowledged.
bool unacknowledged(int state)
{
    return awaitsAcknowledgement(state) || state == int(AlertState::ActiveSilenced);
}

// Entries of other priorities still take rows in the list, but they have no collapsed icon and do
// not start the blink timer.
bool isAlarmOrWarning(const SerializableAlertInfo* entry)
{
    const int priority = entry->getAlertPriority();
    return priority == int(AlertPriority::Alarm) || priority == int(AlertPriority::Alert);
}

QFont scaledFont(const QFont& base, double pointSize)
{
    // The base's own size is replaced, not multiplied, so passing in a font that was already
    // scaled does not enlarge it again.
    QFont font = base;
    font.setPointSizeF(pointSize * CustomLayout::getScaleFactor());
    return font;
}

// Child widgets are arranged inside painting: only real changes may be made there, or each paint would
// ask for the next.
void setFontIfChanged(QWidget* widget, const QFont& font)
{
    if (widget->font() != font)
        widget->setFont(font);
}

QPushButton* createButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleDescription(keepOutOfScreenScaling);
    return button;
}

} // namespace

AlarmWidget::AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay)
    : QWidget(parent)
    , alerts(alerts)
    , overlay(overlay)
    , buttonStyle(QStringLiteral(
          "QPushButton{color: black; background-color:rgb(190, 190, 190); border: none;}QPushButton::!pressed{ border: "
          "none;}QPushButton::pressed{ background-color:rgb(135, 135, 135); border-top:1px solid black; "
          "border-left:1px solid black;}QPushButton::disabled{color: rgb(180, 180, 180); "
          "background-color:rgb(235, 235, 235);}"))
{
    setObjectName("alarm_widget");

    indicatorButton = createButton(this, "indicator_button", QString());
    // The collapsed panel's icons lie over the echogram, and the clear button that takes their taps over them is
    // painted with every frame of it: while it draws nothing its paints are skipped; a theme change makes it look
    // again.
    KeptButtonFace* indicatorFace = KeptButtonFace::keep(indicatorButton);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, indicatorFace,
            &KeptButtonFace::forget);
    exitButton = createButton(this, "exit_button", "Exit");
    helpButton = createButton(this, "help_button", "?");
    upButton = createButton(this, "up_button", QString());
    downButton = createButton(this, "down_button", QString());
    upButton->setIcon(QIcon(QPixmap("://Resources/arrow_up.png")));
    downButton->setIcon(QIcon(QPixmap("://Resources/arrow_down.png")));
    // The indicator button is left out, since showEvent gives it a transparent style of its own.
    for (QPushButton* button : {exitButton, helpButton, upButton, downButton})
        button->setStyleSheet(buttonStyle);
    upButton->setIconSize(arrowIconSize);
    downButton->setIconSize(arrowIconSize);

    blinkTimer = new QTimer(this);
    blinkTimer->setObjectName("blink_timer");
    blinkTimer->setInterval(blinkIntervalMs);
    testAlarmIcon = QImage("://Resources/SimulatorIcon.png");
    simulationIcon = QImage("://Resources/SimulatorIcon.png");
    muteIcon = QImage("://Resources/MuteIcon.png");
    // Both icon lists are filled here and not altered later: alarmIcon and warningIcon point at
    // their elements, which a further append could move.
    for (const QString& name : stateImageNames)
        stateIcons.append(QImage("://Resources/" + name + ".png"));
    for (const QString& name : stateImageNames)
        warningIcons.append(QImage("://Resources/W_" + name + ".png"));

    // The rows' widgets are made once, from the table as it is now. paintExpanded fetches a label
    // and a button for each entry by index, so the table must not grow beyond this length
    // afterwards.
    const QList<SerializableAlertInfo*> list = entries();
    for (int i = 0; i < list.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName("alert_label_" + QString::number(i));
        label->setAccessibleDescription(keepOutOfScreenScaling);
        label->setStyleSheet(rowLabelStyle);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // The text comes from the junction box: shown as it is, never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->hide();
        textLabels.append(label);

        QPushButton* ack = createButton(this, "ack_button_" + QString::number(i), "Acknowledge");
        ack->setStyleSheet(buttonStyle);
        ackFitters.append(TextFitter::keepWhole(ack));
        ack->hide();
        ackButtons.append(ack);
        // The captured i is the index in the table, not the row on the screen, so scrolling does
        // not change which entry the button stands for.
        connect(ack, &QPushButton::clicked, this, [this, i] { ackClicked(i); });
    }

    connect(indicatorButton, &QPushButton::clicked, this, &AlarmWidget::buttonClicked);
    connect(exitButton, &QPushButton::clicked, this, &AlarmWidget::closeClicked);
    connect(helpButton, &QPushButton::clicked, this, &AlarmWidget::navigateToDiagnosticSetup);
    connect(blinkTimer, &QTimer::timeout, this, &AlarmWidget::toggleIcon);
    connect(upButton, &QPushButton::clicked, this, &AlarmWidget::upButtonClicked);
    connect(downButton, &QPushButton::clicked, this, &AlarmWidget::downButtonClicked);
    if (alerts)
        connect(alerts, &ES_Alerts::dataReceivedFromCommunication, this, &AlarmWidget::setAlarm);
    connect(ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetupA(),
            &ESRuntimeScreenSetup::DigitalFontSizeChanged, this, &AlarmWidget::changeAlarmIconSize);
}

void AlarmWidget::setStandby(bool standby)
{
    if (standby == inStandby)
        return;
    // Stored before setAlarm runs, because setAlarm reads it to choose between show and hide.
    // Leaving standby evaluates the table again instead of just showing the panel, so it may also
    // stay hidden.
    inStandby = standby;
    if (standby)
        hide();
    else if (shownOutsideStandby)
        setAlarm();
}

QList<SerializableAlertInfo*> AlarmWidget::entries() const
{
    // Without an alert table the loops over the entries do nothing, and both groups come out
    // Normal.
    return alerts ? alerts->alertList() : QList<SerializableAlertInfo*>();
}

void AlarmWidget::updateIconSizes()
{
    expandedSize = QSize(int(baseSize().width() * CustomLayout::getScaleFactorX()),
                         int(baseSize().height() * CustomLayout::getScaleFactorY()));
    // For a base size of 500 by 250 and scale factors of 1, the list is 500 by 250 and the
    // collapsed panel 350 by 175. The base size has to be set before this is called.
    collapsedSize = QSize(int(0.7 * expandedSize.width()), int(0.7 * expandedSize.height()));
}

// Alert evaluation.

void AlarmWidget::collectGroup(int priority, int& worstState, bool& unackPresent)
{
    worstState = normalState;
    bool awaiting = false;
    for (const SerializableAlertInfo* entry : entries()) {
        if (entry->getAlertPriority() != priority)
            continue;
        const int state = stateOf(entry);
        // The lowest value wins: entries in states 2 and 0 give 0.
        worstState = qMin(worstState, state);
        if (awaitsAcknowledgement(state))
            awaiting = true;
    }
    // unackPresent must refer to one of the two member flags, so that the signal below already
    // combines the new value with the other group's. When the alarms are acknowledged while a
    // warning still waits, the signal carries true.
    if (awaiting != unackPresent) {
        unackPresent = awaiting;
        emit changeDisplayDimming(alarmUnackPresent || warningUnackPresent);
    }
}

void AlarmWidget::collectActiveAlarms()
{
    collectGroup(int(AlertPriority::Alarm), worstAlarmState, alarmUnackPresent);
}

void AlarmWidget::collectActiveWarnings()
{
    collectGroup(int(AlertPriority::Alert), worstWarningState, warningUnackPresent);
}

void AlarmWidget::setAlarm()
{
    collectActiveAlarms();
    collectActiveWarnings();

    ESSetup* setup = ESDataClass::instance()->getSetup();
    const ESDiagnosticsSetup* diagnostics = setup->getDiagnosticsSetup();
    simulationShown = diagnostics->getSimulateDepth() != 0 && diagnostics->getSource() == 0;
    sensorMutedShown = setup->getTestScreenSetup()->getSensorMute() == ESTestScreenSetup::SensorMuteOn;
    // Cleared here because the branch without alarms and warnings does not set them.
    alarmBlinks = false;
    warningBlinks = false;

    bool keepShown = true;
    if (worstAlarmState == normalState && worstWarningState == normalState) {
        alarmIcon = nullptr;
        warningIcon = nullptr;
        // With both blinkPhase and blinkRunning false, buttonClicked ignores taps, so the list
        // cannot be opened while there is no alarm or warning.
        blinkPhase = false;
        blinkTimer->stop();
        blinkRunning = false;
        layoutButtons();
        // An open list folds up by itself here. The flag has to be set first, or showCollapsed
        // would leave the panel at the expanded size.
        selfResizing = true;
        showCollapsed();
        keepShown = simulationShown || sensorMutedShown;
        if (!keepShown) {
            lower();
            hide();
        }
    } else {
        alarmIcon = worstAlarmState == normalState ? nullptr : &stateIcons.at(worstAlarmState);
        warningIcon = worstWarningState == normalState ? nullptr : &warningIcons.at(worstWarningState);
        alarmBlinks = unacknowledged(worstAlarmState);
        warningBlinks = unacknowledged(worstWarningState);

        // Decided from the single entries, not from the two worst states. With one alarm in state
        // 2 (acknowledged) and another in state 4 (rectified, unacknowledged), the collapsed icon
        // shows state 2 and stays steady, but the second alarm's row must still blink in the list.
        bool blinkNeeded = false;
        for (const SerializableAlertInfo* entry : entries())
            if (isAlarmOrWarning(entry) && unacknowledged(stateOf(entry)))
                blinkNeeded = true;
        if (blinkNeeded) {
            // A running timer is left alone: starting it again with each arrival of data would
            // restart the interval, and frequent data could keep the icons from ever changing
            // phase.
            if (!blinkTimer->isActive()) {
                blinkPhase = true;
                blinkRunning = true;
                blinkTimer->start(blinkIntervalMs);
            }
        } else {
            blinkTimer->stop();
            blinkRunning = false;
            // The lit phase is held while the timer stands still, which keeps the icons visible
            // and lets buttonClicked open the list.
            blinkPhase = true;
        }
    }

    shownOutsideStandby = keepShown;
    if (keepShown) {
        if (overlay)
            stackUnder(overlay);
        // Showing a hidden panel runs showEvent, which applies the current form and its size
        // again.
        if (!inStandby)
            show();
        else
            hide();
        update();
    }

    rowCount = activeAlertCount();
    // Example: at offset 2 the list shrinks from five rows to three. Without the reset the first
    // two would stay out of view while both arrows are disabled.
    if (!collapsed && rowCount <= maxRows && scrollOffset != 0) {
        scrollOffset = 0;
        update();
    }
    // Needed after the count and the icons are known: it sets the arrows of an open list, or fits
    // the collapsed button to one icon or two.
    layoutButtons();
}

// The two forms.

QSize AlarmWidget::indicatorSize() const
{
    const int images = indicatorIconCount();
    // For a collapsed size of 350 by 175 and iconScale 0.5, two images give 175 by 87 and one
    // gives 87 by 87, fractions being cut off.
    return QSize(int(iconScale * collapsedSize.width() * 0.5 * images), int(collapsedSize.height() * iconScale));
}

QRect AlarmWidget::indicatorGeometry() const
{
    // imagePlacement returns either the normal margin or the small gap as the top edge, so this
    // comparison tells whether the images were fitted into the header. If they were, the button
    // covers exactly the slots in use.
    if (imagePlacement().top == margin.y())
        return QRect(margin, indicatorSize());
    const QImage& first = stateIcons.first();
    return imageSlot(first, 0).united(imageSlot(first, indicatorIconCount() - 1));
}

void AlarmWidget::showCollapsed()
{
    // The rows are child widgets that paintExpanded showed, so painting the collapsed form would
    // not remove them.
    for (QLabel* label : qAsConst(textLabels))
        label->hide();
    for (QPushButton* ack : qAsConst(ackButtons))
        ack->hide();
    // Read before the form changes, so that the signal goes out only when an open list closes.
    // setAlarm comes through here on each evaluation without alarms or warnings.
    const bool wasOpen = !collapsed;
    collapsed = true;
    indicatorButton->setGeometry(indicatorGeometry());
    indicatorButton->show();
    for (QPushButton* button : {exitButton, helpButton, upButton, downButton})
        button->hide();
    // The flag works once for each request. It stays set during setFixedSize, so that a
    // resizeEvent arriving meanwhile takes the new size and lays out the buttons. The sizes are
    // invalid until updateIconSizes has run.
    if (selfResizing) {
        if (collapsedSize.isValid())
            setFixedSize(collapsedSize);
        selfResizing = false;
    }
    if (wasOpen)
        emit listOpenChanged(false);
}

void AlarmWidget::showExpanded()
{
    // The list starts at its top whenever it is opened or shown again.
    scrollOffset = 0;
    indicatorButton->hide();
    exitButton->show();
    exitButton->setStyleSheet(buttonStyle);
    helpButton->setStyleSheet(buttonStyle);
    helpButton->show();
    upButton->show();
    downButton->show();
    updateArrowButtons();
    const bool wasOpen = !collapsed;
    collapsed = false;
    // The rows' labels and buttons are not shown here: the paint requested now places and shows
    // them.
    update();
    if (selfResizing) {
        if (expandedSize.isValid())
            setFixedSize(expandedSize);
        selfResizing = false;
    }
    if (!wasOpen)
        emit listOpenChanged(true);
}

void AlarmWidget::layoutButtons()
{
    const int w = width();
    const int h = height();
    const QFont font = scaledFont(exitButton->font(), 13);
    setFontIfChanged(exitButton, font);
    setFontIfChanged(helpButton, font);
    // The bottom row keeps its top at 0.78 of the height and ends a small margin above the panel's lower edge,
    // so that the buttons lie wholly inside the panel (a third of the height from there reached below it).
    const int rowTop = int(0.78 * h);
    // At a height of 200 the row starts at 156, and 200 - 156 - 6 leaves 38, which is less than a
    // third of the height (66), so the buttons are 38 high.
    const int rowHeight = qMax(0, qMin(h / 3, h - rowTop - int(0.03 * h)));
    exitButton->setGeometry(int(0.03 * w), rowTop, int(0.28 * w), rowHeight);
    helpButton->setGeometry(int(0.8 * w), rowTop, int(0.15 * w), rowHeight);
    // The arrows are hidden in this form and get their places when the list opens.
    if (collapsed) {
        indicatorButton->setGeometry(indicatorGeometry());
        return;
    }
    indicatorButton->setGeometry(QRect(QPoint(int(0.25 * collapsedSize.width()), 0), indicatorSize()));
    upButton->setGeometry(int(0.34 * w), rowTop, int(0.15 * w), rowHeight);
    downButton->setGeometry(int(0.52 * w), rowTop, int(0.15 * w), rowHeight);
    updateArrowButtons();
}

void AlarmWidget::updateArrowButtons()
{
    if (rowCount <= maxRows) {
        upButton->setEnabled(false);
        downButton->setEnabled(false);
        return;
    }
    upButton->setEnabled(scrollOffset > 0);
    // With five rows the down arrow works at offsets 0 and 1; at offset 2 the remaining three fit
    // and it is disabled.
    downButton->setEnabled(maxRows < rowCount - scrollOffset);
}

// Slots.

// Collapsed, only the alarm and warning icons blink: the rest of the panel (the header and the echogram below
// it) is not painted again with them.
void AlarmWidget::toggleIcon()
{
    blinkPhase = !blinkPhase;
    if (collapsed)
        update(blinkingArea());
    else
        update();
}

void AlarmWidget::buttonClicked()
{
    // While the icons blink, blinkPhase is false half of the time, so blinkRunning is checked as
    // well; otherwise taps in the dark phase would be lost.
    if (!blinkPhase && !blinkRunning)
        return;
    layoutButtons();
    selfResizing = true;
    showExpanded();
}

void AlarmWidget::closeClicked()
{
    layoutButtons();
    selfResizing = true;
    showCollapsed();
}

void AlarmWidget::ackClicked(int i)
{
    // The alert is named by the text that listRow last put in the label, which is what the
    // operator sees. Rows exist only when an alert table was given, so alerts is not null here.
    const QString text = textLabels.at(i)->text();
    alerts->setAckFromDisplay(text);
    emit ackAlerts();
    update();
}

void AlarmWidget::changeAlarmIconSize(int v)
{
    fullSizeAsked = v == 3;
    applyIconScale();
}

void AlarmWidget::setOverRuntimePages(bool over)
{
    if (over == overRuntimePages)
        return;
    overRuntimePages = over;
    applyIconScale();
}

void AlarmWidget::setHeaderBottom(int y)
{
    if (y == headerBottom)
        return;
    headerBottom = y;
    applyIconScale();
}

void AlarmWidget::applyIconScale()
{
    const QRect before = collapsedImagesArea();
    iconScale = fullSizeAsked && overRuntimePages ? 1.0f : 0.5f;
    layoutButtons();
    update();
    if (collapsedImagesArea() != before)
        emit collapsedImagesAreaChanged();
}

void AlarmWidget::upButtonClicked()
{
    scrollOffset = qMax(0, scrollOffset - 1);
    updateArrowButtons();
    update();
}

void AlarmWidget::downButtonClicked()
{
    // With five rows, offset 1 moves to 2 and offset 2 stays, so the last page remains full. With
    // three rows or fewer nothing moves.
    if (scrollOffset + 1 <= rowCount - maxRows)
        ++scrollOffset;
    updateArrowButtons();
    update();
}

// Events.

void AlarmWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The form is kept while the panel is hidden: an open list comes back open. In both branches
    // selfResizing is set so that the form's size is applied again.
    if (!collapsed) {
        layoutButtons();
        selfResizing = true;
        showExpanded();
        return;
    }
    indicatorButton->setStyleSheet(indicatorStyle);
    indicatorButton->setGeometry(indicatorGeometry());
    selfResizing = true;
    showCollapsed();
}

void AlarmWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The images' area is given in the parent's coordinates, and imagePlacement also reads y(), so
    // a move can change both its place and its scale.
    emit collapsedImagesAreaChanged();
}

void AlarmWidget::resizeEvent(QResizeEvent* event)
{
    // A size set from outside is not kept: both forms are computed anew and the current one is
    // fixed. The resizing flag ends the recursion, since the event caused by setFixedSize skips
    // this branch and goes on to the layout below.
    if (!selfResizing && !resizing) {
        resizing = true;
        updateIconSizes();
        const QSize form = collapsed ? collapsedSize : expandedSize;
        if (form.isValid())
            setFixedSize(form);
        resizing = false;
        return;
    }
    QWidget::resizeEvent(event);
    layoutButtons();
}

void AlarmWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (collapsed)
        paintCollapsed(painter);
    else
        paintExpanded(painter);
}

void AlarmWidget::paintCollapsed(QPainter& painter)
{
    if (!alarmIcon && !warningIcon && !simulationShown && !sensorMutedShown)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    auto draw = [&](const QImage& image, int slot) {
        const QRect target = imageSlot(image, slot);
        const QImage scaled = scaledIcon(image, target.size(), ratio);
        if (scaled.isNull())
            painter.drawImage(target, image);
        else
            painter.drawImage(target.topLeft(), scaled);
    };

    int slot = 0;
    if (alarmIcon) {
        if (blinkPhase || !alarmBlinks)
            draw(*alarmIcon, slot);
        // The slot is taken in the dark phase too, so that the images after it do not jump to the
        // left with each blink.
        slot = 1;
    }
    if (warningIcon) {
        if (blinkPhase || !warningBlinks)
            draw(*warningIcon, slot);
        ++slot;
    }
    // There are two slots, filled in the order alarm, warning, test, muted sensor, simulation.
    // With one alarm, a muted sensor and simulation, the mute image takes slot 1 and the
    // simulation image is left out.
    if (ESDataClass::instance()->getSetup()->getDiagnosticsSetup()->getTestAlarm() == ESDiagnosticsSetup::TestAlarmOn
        && slot != 2)
        draw(testAlarmIcon, slot++);
    if (sensorMutedShown && slot != 2)
        draw(muteIcon, slot++);
    if (slot <= 1 && simulationShown)
        draw(simulationIcon, slot);
}

QImage AlarmWidget::scaledIcon(const QImage& image, const QSize& size, qreal ratio)
{
    for (const ScaledIcon& kept : qAsConst(scaledIcons)) {
        // The kept size is in device pixels: an image drawn at 40 by 40 with a ratio of 2 is
        // stored as 80 by 80. cacheKey identifies the image's content, so different icons of equal
        // size are not confused.
        if (kept.key == image.cacheKey() && kept.ratio == ratio && kept.drawn.size() == size * ratio)
            return kept.drawn;
    }
    QImage drawn(size * ratio, QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull() || size.isEmpty())
        return QImage();
    // With the ratio set on the image, the painter below works in logical units, and the finished
    // drawing covers `size` when painted at a point.
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
        // This painter lives in its own block so that it has finished with the image before the
        // image is stored and returned.
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    const int kept = 8;
    // The oldest drawing makes room, so the list does not grow when sizes or ratios change.
    if (scaledIcons.size() >= kept)
        scaledIcons.removeFirst();
    scaledIcons.append({image.cacheKey(), ratio, drawn});
    return drawn;
}

void AlarmWidget::paintExpanded(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(84, 84, 84));

    const QList<SerializableAlertInfo*> list = entries();
    int skipped = 0;
    int row = 0;
    for (int i = 0; i < list.size(); ++i) {
        // Example: entries 0, 2, 5, 7 and 9 are active and the offset is 1. Entry 0 is skipped,
        // entries 2, 5 and 7 become rows 0 to 2, and entry 9 finds no row left.
        const bool listed = stateOf(list.at(i)) != normalState && row < maxRows;
        if (listed && skipped >= scrollOffset) {
            listRow(painter, i, list.at(i), row++);
            continue;
        }
        if (listed)
            ++skipped;
        // Widgets stay visible from an earlier paint, so an entry that scrolled away or turned
        // Normal has to be hidden explicitly.
        textLabels.at(i)->hide();
        ackButtons.at(i)->hide();
    }

    // The lines run along the panel's edge, so about half of the pen's width falls outside and is
    // clipped.
    QPen frame(QColor(40, 40, 40), 8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(frame);
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(w - 1, h - 1, 0, h - 1);
    painter.drawLine(0, h - 1, 0, 0);
}

void AlarmWidget::listRow(QPainter& painter, int i, const SerializableAlertInfo* entry, int row)
{
    const int w = width();
    const int h = height();
    const int state = stateOf(entry);
    // Entries of other priorities share the alarm images.
    const QVector<QImage>& icons = entry->getAlertPriority() == int(AlertPriority::Alert) ? warningIcons : stateIcons;
    if (blinkPhase || !awaitsAcknowledgement(state)) {
        const QImage image = icons.at(state).scaled(w / 6, h / 6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // At a height of 200, row 1 has its icon at 53 and its label at 61; each row adds a sixth
        // of the height and a small gap.
        painter.drawImage(QPoint(int(0.05 * w), int(h * ((row + 1) * 0.05 + row / 6.0))), image);
    }

    const QFont font = scaledFont(this->font(), 12);
    QLabel* label = textLabels.at(i);
    label->move(int(0.19666667 * w), int(h * ((row + 1) * 0.07 + row / 6.0)));
    label->setText(entry->getAlertText());
    setFontIfChanged(label, font);
    // Has to follow the text and the font, since the label's size comes from both.
    label->adjustSize();
    label->show();

    QPushButton* ack = ackButtons.at(i);
    ack->setGeometry(int(0.67 * w), label->y(), int(0.31 * w), h / 6);
    ackFitters.at(i)->setFullFont(font);
    // A silenced alert can still be acknowledged. An acknowledged one keeps its row, with the
    // button disabled, until its state becomes Normal.
    ack->setEnabled(unacknowledged(state));
    ack->show();
}

// Queries.

AlarmWidget::ImagePlacement AlarmWidget::imagePlacement() const
{
    const int tall = stateIcons.first().height();
    // headerBottom is in the parent's coordinates; subtracting y() gives the room in the panel's
    // own.
    const int room = headerBottom - y();
    if (overRuntimePages || headerBottom <= 0 || tall <= 0 || margin.y() + int(tall * iconScale) <= room)
        return {iconScale, margin.y()};
    // Within the header, a small gap above and below.
    const int gap = 2;
    // With the panel at the top, a header of 34 and images 80 high, half size would end at 55. The
    // scale becomes 30 / 80 = 0.375, so the images reach from 2 to 32. The bounds keep them from
    // growing beyond iconScale, or from getting a negative size when there is hardly any room.
    return {qBound(0.0f, float(room - 2 * gap) / tall, iconScale), gap};
}

QRect AlarmWidget::imageSlot(const QImage& image, int slot) const
{
    // The first alarm image sets the width for all slots, so slot 1 starts at the same place
    // whichever image is drawn: at 65 for a width of 100 and a scale of 0.5.
    const int slotWidth = stateIcons.first().width();
    const ImagePlacement placement = imagePlacement();
    return QRect(int(margin.x() + slotWidth * slot * placement.scale), placement.top,
                 int(image.width() * placement.scale), int(image.height() * placement.scale));
}

// Where the collapsed panel draws the icons that blink, in the slots it draws them in.
QRect AlarmWidget::blinkingArea() const
{
    // The slots must be counted as in paintCollapsed, or the timer would repaint the wrong place.
    QRect area;
    int slot = 0;
    if (alarmIcon) {
        area |= imageSlot(*alarmIcon, slot);
        slot = 1;
    }
    if (warningIcon)
        area |= imageSlot(*warningIcon, slot);
    return area;
}

QRect AlarmWidget::collapsedImagesArea() const
{
    const QImage& alarm = stateIcons.first();
    const QImage& warning = warningIcons.first();
    return imageSlot(alarm, 0).united(imageSlot(warning, 1)).translated(pos());
}

int AlarmWidget::indicatorIconCount() const
{
    // The result is at least 1, so the last slot's index in indicatorGeometry does not become
    // negative.
    return alarmIcon && warningIcon ? 2 : 1;
}

int AlarmWidget::activeAlertCount() const
{
    // Counts all priorities, as paintExpanded lists them; the arrows and the scroll limit rely on
    // the two agreeing.
    int count = 0;
    for (const SerializableAlertInfo* entry : entries())
        if (stateOf(entry) != normalState)
            ++count;
    return count;
}

bool AlarmWidget::hasActiveAlerts() const
{
    return activeAlertCount() > 0;
}

bool AlarmWidget::hasUnacknowledgedAlerts() const
{
    // All priorities count here, unlike in the blink decision of setAlarm.
    for (const SerializableAlertInfo* entry : entries())
        if (unacknowledged(stateOf(entry)))
            return true;
    return false;
}

void AlarmWidget::applyRoundedMask()
{
    // The mask fits the form at the time of the call, so it has to be applied again after the
    // panel opens or closes.
    const QSize form = collapsed ? collapsedSize : expandedSize;
    const int w = form.width();
    const int h = form.height();
    QRegion mask(0, 0, w, h);
    for (const bool right : {false, true}) {
        for (const bool bottom : {false, true}) {
            const QRegion corner(right ? int(0.91 * w) : 0, bottom ? int(0.91 * h) : 0, int(0.1 * w), int(0.1 * h));
            const QRegion ellipse(right ? int(0.8 * w) : 0, bottom ? int(0.8 * h) : 0, int(0.2 * w), int(0.2 * h),
                                  QRegion::Ellipse);
            // Only the part of the corner outside the ellipse is cut away. For a width and height
            // of 100, a square of 10 at the corner loses what a circle 20 wide does not cover.
            mask -= corner.subtracted(ellipse);
        }
    }
    setMask(mask);
}
