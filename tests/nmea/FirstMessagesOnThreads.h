#ifndef FIRSTMESSAGESONTHREADS_H
#define FIRSTMESSAGESONTHREADS_H

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopedPointer>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "nmea/NmeaMessage.h"

// The first messages of a process built on several threads at the same instant: what the receive paths of
// several threads do when sentences of classes nobody has built yet reach them together. Since a class
// reads its metadata once per process, each case runs in a fresh process of the test program itself.

// The first argument that makes a test program one such process; the second is the number of threads.
const char firstMessagesArgument[] = "--first-messages-on-threads";

// Every registered sentence class, as talker and formatter.
inline QList<QPair<QString, QString>> registeredSentenceClasses()
{
    QList<QPair<QString, QString>> classes;
    for (const QString& formatter : NmeaMessage::getProprietaryCreators().keys())
        classes.append({QStringLiteral("PTLV"), formatter});
    for (const QString& formatter : NmeaMessage::getStandardCreators().keys())
        classes.append({QStringLiteral("II"), formatter});
    return classes;
}

// Starts `threadCount` threads; each runs `setUp` with its index (untimed) and gets the work to do, then all
// are released together. Returns the wall-clock nanoseconds from the release until the last thread is done, or
// -1 when a thread does not finish within `waitMsecs`.
inline qint64 runReleasedTogether(int threadCount, const std::function<std::function<void()>(int)>& setUp,
                                  unsigned long waitMsecs)
{
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&setUp, &ready, &go, t]() {
            const std::function<void()> work = setUp(t);
            ++ready;
            while (!go.load())
                QThread::yieldCurrentThread();
            work();
        }));
        threads.back()->start();
    }
    while (ready.load() < threadCount)
        QThread::yieldCurrentThread();
    QElapsedTimer timer;
    timer.start();
    go = true;
    bool finished = true;
    for (const auto& thread : threads)
        finished = thread->wait(waitMsecs) && finished;
    return finished ? timer.nsecsElapsed() : -1;
}

// Releases `threadCount` threads together; each builds one message of every registered class, starting at
// its own place in the list so that the threads meet different classes first, reads every field's value
// and parses its text back. Returns the wall-clock nanoseconds from the release until the last thread is
// done, or -1 when a thread does not finish within a minute.
inline qint64 buildFirstMessagesOnThreads(int threadCount)
{
    const QList<QPair<QString, QString>> classes = registeredSentenceClasses();
    return runReleasedTogether(
        threadCount,
        [&classes, threadCount](int t) -> std::function<void()> {
            return [&classes, t, threadCount]() {
                const int first = classes.size() * t / threadCount;
                for (int i = 0; i < classes.size(); ++i) {
                    const QPair<QString, QString>& sentenceClass = classes.at((first + i) % classes.size());
                    QScopedPointer<NmeaMessage> message(
                        NmeaMessage::createMessage(sentenceClass.first, sentenceClass.second));
                    message->getFieldValues();
                    message->deserializeParamaters(message->serialize());
                }
            };
        },
        60000);
}

inline void dropDebugLines(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (type == QtFatalMsg)
        abort();
}

// The process started with firstMessagesArgument: builds the first messages on the given number of threads
// and writes "<nanoseconds> ns" to standard output. Exit code 0, or 1 when a thread did not finish. The
// parse's debug lines on fields the messages cannot take back are dropped.
inline int firstMessagesProcess(const QString& threadCount)
{
    qInstallMessageHandler(dropDebugLines);
    const qint64 nanoseconds = buildFirstMessagesOnThreads(threadCount.toInt());
    printf("%lld ns\n", static_cast<long long>(nanoseconds));
    return nanoseconds < 0 ? 1 : 0;
}

struct FirstMessagesOutcome {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    qint64 nanoseconds = -1;
    QString errorOutput;
};

// One fresh process of this program building its first messages on `threadCount` threads.
inline FirstMessagesOutcome firstMessagesInFreshProcess(int threadCount)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(firstMessagesArgument), QString::number(threadCount)});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
    }
    FirstMessagesOutcome outcome;
    outcome.exitStatus = child.exitStatus();
    outcome.exitCode = child.exitCode();
    outcome.errorOutput = QString::fromLocal8Bit(child.readAllStandardError());
    const QString output = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
    if (output.endsWith(QLatin1String(" ns")))
        outcome.nanoseconds = output.chopped(3).toLongLong();
    return outcome;
}

#endif // FIRSTMESSAGESONTHREADS_H
