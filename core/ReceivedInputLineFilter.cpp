/*
 * Stands as Qt's message handler before the earlier one and treats each line by whether a
 * ReceivedInputScope is active on its thread. It first makes control characters visible, then cuts
 * and counts received lines, and hands on due suppression counts before the line itself. The
 * limiter is shared by all threads, while the guard against re-entry belongs to each thread.
 */
#include "core/ReceivedInputLineFilter.h"

#include <QVector>

#include <algorithm>
#include <atomic>
#include "core/ReceivedInputScope.h"
#include "core/StandardErrorWriter.h"

namespace {
// Read by every thread that writes a line, while the GUI thread installs or removes the filter.
std::atomic<QtMessageHandler> chained{nullptr};
std::atomic<bool> installed{false};
// A handler further down that writes a line of its own must not come back into the filter's counts.
thread_local bool filtering = false;

DebugLineLimiter& limiter()
{
    static DebugLineLimiter sites;
    return sites;
}

void pass(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Null until install() has stored the earlier handler; a line that another thread writes in
    // between goes to standard error instead.
    if (const QtMessageHandler next = chained.load()) {
        next(type, context, text);
        return;
    }
    StandardErrorWriter::write(text.toLocal8Bit() + '\n');
}

bool isControl(QChar c, bool keepLayout)
{
    const ushort code = c.unicode();
    if (keepLayout && (code == '\n' || code == '\t'))
        return false;
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

QString withVisibleControls(const QString& line, bool keepLayout)
{
    const auto control = [keepLayout](QChar c) { return isControl(c, keepLayout); };
    if (std::none_of(line.cbegin(), line.cend(), control))
        return line;
    QString shown;
    shown.reserve(line.size() + 16);
    for (const QChar c : line) {
        // The 0x100 keeps the leading zero: code 7 becomes 0x107, "107" in hexadecimal, and its
        // last two digits give "\x07".
        if (control(c))
            shown += QStringLiteral("\\x") + QString::number(c.unicode() | 0x100, 16).right(2).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString cut(const QString& line)
{
    const int limit = ReceivedInputLineFilter::longestLine;
    if (line.size() <= limit)
        return line;
    // A line of 250 characters keeps its first 200 and ends with "... (50 more characters)".
    return line.left(limit) + QStringLiteral("... (%1 more characters)").arg(line.size() - limit);
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!installed || filtering) {
        pass(type, context, message);
        return;
    }
    filtering = true;
    QVector<DebugLineLimiter::Suppressed> counts;
    bool admitted = true;
    const bool received = ReceivedInputScope::isActive();
    QString text = withVisibleControls(message, !received);
    // A fatal line is neither limited nor cut, since Qt aborts the program after it.
    if (received && type != QtFatalMsg) {
        text = cut(text);
        const QString label = DebugLineLimiter::kindOf(text);
        const QString place = context.file ? QString::fromLatin1(context.file) + QLatin1Char(':')
                + QString::number(context.line)
                                           : label;
        // The type number leads the key, so a warning and a debug line with the same place are
        // counted apart.
        admitted = limiter().admit(type, QString::number(int(type)) + QLatin1Char(' ') + place, label, &counts);
    } else {
        // Other lines are not counted, but they still bring out the counts of seconds that have
        // passed.
        limiter().endPassedSeconds(&counts);
    }
    // The counts go out without a place, as the current line's context belongs to another call.
    const QMessageLogContext noPlace;
    for (const DebugLineLimiter::Suppressed& count : qAsConst(counts))
        pass(count.type, noPlace,
             QString::number(count.count) + QStringLiteral(" more lines like this suppressed: ") + count.label);
    if (admitted)
        pass(type, context, text);
    filtering = false;
}
}

void ReceivedInputLineFilter::install(DebugLineLimiter::Clock clock)
{
    limiter().setClock(clock);
    // A second install only changes the clock. Installing again would store filter() as its own
    // next handler, and pass() would then call it without end.
    if (installed)
        return;
    chained = qInstallMessageHandler(filter);
    installed = true;
}

void ReceivedInputLineFilter::uninstall()
{
    if (!installed)
        return;
    installed = false;
    // A line already inside the filter on another thread still goes to the handler put back.
    qInstallMessageHandler(chained.load());
}
