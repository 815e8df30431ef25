// A history file of channel 1 as the junction box sends it, read by the channel's history logger: its header,
// then its points. The read delay then ends (its timer is made to fire), and one data point is recorded, as
// the next ping brings one, which trims what was read.
//
// An input is the file's content, read by a logger of its own, as at a start of the unit.

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTimer>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "logging/HistoryLogger.h"

namespace {
QString filePath;
} // namespace

QByteArray FuzzTarget::state()
{
    return QFile::exists(filePath + QStringLiteral("_short")) ? QByteArray("short file") : QByteArray("no short file");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString folder = FuzzTarget::start(argc, argv);
    QDir().mkpath(folder + QStringLiteral("/History"));
    filePath = folder + QStringLiteral("/History/history_ch1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(filePath), qPrintable(file.errorString()));
            std::abort();
        }
    }
    HistoryLogger logger(1, true, filePath);
    QObject::connect(&logger, &HistoryLogger::completeHistoryChanged, [&logger] {
        if (!FuzzTarget::recording())
            return;
        const QList<BasicHistoryPoint> points = logger.getHistory();
        QByteArray times;
        for (const BasicHistoryPoint& point : points)
            times += point.time.toString(Qt::ISODateWithMs).toLatin1() + (point.mark.isMark ? " mark\n" : "\n");
        FuzzTarget::reach("read " + QByteArray::number(points.size()) + '\n' + times);
    });
    QObject::connect(&logger, &HistoryLogger::newHistoryPointSig, [&logger] {
        FuzzTarget::reach("added, " + QByteArray::number(logger.historySize()) + " points");
    });
    logger.readFromFile();
    const QList<QTimer*> delays = logger.findChildren<QTimer*>(QStringLiteral("readDelayTimer"));
    for (QTimer* delay : delays)
        QMetaObject::invokeMethod(delay, "timeout");
    FuzzTarget::deliverPostedEvents();
    const QDateTime next = logger.historySize() > 0 && logger.lastPoint().time.isValid()
        ? logger.lastPoint().time.addSecs(10)
        : QDateTime(QDate(2019, 3, 5), QTime(14, 7, 19), Qt::UTC);
    logger.addHistoryData(BasicHistoryPoint(next));
    FuzzTarget::deliverPostedEvents();
    return 0;
}
