// A history file of channel 1 as the junction box sends it, read by the channel's history logger: its header,
// then its points. The read delay then ends (its timer is made to fire), and one data point is recorded, as
// the next ping brings one, which trims what was read.
//
// An input is the file's content.

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTimer>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "logging/HistoryLogger.h"

namespace {
HistoryLogger* logger = nullptr;
QString filePath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString folder = FuzzTarget::start(argc, argv);
    QDir().mkpath(folder + QStringLiteral("/History"));
    filePath = folder + QStringLiteral("/History/history_ch1");
    logger = new HistoryLogger(1, true, filePath);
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
    logger->readFromFile();
    const QList<QTimer*> delays = logger->findChildren<QTimer*>(QStringLiteral("readDelayTimer"));
    for (QTimer* delay : delays)
        QMetaObject::invokeMethod(delay, "timeout");
    FuzzTarget::deliverPostedEvents();
    const QDateTime next = logger->historySize() > 0 && logger->lastPoint().time.isValid()
        ? logger->lastPoint().time.addSecs(10)
        : QDateTime(QDate(2019, 3, 5), QTime(14, 7, 19), Qt::UTC);
    logger->addHistoryData(BasicHistoryPoint(next));
    FuzzTarget::deliverPostedEvents();
    return 0;
}
