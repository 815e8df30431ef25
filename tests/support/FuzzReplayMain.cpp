// The main of a fuzz target in the test build, in place of libFuzzer's: runs every file of the folders (or the
// files) it is given through LLVMFuzzerTestOneInput once, in name order, after LLVMFuzzerInitialize when the
// target defines one. Built with the sanitizers, a report ends the program with a failure; the file being run
// is named first on standard error, so the report that follows belongs to it.
//
//   fuzz_<name> [--state] <folder or file>...
//
// With --state it checks that an input leaves nothing behind that the next one sees: the inputs run twice, in
// name order and then in the reverse order, so that each runs once after a different set of the others, and
// the last of the first pass after all of them. Before every input the target's state (FuzzTarget::state())
// must be the one it had at the start, as if the input ran alone in a new process, and what an input reaches
// (FuzzTarget::reach()) must be the same in both passes. Each difference is named on standard error and
// fails the run.
//
// A folder that does not exist counts as empty (a target that has never failed has no "crashes/" folder).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "FuzzTargetSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

QByteArray readInput(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return file.readAll();
}

// The bytes alone, as libFuzzer hands them: a copy of exactly their size, so that a read past the end is caught.
void runInput(const QString& path, const QByteArray& input)
{
    std::fprintf(stderr, "Running %s (%d bytes)\n", qPrintable(path), int(input.size()));
    const size_t size = size_t(input.size());
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    std::memcpy(copy.get(), input.constData(), size);
    LLVMFuzzerTestOneInput(copy.get(), size);
}

// The lines of each text that the other lacks; at most the first few differences are shown in full.
void showDifference(const char* what, const QString& path, const QByteArray& expected, const QByteArray& found)
{
    static int shown = 0;
    if (++shown > 5) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), what);
        return;
    }
    const QList<QByteArray> expectedLines = expected.split('\n');
    const QList<QByteArray> foundLines = found.split('\n');
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), what);
    for (const QByteArray& line : expectedLines) {
        if (!foundLines.contains(line))
            std::fprintf(stderr, "  - %s\n", line.constData());
    }
    for (const QByteArray& line : foundLines) {
        if (!expectedLines.contains(line))
            std::fprintf(stderr, "  + %s\n", line.constData());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The files are found before the target's set-up, which may change the working folder.
    QStringList files;
    bool checkState = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--state")) {
            checkState = true;
            continue;
        }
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
    if (!checkState) {
        for (const QString& path : qAsConst(files)) {
            bool ok = false;
            const QByteArray input = readInput(path, &ok);
            if (!ok)
                return 1;
            runInput(path, input);
        }
        std::printf("%d inputs run\n", int(files.size()));
        return 0;
    }

    FuzzTarget::recording() = true;
    const QByteArray start = FuzzTarget::state();
    QHash<QString, QByteArray> firstReached;
    int differences = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < files.size(); ++i) {
            const QString& path = files.at(pass == 0 ? i : files.size() - 1 - i);
            bool ok = false;
            const QByteArray input = readInput(path, &ok);
            if (!ok)
                return 1;
            const QByteArray before = FuzzTarget::state();
            if (before != start) {
                showDifference("the state before it is not the state at the start", path, start, before);
                ++differences;
            }
            FuzzTarget::reached().clear();
            runInput(path, input);
            if (pass == 0) {
                firstReached.insert(path, FuzzTarget::reached());
            } else if (FuzzTarget::reached() != firstReached.value(path)) {
                showDifference("reaches other things in the reverse order", path, firstReached.value(path),
                               FuzzTarget::reached());
                ++differences;
            }
        }
    }
    const QByteArray end = FuzzTarget::state();
    if (end != start) {
        showDifference("the state after the last input is not the state at the start", files.value(0), start, end);
        ++differences;
    }
    std::printf("%d inputs run twice, %d differences\n", int(files.size()), differences);
    return differences == 0 ? 0 : 1;
}
