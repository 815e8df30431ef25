#include "core/DebugMessageHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMutexLocker>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/PlatformLayer.h"
#include "core/RegularFile.h"

QMutex debugMessageMutex;

namespace {

constexpr qint64 repetitionPeriodMs = 1000;
// Distinct messages counted at one time; beyond it a new message is written without being counted, so a
// flood of ever different messages cannot grow the counts.
constexpr int countedMessagesLimit = 1000;

QString typePrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug: ");
    case QtWarningMsg:
        return QStringLiteral("Warning: ");
    case QtCriticalMsg:
        return QStringLiteral("Critical: ");
    case QtFatalMsg:
        return QStringLiteral("Fatal: ");
    case QtInfoMsg:
        break;
    }
    return QStringLiteral("Info: ");
}

qint64 steadyClock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

// How often one message (type prefix and text) came in the second that began with its first write.
struct Repetition {
    QtMsgType type = QtDebugMsg;
    quint64 order = 0;
    qint64 periodStart = 0;
    int written = 0;
    int suppressed = 0;
};

// All guarded by debugMessageMutex.
DebugMessageClock messageClock = nullptr;
QHash<QString, Repetition> repetitions;
quint64 repetitionsCounted = 0;
qint64 nextPeriodEnd = 0;

qint64 now()
{
    return messageClock ? messageClock() : steadyClock();
}

void writeLine(const QString& line)
{
    const QByteArray text = line.toLocal8Bit();
    std::fprintf(stderr, "%s \n", text.constData());
    std::fflush(stderr);

    const QString path = PlatformLayer::path(QStringLiteral("/opt/") + QCoreApplication::applicationName()
                                             + QStringLiteral("_debug.txt"));
    RegularFile file(path);
    // Only a regular file: a FIFO put in its place would stop every thread that logs.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append) != RegularFile::Opening::Opened)
        return;
    if (file.device().size() > 0 && file.device().size() + text.size() + 1 > debugFileSizeLimit) {
        file.close();
        const QString older = path + QStringLiteral(".1");
        QFile::remove(older);
        // When the file cannot be moved it is started afresh in place.
        const QIODevice::OpenMode mode = QFile::rename(path, older) ? QIODevice::WriteOnly | QIODevice::Append
                                                                    : QIODevice::WriteOnly | QIODevice::Truncate;
        if (file.open(mode) != RegularFile::Opening::Opened)
            return;
    }
    file.device().write(text);
    file.device().write("\n");
}

// Writes the count line of every message whose second has passed, in the order the messages first came,
// and forgets them.
void endPassedPeriods(qint64 time)
{
    if (time < nextPeriodEnd)
        return;
    nextPeriodEnd = std::numeric_limits<qint64>::max();
    QVector<QPair<quint64, QString>> countLines;
    for (auto it = repetitions.begin(); it != repetitions.end();) {
        const qint64 periodEnd = it->periodStart + repetitionPeriodMs;
        if (time < periodEnd) {
            nextPeriodEnd = qMin(nextPeriodEnd, periodEnd);
            ++it;
            continue;
        }
        if (it->suppressed > 0) {
            const QString prefix = typePrefix(it->type);
            countLines.append({it->order, prefix + QString::number(it->suppressed)
                                              + QStringLiteral(" more identical lines suppressed: ")
                                              + it.key().mid(prefix.size())});
        }
        it = repetitions.erase(it);
    }
    std::sort(countLines.begin(), countLines.end());
    for (const auto& line : qAsConst(countLines))
        writeLine(line.second);
}

// Whether the message is written now; counts it either way.
bool takeRepetition(QtMsgType type, const QString& kind, qint64 time)
{
    auto it = repetitions.find(kind);
    if (it == repetitions.end()) {
        if (repetitions.size() >= countedMessagesLimit)
            return true;
        it = repetitions.insert(kind, Repetition{type, repetitionsCounted++, time, 0, 0});
        nextPeriodEnd = qMin(nextPeriodEnd, time + repetitionPeriodMs);
    }
    if (it->written < debugIdenticalLinesPerSecond) {
        ++it->written;
        return true;
    }
    ++it->suppressed;
    return false;
}

} // namespace

void setDebugMessageClock(DebugMessageClock newClock)
{
    QMutexLocker lock(&debugMessageMutex);
    messageClock = newClock;
    repetitions.clear();
    nextPeriodEnd = 0;
}

void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&debugMessageMutex);
        const QString kind = typePrefix(type) + message;
        const qint64 time = now();
        endPassedPeriods(time);
        if (type == QtFatalMsg || takeRepetition(type, kind, time)) {
            writeLine(kind + QStringLiteral(" File: ") + QString::fromLocal8Bit(context.file)
                      + QStringLiteral(" Line: ") + QString::number(context.line) + QStringLiteral(" Function: ")
                      + QString::fromLocal8Bit(context.function));
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
