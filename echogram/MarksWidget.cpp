/*
 * Sorts event marks into groups, keeps them in parallel lists that share one index per mark, and
 * paints them as lines and text boxes. Live and history marks both pass through addLabel, which
 * classifies the text, fills the four views and sets an age and an x. Announced pings just raise
 * an atomic counter; its count is later taken into pendingTicks, and updateMarkPositions turns
 * that into ages and x values. drawMarks runs this step before it paints.
 */
#include "echogram/MarksWidget.h"

#include <QDebug>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>

#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/MarkClass.h"
#include "echogram/MultipleES_TransducersBuffer.h"

namespace {

// The order of the groups carries meaning: classifyMark switches on the numbers 4, 5 and 6, so a
// keyword inserted before them would shift the kinds. Matching is case-sensitive.
const QRegularExpression& markKeywords()
{
    static const QRegularExpression expression(QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)|(Manual)|(Reboot)"));
    return expression;
}

// Narrower than markKeywords: manual and reboot marks belong to the Alert group, yet their labels
// are collapsed with the other marks.
const QRegularExpression& alertKeywords()
{
    static const QRegularExpression expression(QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)"));
    return expression;
}

// The abbreviation of an older alarm or warning label.
QString alertAbbreviation(const QString& label)
{
    if (label.contains(QLatin1String("Ack")))
        return QStringLiteral("UA");
    if (label.contains(QLatin1String("Warn")))
        return QStringLiteral("W");
    return QStringLiteral("A");
}

// The abbreviation of a label that is neither a range nor an alert; null keeps the label.
QString otherAbbreviation(const QString& label)
{
    if (label.contains(QLatin1String("TVG")))
        return QStringLiteral("T");
    if (label.contains(QLatin1String("Gain")))
        return QStringLiteral("G");
    if (label.contains(QLatin1String("Power")))
        return QStringLiteral("P");
    if (label.contains(QLatin1String("Manual")))
        return QStringLiteral("M");
    // A null string, unlike an empty one, tells callers that test isNull that no letter replaces
    // the text.
    if (label.contains(QLatin1String("Reboot")))
        return QString();
    return QStringLiteral("S");
}

void shortenTime(QList<QString>& viewTimes, int index)
{
    // Cuts the seconds, 12:34:56 to 12:34. A second call on the same entry would cut the minutes
    // too, so a mark must be collapsed once at most.
    viewTimes[index].chop(3);
}

} // namespace

MarksWidget::MarksWidget(int channel, int timeScaleSeconds, const QSize& canvas, int maxMarks, QObject* parent)
    : QObject(parent)
    , timeScaleSeconds(timeScaleSeconds)
    , maxMarks(maxMarks)
    , channel(channel)
    , canvasSize(canvas)
{
    // Every ping of every channel is announced. Marks drawn on a renderer's thread would have each one posted to
    // it, its thread woken ten times a second, shown or not, only to count it: the channel's pings are counted
    // where they are announced instead, and taken when the marks are placed. A mark received between two pings
    // carries the count of its time, so that it is aged in the order they came. The channel is set once.
    connect(
        ESDataClass::instance()->getTransducersBuffer(), &MultipleES_TransducersBuffer::sigES_NewData, this,
        [this](int channelNo) {
            if (channelNo == this->channel)
                announcedTicks.fetch_add(1, std::memory_order_release);
        },
        Qt::DirectConnection);
}

MarksWidget::~MarksWidget() = default;

int MarksWidget::viewOfGroup(MarkGroup group)
{
    switch (group) {
    case MarkGroup::Alert:
        return AlertView;
    case MarkGroup::Basic:
        return BasicView;
    default:
        return OtherView;
    }
}

int MarksWidget::shownView() const
{
    if (shownType == int(MarkGroup::All))
        return AllView;
    if (shownType == int(MarkGroup::Alert))
        return AlertView;
    if (shownType == int(MarkGroup::Basic))
        return BasicView;
    return OtherView;
}

// Appends to groups and kinds besides returning the group, so it must run exactly once for a mark
// that is added, after the channel check in addLabel.
MarkGroup MarksWidget::classifyMark(const QString& text)
{
    MarkGroup group = MarkGroup::Basic;
    MarkKind kind = MarkKind::Setting;
    const QRegularExpressionMatch match = markKeywords().match(text);
    if (match.hasMatch()) {
        group = MarkGroup::Alert;
        switch (match.lastCapturedIndex()) {
        case 4:
            kind = MarkKind::Warning;
            break;
        case 5:
            kind = MarkKind::Manual;
            break;
        case 6:
            kind = MarkKind::Reboot;
            break;
        default:
            kind = MarkKind::Alarm;
            break;
        }
    } else if (!text.contains(QLatin1String("Range"), Qt::CaseInsensitive) &&
               text.contains(QLatin1String("auto"), Qt::CaseInsensitive)) {
        // A text with "auto" but without "Range", both in any case: "Gain auto" lands here, while
        // "Auto Range" stays Basic.
        group = MarkGroup::Other;
        kind = MarkKind::Auto;
    }
    groups.append(group);
    kinds.append(kind);
    return group;
}

// With update_all_indexes set, the marks are placed anew without counting a ping; otherwise one
// ping is counted and the marks move at the next placing.
void MarksWidget::updateMarkIndexes(int channel_no, bool update_all_indexes)
{
    if (channel_no != channel)
        return;
    if (update_all_indexes)
        updateMarkPositions();
    else
        announcedTicks.fetch_add(1, std::memory_order_release);
}

void MarksWidget::takeAnnouncedTicks()
{
    const quint32 announced = announcedTicks.load(std::memory_order_acquire);
    // Unsigned subtraction stays right when the counter wraps: announced 2 and taken 4294967295
    // give 3 new pings.
    pendingTicks += int(announced - takenTicks);
    takenTicks = announced;
}

void MarksWidget::dropAnnouncedTicks()
{
    takenTicks = announcedTicks.load(std::memory_order_acquire);
}

void MarksWidget::addLiveMark(int channel_no, const QString& text, const QDateTime& date_time,
                              quint32 announcedAtMark)
{
    addLabel(channel_no, text, date_time, false, 0, QDateTime(), QDateTime(), announcedAtMark);
}

void MarksWidget::updateMarkIndexes(int channel_no)
{
    updateMarkIndexes(channel_no, false);
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                                 int is_last_from_file, QDateTime date_time_of_newest_point,
                                 QDateTime drawing_date_time)
{
    addLabel(channel_no, text, date_time, use_time_for_position, is_last_from_file, date_time_of_newest_point,
             drawing_date_time, std::nullopt);
}

void MarksWidget::addLabel(int channel_no, const QString& text, const QDateTime& date_time,
                           bool use_time_for_position, int is_last_from_file,
                           const QDateTime& date_time_of_newest_point, const QDateTime& drawing_date_time,
                           std::optional<quint32> announcedAtMark)
{
    // -1 on either side matches everything: a mark for -1 enters any widget, and a widget for -1
    // takes any mark.
    if (channel_no != channel && channel_no != -1 && channel != -1)
        return;
    const QDateTime t = useUtc ? date_time.toTimeSpec(Qt::UTC) : date_time;
    const MarkGroup group = classifyMark(text);
    const QString time = QLocale::c().toString(t.time(), QStringLiteral("hh:mm:ss"));

    // The time goes in before the label, because appendLabelText may shorten the last entry of the
    // time list.
    times[AllView].append(time);
    appendLabelText(labels[AllView], times[AllView], collapse[AllView], text, is_last_from_file);
    const int own = viewOfGroup(group);
    times[own].append(time);
    appendLabelText(labels[own], times[own], collapse[own], text, is_last_from_file);
    for (int view : {AlertView, BasicView, OtherView}) {
        if (view == own)
            continue;
        // Empty entries in the two foreign views keep one index valid for the same mark in every
        // list.
        times[view].append(QString());
        appendLabelText(labels[view], times[view], collapse[view], QString(), is_last_from_file);
    }

    if (use_time_for_position) {
        // Age in seconds before the newest point: 60 with a scale of 600 and a width of 300 gives
        // x 270. The offset enters at the next updateMarkPositions.
        const qint64 age = drawing_date_time.secsTo(date_time_of_newest_point);
        ages.append(int(age));
        xs.append(timeScaleSeconds > 0 ? int((timeScaleSeconds - double(age)) * canvasSize.width() / timeScaleSeconds)
                                       : canvasSize.width());
    } else {
        // Aged by the pings announced after it was received.
        takeAnnouncedTicks();
        // pendingTicks is added to the live ages later, so it is subtracted here. With 5 pending,
        // 12 taken and 10 announced at receipt, the age starts at -3 and the next placing makes it
        // 2, the pings since receipt.
        const quint32 atMark = announcedAtMark.value_or(takenTicks);
        ages.append(-pendingTicks + int(takenTicks - atMark));
        xs.append(canvasSize.width());
    }

    // The new mark's rows exist before one mark makes room, so every list keeps one entry per mark.
    appendLabelRow(rows[AllView], true);
    for (int view : {AlertView, BasicView, OtherView})
        appendLabelRow(rows[view], view == own);
    if (xs.size() > maxMarks)
        removeOldestMark(xs.size() - 1);

    // The value 1 means a history mark with more to follow, so a batch signals once, at its last
    // mark.
    if (is_last_from_file != 1 && isShown())
        emit widgetUpdated();
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                                 int is_last_from_file, QDateTime date_time_of_newest_point)
{
    addLabelAtTime(channel_no, text, date_time, use_time_for_position, is_last_from_file, date_time_of_newest_point,
                   QDateTime());
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position,
                                 int is_last_from_file)
{
    addLabelAtTime(channel_no, text, date_time, use_time_for_position, is_last_from_file, QDateTime(), QDateTime());
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time, bool use_time_for_position)
{
    addLabelAtTime(channel_no, text, date_time, use_time_for_position, 0, QDateTime(), QDateTime());
}

void MarksWidget::addLabelAtTime(int channel_no, QString text, QDateTime date_time)
{
    addLabelAtTime(channel_no, text, date_time, false, 0, QDateTime(), QDateTime());
}

void MarksWidget::appendLabelText(QList<QString>& viewLabels, QList<QString>& viewTimes, MarkCollapseState& state,
                                  const QString& text, int is_last_from_file)
{
    if (text.isEmpty() || printMode) {
        viewLabels.append(text);
        return;
    }
    const int newIndex = viewLabels.size();
    auto valid = [&](int index) { return index >= 0 && index < viewLabels.size(); };

    if (is_last_from_file == 0) {
        if (text.contains(QLatin1String("Range"))) {
            if (valid(state.lastRangeIndex)) {
                viewLabels[state.lastRangeIndex] = QStringLiteral("R");
                shortenTime(viewTimes, state.lastRangeIndex);
            }
            state.lastRangeIndex = newIndex;
        } else if (alertKeywords().match(text).hasMatch()) {
            if (valid(state.lastAlertIndex)) {
                viewLabels[state.lastAlertIndex] = alertAbbreviation(viewLabels.at(state.lastAlertIndex));
                shortenTime(viewTimes, state.lastAlertIndex);
            }
            state.lastAlertIndex = newIndex;
        } else {
            // A fourth mark collapses the oldest: with 2, 4, 7 remembered, a new 9 shortens mark 2
            // and leaves 4, 7, 9.
            if (state.recentOtherIndexes.size() >= 3) {
                const int j = state.recentOtherIndexes.takeFirst();
                if (valid(j)) {
                    const QString abbreviation = otherAbbreviation(viewLabels.at(j));
                    // A reboot mark keeps its label and loses just the seconds of its time.
                    if (!abbreviation.isNull())
                        viewLabels[j] = abbreviation;
                    shortenTime(viewTimes, j);
                }
            }
            state.recentOtherIndexes.append(newIndex);
        }
        viewLabels.append(text);
        return;
    }

    // History marks are shortened on arrival and stay out of the collapse state, so later live
    // marks do not shorten them a second time.
    QString abbreviation;
    if (text.contains(QLatin1String("Range")))
        abbreviation = QStringLiteral("R");
    else if (alertKeywords().match(text).hasMatch())
        abbreviation = alertAbbreviation(text);
    else
        abbreviation = otherAbbreviation(text);
    if (abbreviation.isNull())
        abbreviation = QStringLiteral("Reboot");
    shortenTime(viewTimes, viewTimes.size() - 1);
    viewLabels.append(abbreviation);
}

// A view that does not show the mark repeats its last row, so its next own mark continues from
// there; -10 means no row yet and leads to row 3.
void MarksWidget::appendLabelRow(QList<int>& viewRows, bool advance)
{
    const int last = viewRows.isEmpty() ? -10 : viewRows.last();
    if (!advance) {
        viewRows.append(last);
        return;
    }
    // For one channel, height 200 and boxHeight 30 give the limit 130: rows run 3, 36, 69, 102,
    // 135, then start at 3 again.
    const int limit = channel != -1 ? canvasSize.height() * 4 / 5 - boxHeight : canvasSize.height() - 2 * boxHeight;
    viewRows.append(last >= 0 && last <= limit ? last + boxHeight + 3 : 3);
}

// Needs timeScaleSeconds above zero, which the caller checks. Ages past the visible span give a
// negative x: with offset 0, scale 600 and width 300, age 660 gives -30.
int MarksWidget::xForAge(int age) const
{
    return (offsetSeconds + timeScaleSeconds - age) * canvasSize.width() / timeScaleSeconds;
}

void MarksWidget::updateMarkPositions()
{
    takeAnnouncedTicks();
    int i = 0;
    // After a removal the next mark slides into index i, so i advances only when a mark stays;
    // otherwise that next mark would miss its ageing.
    while (i < ages.size()) {
        // A ping adds one to an age that is otherwise counted in seconds. With live marks off, the
        // pending pings are discarded below.
        if (liveMarks)
            ages[i] += pendingTicks;
        if (ages.at(i) <= maxAge) {
            if (timeScaleSeconds > 0)
                xs[i] = xForAge(ages.at(i));
            ++i;
        } else {
            removeMark(i);
        }
    }
    pendingTicks = 0;
}

void MarksWidget::removeOldestMark(int keep)
{
    int chosen = -1;
    for (int i = 0; i < kinds.size(); ++i) {
        if (i != keep && (kinds.at(i) != MarkKind::Reboot || ages.at(i) > maxAge)) {
            chosen = i;
            break;
        }
    }
    // Reached when the other marks are all recent reboots: the oldest goes after all, or index 1
    // if the kept mark sits at 0.
    if (chosen < 0)
        chosen = keep == 0 && kinds.size() > 1 ? 1 : 0;
    removeMark(chosen);
}

void MarksWidget::removeMark(int i)
{
    // Leaving one list out would pair the times, labels and rows of different marks from here on.
    for (int view = 0; view < ViewCount; ++view) {
        times[view].removeAt(i);
        labels[view].removeAt(i);
        rows[view].removeAt(i);
        collapse[view].removeIndex(i);
    }
    groups.removeAt(i);
    kinds.removeAt(i);
    ages.removeAt(i);
    xs.removeAt(i);
}

void MarksWidget::clearMarks()
{
    for (int view = 0; view < ViewCount; ++view) {
        times[view].clear();
        labels[view].clear();
        rows[view].clear();
        collapse[view].reset();
    }
    groups.clear();
    kinds.clear();
    ages.clear();
    xs.clear();
}

void MarksWidget::changeMarkVisibility(int v)
{
    // 0 hides both, 1 shows the lines, 2 shows the boxes, and any other value shows both.
    showLines = v == 1 || (v != 0 && v != 2);
    showInfo = v == 2 || (v != 0 && v != 1);
    emit widgetUpdated();
}

void MarksWidget::changeShownMarkType(int v)
{
    shownType = v;
    emit widgetUpdated();
}

void MarksWidget::setTimeScaleInSeconds(int seconds)
{
    timeScaleSeconds = seconds;
    updateMarkPositions();
}

void MarksWidget::setTimeScaleAndOffset(int seconds, int offset)
{
    timeScaleSeconds = seconds;
    offsetSeconds = offset;
    updateMarkPositions();
}

void MarksWidget::setLiveMarksEnabled(bool enable)
{
    if (liveMarks == enable)
        return;
    liveMarks = enable;
    if (!enable) {
        disconnect(liveConnection);
        return;
    }
    // Where the mark is received, the count of the pings announced so far goes with it.
    liveConnection = connect(
        ESDataClass::instance()->getMarkObject(), &MarkClass::markReceived, this,
        [this](int channel_no, const QString& text, const QDateTime& date_time) {
            // Runs in the thread that emits the mark. Pings announced while the queued call waits
            // still count towards the mark's age.
            const quint32 announced = announcedTicks.load(std::memory_order_acquire);
            if (QThread::currentThread() == thread())
                addLiveMark(channel_no, text, date_time, announced);
            else
                QMetaObject::invokeMethod(
                    this, [this, channel_no, text, date_time, announced] { addLiveMark(channel_no, text, date_time, announced); },
                    Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    // History ages are relative to referenceTime. The seconds since then already cover the
    // announced pings, so those are dropped rather than counted twice; an age of 12 with a
    // reference 30 seconds back becomes 42.
    if (referenceTime.isValid()) {
        dropAnnouncedTicks();
        pendingTicks = int(referenceTime.secsTo(currentLocalOrUtcDateTime()));
        updateMarkPositions();
    }
}

void MarksWidget::addMarksFromHistory(const QDateTime& reference, const QList<BasicHistoryPoint>& points)
{
    referenceTime = reference;
    dropAnnouncedTicks();
    pendingTicks = 0;
    clearMarks();
    QList<const BasicHistoryPoint*> picked;
    // Newest first, so the limit cuts off the oldest marks; reboot marks are picked even beyond
    // it.
    for (int i = points.size() - 1; i >= 0; --i) {
        const BasicHistoryPoint& point = points.at(i);
        if (!point.mark.isMark)
            continue;
        if (picked.size() < maxMarks || point.mark.text.contains(QLatin1String("Reboot"), Qt::CaseInsensitive))
            picked.append(&point);
    }
    // Reversed again to add the oldest first. Index 0 is the newest and carries 2, so three marks
    // get 1, 1, 2.
    for (int i = picked.size() - 1; i >= 0; --i) {
        const BasicHistoryPoint* point = picked.at(i);
        addLabelAtTime(channel, point->mark.text, point->time, true, i == 0 ? 2 : 1, referenceTime,
                       point->drawingTime);
    }
}

void MarksWidget::drawMarks(QPainter* painter)
{
    // Must come first: it takes the pings announced since the last placing and may remove marks,
    // which changes the indexes used below.
    updateMarkPositions();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int view = shownView();
    const bool allShown = shownType == int(MarkGroup::All);
    int first = 0;

    if (showLines) {
        QPen normal = painter->pen();
        normal.setWidth(1);
        normal.setColor(printMode ? Qt::black : Qt::white);
        QPen alarm = normal;
        alarm.setColor(Qt::red);
        QPen warning = normal;
        warning.setColor(QColor(255, 158, 0));
        painter->setPen(normal);
        const QPen* current = &normal;
        // Goes from newest to oldest to stop at the first mark far enough left of the canvas; the
        // box loop then starts after it. With lines hidden, first stays 0.
        for (int i = xs.size() - 1; i >= 0; --i) {
            const int x = xs.at(i);
            if (x <= -boxWidth) {
                first = i + 1;
                break;
            }
            if (!allShown && int(groups.at(i)) != shownType)
                continue;
            const QPen* pen = &normal;
            if (kinds.at(i) == MarkKind::Alarm)
                pen = &alarm;
            else if (kinds.at(i) == MarkKind::Warning || kinds.at(i) == MarkKind::Reboot)
                pen = &warning;
            if (pen != current) {
                painter->setPen(*pen);
                current = pen;
            }
            // With no offset, a mark of age 0 has x equal to the width, so x - 1 is the last pixel
            // column.
            painter->drawLine(x - 1, 0, x - 1, canvasSize.height());
        }
    }

    if (showInfo) {
        painter->setPen(QPen(QBrush(textColor, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        QFont font = painter->font();
        font.setPixelSize(fontPixelSize);
        painter->setFont(font);
        for (int i = first; i < xs.size(); ++i) {
            if (!allShown && int(groups.at(i)) != shownType)
                continue;
            const int x = xs.at(i);
            const int row = rows[view].at(i);
            // QRect takes inclusive corners, hence the - 1: the area is boxWidth by boxHeight and
            // ends on the mark's line.
            const QRect r(QPoint(x - boxWidth, row), QPoint(x - 1, row + boxHeight - 1));
            const QString text = times[view].at(i) + QLatin1Char('\n') + labels[view].at(i);
            const QRect box = painter->boundingRect(r, Qt::AlignRight, text);
            painter->fillRect(box, boxColor);
            painter->drawText(box, Qt::AlignCenter, text);
        }
    }
}

void MarksWidget::renderToPicture()
{
    if (!isShown())
        return;
    if (printMode && pictureDevice) {
        QPainter painter(pictureDevice);
        drawMarks(&painter);
        painter.end();
        // The printed marks are used up, so the next picture starts empty.
        clearMarks();
        return;
    }
    qDebug() << "Bug in MarksWidget::renderToPicture()!";
}
