// The main of a fuzz target in the test build, in place of libFuzzer's: runs every file of the folders (or the
// files) it is given through LLVMFuzzerTestOneInput once, in name order, after LLVMFuzzerInitialize when the
// target defines one. Built with the sanitizers, a report ends the program with a failure; the file being run
// is named first on standard error, so the report that follows belongs to it.
//
//   fuzz_<name> <folder or file>...
//
// A folder that does not exist counts as empty (a target that has never failed has no "crashes/" folder).

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char* argv[])
{
    // The files are found before the target's set-up, which may change the working folder.
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QFileInfoList entries = QDir(argument).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
            for (const QFileInfo& entry : entries)
                files << entry.absoluteFilePath();
        } else if (info.exists()) {
            files << info.absoluteFilePath();
        }
    }
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const QString& path : qAsConst(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        const QByteArray input = file.readAll();
        std::fprintf(stderr, "Running %s (%d bytes)\n", qPrintable(path), int(input.size()));
        // The bytes alone, as libFuzzer hands them: a copy of exactly their size, so that a read past the
        // end is caught.
        const size_t size = size_t(input.size());
        std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
        std::memcpy(copy.get(), input.constData(), size);
        LLVMFuzzerTestOneInput(copy.get(), size);
    }
    std::printf("%d inputs run\n", int(files.size()));
    return 0;
}
