// A text log already on the disk, taken over at the start as the communication logs take over theirs: the
// end of the file read, its records (or, from elsewhere, its lines) counted, a record cut short ended, the
// newest kept. Then records are added, which trims the oldest, and the log is saved whole as at the end.
//
// An input is a first byte and the file's content. The first byte gives the records kept (1 to 8, to reach
// the trimming with few records) and the records added (0 to 3). The application's clock stands still, so
// that the saved log depends on the input alone.

#include <QFile>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "core/ApplicationClock.h"
#include "logging/BufferedRecorder.h"

namespace {
QString filePath;

QDateTime fixedUtc()
{
    return QDateTime(QDate(2019, 3, 5), QTime(14, 7, 19), Qt::UTC);
}

void writeFile(const char* data, qint64 size)
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(filePath), qPrintable(file.errorString()));
        std::abort();
    }
}
} // namespace

QByteArray FuzzTarget::state()
{
    return QFile::exists(filePath) ? QByteArray("file left") : QByteArray("no file");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString folder = FuzzTarget::start(argc, argv);
    setSystemUtcClock(fixedUtc);
    filePath = folder + QStringLiteral("/NMEA_1.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int kept = 1 + (data[0] & 7);
    const int added = (data[0] >> 3) & 3;
    writeFile(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    {
        BufferedRecorder recorder(filePath, kept);
        for (int i = 0; i < added; ++i)
            recorder.addCodedRecord(i, QStringLiteral("added <<~ %1").arg(i));
    }
    if (FuzzTarget::recording()) {
        QFile saved(filePath);
        if (saved.open(QIODevice::ReadOnly))
            FuzzTarget::reach(saved.readAll());
    }
    QFile::remove(filePath);
    return 0;
}
