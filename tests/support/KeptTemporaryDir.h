#ifndef KEPTTEMPORARYDIR_H
#define KEPTTEMPORARYDIR_H

#include <QTemporaryDir>
#include <QTest>

// A temporary folder that stays on the disk, its path printed, when it goes while the current test function
// has failed, so that what the test left there can be looked at. A folder that outlives the test functions
// (one for the whole program) is kept by calling keepIfFailed() from cleanup().
class KeptTemporaryDir : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    ~KeptTemporaryDir() { keepIfFailed(); }

    void keepIfFailed()
    {
        if (QTest::currentTestFailed() && autoRemove() && isValid()) {
            setAutoRemove(false);
            qInfo("folder kept: %s", qPrintable(path()));
        }
    }
};

#endif // KEPTTEMPORARYDIR_H
