/*
 * Tests a line buffer that can be limited in length, saved to a file in the background and loaded
 * back. Lines go in through appendLine(), and the tests compare the buffer text, the line count
 * and, after a save, the bytes on disk. Tests that save must call finishWrites() before they look
 * at the file or the log. File names are relative, so the files land in the current working
 * directory.
 */
#include <QtTest>

#include <QSemaphore>
#include <QThreadPool>

#include "PlatformRecorders.h"
#include "core/ThreadedFileWriter.h"

// Writes run on the global pool; the tests wait for the pool and then deliver the watcher's report.
class TestThreadedFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void appendLine_data();
    void appendLine();
    void fullBufferRefusesWhenNotRolling();
    void noLimitBeforeSetMaxLines();
    void writesWaitingWhileOneRunsCollapse();
    void unwritablePathKeepsTheOldFile();
    void textRoundTripsAsUtf8();
    void readFromFile_data();
    void readFromFile();
    void unreadableFileKeepsTheBuffer();

private:
    static void finishWrites();
};

void TestThreadedFileWriter::finishWrites()
{
    // One round may not be enough: a delivered report can start a write that was waiting, which
    // then needs the pool and the event loop again. Ten rounds leave room for that and still end.
    for (int i = 0; i < 10; ++i) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

void TestThreadedFileWriter::appendLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<int>("count");
    // With the limit of 3, adding "d" to a, b, c drops "a", so the count stays 3 and isFull()
    // holds.
    QTest::newRow("rolling drops the oldest") << QStringList{"a", "b", "c", "d"} << "b\nc\nd\n" << 3;
    // The carriage return and line feed become visible text, so one appended line stays one line
    // in the buffer and counts as 1.
    QTest::newRow("line ends kept as text") << QStringList{"x\r\ny"} << "x<CR><LF>y\n" << 1;
    QTest::newRow("empty line") << QStringList{""} << "\n" << 1;
}

void TestThreadedFileWriter::appendLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, buffer);
    QFETCH(int, count);
    ThreadedFileWriter writer;
    writer.setMaxLines(3);
    writer.setRolling(true);
    for (QString line : lines)
        QVERIFY(writer.appendLine(line));
    QCOMPARE(writer.getBuffer(), buffer);
    QCOMPARE(writer.getLineCount(), count);
    QCOMPARE(writer.isFull(), count == 3);
}

void TestThreadedFileWriter::fullBufferRefusesWhenNotRolling()
{
    ThreadedFileWriter writer;
    // setRolling() is not called, so this also fixes the default: a full buffer refuses instead of
    // dropping its oldest line.
    writer.setMaxLines(3);
    for (QString line : {"a", "b", "c"})
        QVERIFY(writer.appendLine(line));
    QVERIFY(writer.isFull());
    QString fourth = "d\r\n";
    QVERIFY(!writer.appendLine(fourth));
    // A refused line is handed back untouched, with its line end not turned into <CR><LF>.
    QCOMPARE(fourth, QString("d\r\n"));
    QCOMPARE(writer.getBuffer(), QString("a\nb\nc\n"));
    QCOMPARE(writer.getLineCount(), 3);
}

void TestThreadedFileWriter::noLimitBeforeSetMaxLines()
{
    ThreadedFileWriter writer;
    QVERIFY(writer.isEmpty());
    for (int i = 0; i < 1000; ++i) {
        QString line = QString::number(i);
        QVERIFY(writer.appendLine(line));
    }
    QCOMPARE(writer.getLineCount(), 1000);
    QVERIFY(!writer.isFull());
}

void TestThreadedFileWriter::writesWaitingWhileOneRunsCollapse()
{
    // One pool thread, held by a task, keeps the first write from finishing.
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared with the other tests, so its thread count is saved here and put
    // back at the end.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    // The semaphore starts at zero, so this task holds the only thread until release() below, and
    // the first write stays queued behind it.
    pool->start([&release] { release.acquire(); });

    ThreadedFileWriter writer;
    writer.setFileName("log.txt");
    DebugLog log;
    writer.writeToFilePrivate("log.txt", "first\n");
    writer.writeToFilePrivate("log.txt", "second\n");
    writer.writeToFilePrivate("log.txt", "third\n");
    writer.writeToFilePrivate("log.txt", "fourth\n");
    // Each of the four calls logs its line at once, although nothing can have been written yet.
    QCOMPARE(log.count("Write 0"), 4);
    release.release();
    finishWrites();
    pool->setMaxThreadCount(threads);

    QCOMPARE(log.count("Write 0"), 5); // exactly one more write
    QFile file("log.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Four requests lead to two writes: "first", then the newest text. "second" and "third" are
    // superseded while waiting.
    QCOMPARE(file.readAll(), QByteArray("fourth\n"));
}

void TestThreadedFileWriter::unwritablePathKeepsTheOldFile()
{
    // A regular file where the folder should be: the write cannot open, whoever runs the test.
    QFile blocker("notAFolder");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("old");
    blocker.close();
    ThreadedFileWriter writer;
    writer.setFileName("notAFolder/log.txt");
    QString line = "new";
    writer.appendLine(line);
    DebugLog log;
    writer.writeToFile();
    finishWrites();
    const QString prefix = "File not written, its last content kept: notAFolder/log.txt: ";
    // The prefix is escaped because the dot in log.txt would otherwise match any character.
    const QStringList errors = log.lines().filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    QCOMPARE(errors.size(), 1);
    // Some text has to follow the prefix, so that the log also gives a reason.
    QVERIFY2(errors.at(0).size() > prefix.size(), qPrintable(errors.at(0)));
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("old"));
    QCOMPARE(writer.getBuffer(), QString("new\n"));
}

void TestThreadedFileWriter::textRoundTripsAsUtf8()
{
    ThreadedFileWriter writer;
    writer.setFileName("utf8.txt");
    QString line = QString::fromUtf8("Ærø – 10 °C");
    QVERIFY(writer.appendLine(line));
    writer.writeToFile();
    finishWrites();

    ThreadedFileWriter reader;
    reader.setFileName("utf8.txt");
    // Loading is finished when the call returns, unlike saving, so the buffer can be compared
    // without finishWrites().
    reader.readFromFile();
    QCOMPARE(reader.getBuffer(), QString::fromUtf8("Ærø – 10 °C\n"));
    QFile file("utf8.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes are checked because a wrong encoding used for both saving and loading could
    // still round-trip. The literal is split before "C" since \xb0C would be read as one longer
    // hex escape.
    QCOMPARE(file.readAll(), QByteArray("\xc3\x86r\xc3\xb8 \xe2\x80\x93 10 \xc2\xb0" "C\n"));
}

void TestThreadedFileWriter::readFromFile_data()
{
    QByteArray hundredFifty;
    QString lastHundred;
    for (int i = 1; i <= 150; ++i) {
        hundredFifty += "line " + QByteArray::number(i) + "\n";
        if (i > 50)
            lastHundred += "line " + QString::number(i) + "\n";
    }
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("rolling");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<int>("count");
    QTest::newRow("150 lines keep the last 100") << hundredFifty << true << lastHundred << 100;
    // Loading keeps the newest lines even without rolling, whereas appendLine() on a full buffer
    // would refuse.
    QTest::newRow("also when not rolling") << hundredFifty << false << lastHundred << 100;
    // The length of 9 is given explicitly, as the constructor would otherwise stop at the zero
    // byte itself.
    QTest::newRow("stops at a zero byte") << QByteArray("a\nb\n\0c\nd\n", 9) << true << "a\nb\n" << 2;
    QTest::newRow("empty file") << QByteArray() << true << "" << 0;
    // The count follows line feeds: "a\nb" holds one, so it is 1 although text comes after it.
    QTest::newRow("last line without line end") << QByteArray("a\nb") << true << "a\nb" << 1;
}

void TestThreadedFileWriter::readFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, rolling);
    QFETCH(QString, buffer);
    QFETCH(int, count);
    QFile file("in.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ThreadedFileWriter writer;
    writer.setFileName("in.txt");
    writer.setMaxLines(100);
    writer.setRolling(rolling);
    // This line must be gone after loading, even for the empty file, which shows that reading
    // replaces the buffer and does not add to it.
    QString old = "old";
    writer.appendLine(old);
    writer.readFromFile();
    QCOMPARE(writer.getBuffer(), buffer);
    QCOMPARE(writer.getLineCount(), count);
}

void TestThreadedFileWriter::unreadableFileKeepsTheBuffer()
{
    ThreadedFileWriter writer;
    // No test here creates this file, so it cannot be opened. Text and count then survive, while
    // an empty but readable file clears both.
    writer.setFileName("missing.txt");
    QString line = "kept";
    writer.appendLine(line);
    writer.readFromFile();
    QCOMPARE(writer.getBuffer(), QString("kept\n"));
    QCOMPARE(writer.getLineCount(), 1);
}

// This main creates a QCoreApplication without a GUI, which finishWrites() needs for delivering
// events.
QTEST_GUILESS_MAIN(TestThreadedFileWriter)
#include "tst_threadedfilewriter.moc"
