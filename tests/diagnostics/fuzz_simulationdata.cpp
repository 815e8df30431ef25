// A binary simulation data file ("sim_data/"), as the replay of recorded input reads it: block after block,
// each a length and the records it holds (the data, the information text, the channel), until the end of
// the file, where the reader starts again from the beginning.
//
// An input is the file's content. It is read block by block until its end is reached, at most 64 blocks.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "diagnostics/SimulationDataFile.h"

namespace {
const QString fileName = QStringLiteral("ping_data");
const int mostBlocks = 64;
QString filePath;
} // namespace

QByteArray FuzzTarget::state()
{
    return QFile::exists(filePath) ? QByteArray("file left") : QByteArray("no file");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const QString folder = FuzzTarget::start(argc, argv);
    QDir().mkpath(folder + QStringLiteral("/sim_data"));
    filePath = folder + QStringLiteral("/sim_data/") + fileName;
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
    {
        SimulationDataFile reader(fileName, true, false, 0);
        bool ended = false;
        QObject::connect(&reader, &SimulationDataFile::endOfFileReached, [&ended] { ended = true; });
        QObject::connect(&reader, &SimulationDataFile::binaryData, [](QByteArray bytes, QString info, int channel) {
            if (FuzzTarget::recording())
                FuzzTarget::reach(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() + ' '
                                  + info.toUtf8().toHex() + ' ' + QByteArray::number(channel));
        });
        reader.setReading(true);
        for (int block = 0; block < mostBlocks && !ended; ++block) {
            reader.readData();
            FuzzTarget::reach("block");
        }
    }
    FuzzTarget::deliverPostedEvents();
    QFile::remove(filePath);
    return 0;
}
