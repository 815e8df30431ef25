/*
 * Drives a whole printing container with simulated pings and checks the files it leaves on disk,
 * the numbers in their names and the signals it emits. Each test starts from removed folders,
 * builds the container through a helper that announces its debug lines first, and feeds pings to
 * one or both channels. Jobs finish outside the test's own flow, so a test either waits for a
 * signal with a timeout or destroys the container, which returns once the files are written. File
 * names carry the fixture's clock and can therefore be compared in full.
 */
#include <QDataStream>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "EventualWait.h"
#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "MessageLines.h"
#include "PrintFixture.h"
#include "RecordingPageDevice.h"
#include "echogram/PrintableEchogramWidgetContainer.h"
#include "logging/FileLogger.h"

using namespace PrintFixture;

// The printing container: the channels' folders and job numbers, the routing of finished files, and
// the end of printing when it is destroyed.
class TestPrintableEchogramWidgetContainer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void foldersAndNumbers();
    void numberFileRestarts_data();
    void numberFileRestarts();
    void filesGoToLogging_data();
    void filesGoToLogging();
    void destructionPrintsPendingStripsAndWaits();
    void cutPrintIsNotLogged_data();
    void cutPrintIsNotLogged();
};

namespace {

// QTest::ignoreMessage matches the whole text, so these must equal the logged lines letter for
// letter.
const char* const createLine = "-------PrintableEchogramWidgetContainer::createConnections";
const char* const emitLine = "********####### Emit signal echogramFileReady, CU software";

const QStringList channelFolders = {"Tmp_Pdf_Echogram_Files/Ch1", "Tmp_Pdf_Echogram_Files/Ch2",
                                    "Tmp_Pdf_Marks_Files/Ch1", "Tmp_Pdf_Marks_Files/Ch2"};
const QStringList numberFiles = {"Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch1",
                                 "Tmp_Pdf_Echogram_Files/Newest_File_Number_Ch2"};

// Covers one pass of connecting both channels' widgets. It must run before the call that logs, and
// exactly once per pass: an announced line that never comes fails the test.
void expectConnectionLines()
{
    for (int widget = 0; widget < 2; ++widget) {
        QTest::ignoreMessage(QtDebugMsg, createLine);
        QTest::ignoreMessage(QtDebugMsg, "5");
    }
}

std::unique_ptr<PrintableEchogramWidgetContainer> makeContainer()
{
    expectConnectionLines();
    return std::make_unique<PrintableEchogramWidgetContainer>();
}

// WriteOnly empties an existing file first, and the QFile closes as it leaves scope, so the
// contents are in place before a container reads them.
void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// QDataStream writes big-endian by default: 1 becomes the bytes 00 00 00 01, the form
// foldersAndNumbers() expects in the number files.
QByteArray number(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// The files in a folder, by name.
QStringList filesIn(const QString& folder)
{
    // Subfolders are left out, and a missing folder also gives an empty list, so a check for
    // emptiness needs a separate one for existence.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

void TestPrintableEchogramWidgetContainer::initTestCase()
{
    setUp();
}

void TestPrintableEchogramWidgetContainer::init()
{
    // Numbering continues from the number files, so files left by an earlier test would shift the
    // job numbers in the names.
    removeFolders();
}

void TestPrintableEchogramWidgetContainer::foldersAndNumbers()
{
    for (const QString& folder : channelFolders) {
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/left_over.pdf", "old");
    }
    std::unique_ptr<PrintableEchogramWidgetContainer> container = makeContainer();
    for (const QString& folder : channelFolders) {
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
        // The left-over file is gone and the new job has written nothing here yet, although its
        // number is already stored.
        QVERIFY2(filesIn(folder).isEmpty(), qPrintable(folder));
    }
    for (const QString& path : numberFiles)
        QCOMPARE(fileContents(path), QByteArray::fromHex("00000001"));

    // The old container has to be gone first: assigning directly would build the second one while
    // the first still holds its jobs.
    container.reset();
    container = makeContainer();
    for (const QString& path : numberFiles)
        QCOMPARE(fileContents(path), QByteArray::fromHex("00000002"));
    // The number files lie beside the Ch1 and Ch2 folders, so emptying those folders does not
    // reset the numbering.
    QCOMPARE(filesIn("Tmp_Pdf_Echogram_Files"), (QStringList{"Newest_File_Number_Ch1", "Newest_File_Number_Ch2"}));
}

void TestPrintableEchogramWidgetContainer::numberFileRestarts_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("firstJob");

    QTest::newRow("missing") << false << QByteArray() << "_n000001_";
    // Two bytes, where a qint32 takes four.
    QTest::newRow("too short to read") << true << QByteArray::fromHex("0000") << "_n000001_";
    QTest::newRow("empty") << true << QByteArray() << "_n000001_";
    // The largest qint32 has no successor, so the numbering starts again at 1 instead of
    // overflowing.
    QTest::newRow("largest number") << true << number(2147483647) << "_n000001_";
    QTest::newRow("below zero") << true << number(-7) << "_n000001_";
    QTest::newRow("41") << true << number(41) << "_n000042_";
    // Six digits is a minimum width: 999999 + 1 is written out as 1000000, not cut.
    QTest::newRow("seven digits") << true << number(999999) << "_n1000000_";
}

void TestPrintableEchogramWidgetContainer::numberFileRestarts()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, contents);
    QFETCH(QString, firstJob);

    QVERIFY(QDir().mkpath("Tmp_Pdf_Echogram_Files"));
    if (present) {
        for (const QString& path : numberFiles)
            writeFile(path, contents);
    }
    // Built and destroyed at once, without a ping: each channel's first job still writes a file,
    // whose name shows the number taken.
    makeContainer().reset();

    // The last jobs wrote their files while the container was destroyed.
    for (const QString channel : {"1", "2"}) {
        const QStringList files = filesIn("Tmp_Pdf_Echogram_Files/Ch" + channel);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.at(0).startsWith("HDX200_Echogram" + firstJob + "ch" + channel + "_utc2024_Mar_05-14_30_05"),
                 qPrintable(files.at(0)));
    }
}

void TestPrintableEchogramWidgetContainer::filesGoToLogging_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("as built") << "";
    QTest::newRow("print channel") << "channel";
    QTest::newRow("echogram or marks") << "echoOrMarks";
    // Running the setters repeatedly shows that connections do not add up; otherwise a file would
    // arrive more than once.
    QTest::newRow("every setter, twice") << "all";
}

void TestPrintableEchogramWidgetContainer::filesGoToLogging()
{
    QFETCH(QString, change);

    std::unique_ptr<PrintableEchogramWidgetContainer> container = makeContainer();
    QSignalSpy logged(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    QSignalSpy printed(container.get(), &PrintableEchogramWidgetContainer::fileForPrinting);
    const int repeats = change == "all" ? 2 : 1;
    for (int i = 0; i < repeats; ++i) {
        if (change == "channel" || change == "all") {
            // Every setter call connects both widgets anew and logs the lines again, so each call
            // needs its own announcement.
            expectConnectionLines();
            container->setPrintingChannel(3);
            expectConnectionLines();
            container->setPrintingChannel(enum_PrintChannel::Channel_2);
        }
        if (change == "echoOrMarks" || change == "all") {
            expectConnectionLines();
            container->setPrintingEchoOrMarks(2);
            expectConnectionLines();
            container->setPrintingEchoOrMarks(enum_PrintEchoMarks::Marks);
        }
    }

    // Both channels fill their first page; their first jobs end.
    const int pingsPerPage = printPageHeight() - 120;
    // Each ping adds one column. The page is completed by a strip of 600 columns and one of the
    // remaining height - 600 - 120.
    for (int i = 0; i < pingsPerPage; ++i) {
        ping(0);
        ping(1);
    }
    // One line per channel, announced before the wait below runs the event loop that delivers the
    // finished files.
    QTest::ignoreMessage(QtDebugMsg, emitLine);
    QTest::ignoreMessage(QtDebugMsg, emitLine);
    QTRY_COMPARE_WITH_TIMEOUT(logged.size(), 4, eventualWaitMs);
    // Lets surplus signals arrive before the paths are collected, so a doubled connection shows up
    // in the comparison.
    QCoreApplication::processEvents();

    QStringList paths;
    for (const QList<QVariant>& arguments : qAsConst(logged))
        paths << arguments.at(0).toString();
    // The two channels' jobs may end in either order.
    paths.sort();
    const QString t = "_utc2024_Mar_05-14_30_05.pdf";
    QCOMPARE(paths, (QStringList{"Tmp_Pdf_Echogram_Files/Ch1/HDX200_Echogram_n000001_ch1" + t,
                                 "Tmp_Pdf_Echogram_Files/Ch2/HDX200_Echogram_n000001_ch2" + t,
                                 "Tmp_Pdf_Marks_Files/Ch1/HDX200_Marks_n000001_ch1" + t,
                                 "Tmp_Pdf_Marks_Files/Ch2/HDX200_Marks_n000001_ch2" + t}));
    QCOMPARE(printed.size(), 0);
}

void TestPrintableEchogramWidgetContainer::destructionPrintsPendingStripsAndWaits()
{
    std::unique_ptr<PrintableEchogramWidgetContainer> container = makeContainer();
    QSignalSpy logged(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    pings(0, 10);
    pings(1, 3);
    // The spy keeps its records after the container is gone, so it can still be read below.
    container.reset();

    // Every job's files are complete when the destructor returns. Channel 1's strip of 10 pings was
    // printed (its page holds an image); channel 2's strip of 3 pings was too narrow.
    for (const QString& folder : channelFolders) {
        const QStringList files = filesIn(folder);
        QCOMPARE(files.size(), 1);
        QVERIFY2(isCompletePdf(folder + "/" + files.at(0)), qPrintable(files.at(0)));
    }
    const QByteArray first = fileContents("Tmp_Pdf_Echogram_Files/Ch1/" + filesIn("Tmp_Pdf_Echogram_Files/Ch1").at(0));
    const QByteArray second = fileContents("Tmp_Pdf_Echogram_Files/Ch2/" + filesIn("Tmp_Pdf_Echogram_Files/Ch2").at(0));
    // Looks for the PDF's image entry in the raw bytes; a strip needs at least 5 columns to be
    // printed, and channel 2 had 3.
    QVERIFY(first.contains("/Subtype /Image"));
    QVERIFY(!second.contains("/Subtype /Image"));
    // Files finished during destruction are written but not announced.
    QCOMPARE(logged.size(), 0);
}

void TestPrintableEchogramWidgetContainer::cutPrintIsNotLogged_data()
{
    QTest::addColumn<bool>("volumeFull");

    QTest::newRow("room for the print") << false;
    QTest::newRow("24 KiB volume") << true;
}

// A finished print goes on to the file logger, which copies its files to the logging device. An echogram cut
// short on a full volume is removed, said in one line, and neither announced nor copied; the marks table,
// which fits, goes on as ever.
void TestPrintableEchogramWidgetContainer::cutPrintIsNotLogged()
{
    QFETCH(bool, volumeFull);

    KeptTemporaryDir device;
    FileLogger fileLogger(true, device.path(), QString(), true, true, 0);
    std::unique_ptr<PrintableEchogramWidgetContainer> container = makeContainer();
    QSignalSpy logged(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    // The copies are made once the volume has room again.
    connect(container.get(), &PrintableEchogramWidgetContainer::fileForLogging, &fileLogger,
            [&fileLogger](const QString& path) { fileLogger.processFile(path); }, Qt::QueuedConnection);
    const QString name = "_n000001_ch1_utc2024_Mar_05-14_30_05.pdf";
    const QString echogram = "Tmp_Pdf_Echogram_Files/Ch1/HDX200_Echogram" + name;
    const QString marks = "Tmp_Pdf_Marks_Files/Ch1/HDX200_Marks" + name;

    MessageLines lines("");
    {
        // The limit lasts only for this block, so the print meets the full volume and the later
        // copying does not.
        std::unique_ptr<FileSizeLimit> volume;
        if (volumeFull) {
            volume = std::make_unique<FileSizeLimit>(24576);
            QVERIFY(volume->isActive());
        } else {
            // Announced only when there is room: a cut echogram emits no signal, and the missing
            // line would fail the test.
            QTest::ignoreMessage(QtDebugMsg, emitLine);
        }
        // Channel 1 fills its first page; the job ends and writes its files.
        pings(0, printPageHeight() - 120);
        // Waits for the marks file because it is announced in both rows, and after the echogram
        // when there is one.
        QTRY_VERIFY_WITH_TIMEOUT(logged.contains(QVariantList{marks}), eventualWaitMs);
    }
    // Runs the queued processFile() calls, which must wait until the size limit is lifted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const QStringList announced = volumeFull ? QStringList{marks} : QStringList{echogram, marks};
    QStringList copied;
    QStringList copyLines;
    for (const QString& path : announced) {
        const QString fileName = QFileInfo(path).fileName();
        copied << fileName;
        copyLines << "***OK: File logged! Source path: " + path + "    Destination path: " + device.path() + "/"
                + fileName;
    }
    QCOMPARE(QList<QVariantList>(logged), (volumeFull ? QList<QVariantList>{{marks}}
                                                      : QList<QVariantList>{{echogram}, {marks}}));
    // Keeps only the copy and cut-short lines out of everything logged; the cut is reported before
    // the marks file is copied.
    QCOMPARE(lines.lines.filter(QRegularExpression("^(\\*\\*\\*OK|Print file)")),
             (volumeFull ? QStringList{"Print file cut short at 24576 bytes, removed: " + echogram} : QStringList())
                 + copyLines);
    // Works without sorting because the order of announcement, Echogram before Marks, is also the
    // order by name.
    QCOMPARE(filesIn(device.path()), copied);
    // Both sources are gone in either row: the logger removes what it has copied, and a cut
    // echogram was removed when its print failed.
    QVERIFY(!QFile::exists(echogram));
    QVERIFY(!QFile::exists(marks));
}

QTEST_MAIN(TestPrintableEchogramWidgetContainer)
#include "tst_printableechogramwidgetcontainer.moc"
