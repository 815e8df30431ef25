#include "core/DebugMessageHandler.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>
#include <QVector>

#include <cstdio>
#include <cstdlib>

#include "core/DebugLineLimiter.h"
#include "core/PlatformLayer.h"
#include "core/RegularFile.h"

QMutex debugMessageMutex;

namespace {

// Distinct messages counted at one time; beyond it new messages share one count, so a flood of ever
// different messages cannot grow the counts.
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

// Counts identical messages (type and text); guarded by debugMessageMutex as well as by its own.
DebugLineLimiter& repetitions()
{
    static DebugLineLimiter limiter(nullptr, countedMessagesLimit);
    return limiter;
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

void writeCountLines(const QVector<DebugLineLimiter::Suppressed>& counts)
{
    for (const DebugLineLimiter::Suppressed& count : counts)
        writeLine(typePrefix(count.type) + QString::number(count.count)
                  + QStringLiteral(" more identical lines suppressed: ") + count.label);
}

} // namespace

void setDebugMessageClock(DebugMessageClock newClock)
{
    QMutexLocker lock(&debugMessageMutex);
    repetitions().setClock(newClock);
}

void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&debugMessageMutex);
        const QString prefix = typePrefix(type);
        QVector<DebugLineLimiter::Suppressed> counts;
        const bool admitted = repetitions().admit(type, prefix + message, message, &counts);
        writeCountLines(counts);
        if (type == QtFatalMsg || admitted) {
            writeLine(prefix + message + QStringLiteral(" File: ") + QString::fromLocal8Bit(context.file)
                      + QStringLiteral(" Line: ") + QString::number(context.line) + QStringLiteral(" Function: ")
                      + QString::fromLocal8Bit(context.function));
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
