#include <QtTest>

#include <QDeadlineTimer>
#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>

#include <functional>
#include <memory>

#include "../core/PlatformRecorders.h"
#include "../logging/LoggingFixtures.h"
#include "FileSizeLimit.h"
#include "FilesBelow.h"
#include "KeptTemporaryDir.h"
#include "MessageLines.h"
#include "PrintFixture.h"
#include "RecordingPageDevice.h"
#include "core/ApplicationRestart.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"
#include "core/ProgramEnding.h"
#include "data/ESHistorySetup.h"
#include "echogram/PrintableEchogramWidgetContainer.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/PdfFileLogger.h"

using namespace PrintFixture;

namespace {

const QString utc = "_utc2024_Mar_05-14_30_05.pdf";

QStringList pathsOf(const QSignalSpy& spy)
{
    QStringList paths;
    for (const QList<QVariant>& arguments : spy)
        paths << arguments.at(0).toString();
    return paths;
}

} // namespace

// The program's ending (a quit or a restart) while the channels' print jobs run: every whole file reaches the
// log folder of this run once, before the PDF logger goes; a file cut short or never written does not; and the
// wait for the jobs ends at its deadline.
class TestPrintableEchogramWidgetEnding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyWholeFileOfTheEndingIsLoggedOnce_data();
    void everyWholeFileOfTheEndingIsLoggedOnce();
    void fileCutShortAtTheEndingIsNotLogged();
    void printFoldersUnwritableAtTheEnding_data();
    void printFoldersUnwritableAtTheEnding();
    void waitForTheJobsEndsAtItsDeadline();

private:
    // The PDF logger of this run on a device of its own, fed by the printing container as the program wires it.
    void buildLogging();
    QString logFolder() const { return controller->getCurrentLogPath(); }

    std::unique_ptr<KeptTemporaryDir> root;
    std::unique_ptr<KeptTemporaryDir> device;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<ESHistorySetup> history;
    std::unique_ptr<ESLoggingDeviceController> controller;
    std::unique_ptr<PdfFileLogger> logger;
    std::unique_ptr<PrintableEchogramWidgetContainer> container;
};

void TestPrintableEchogramWidgetEnding::initTestCase()
{
    setUp();
}

void TestPrintableEchogramWidgetEnding::init()
{
    removeFolders();
}

void TestPrintableEchogramWidgetEnding::cleanup()
{
    container.reset();
    logger.reset();
    controller.reset();
    history.reset();
    storage.reset();
    PlatformLayer::setRootFolder("/");
    root.reset();
    device.reset();
}

void TestPrintableEchogramWidgetEnding::buildLogging()
{
    root.reset(new KeptTemporaryDir);
    device.reset(new KeptTemporaryDir);
    PlatformLayer::setRootFolder(root->path());
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(device->path());
    history.reset(new ESHistorySetup(nullptr, QStringLiteral("HistorySetup")));
    history->setEchogramPdfLogging(3);
    history->setMarksPdfLogging(3);
    controller.reset(new ESLoggingDeviceController(storage.get(), Internal, Loop, nullptr,
                                                   new FakeStorageVolume(device->path(), 1000000000)));
    logger.reset(new PdfFileLogger(controller.get(), history.get()));
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    QVERIFY(published.wait(5000));
    container = std::make_unique<PrintableEchogramWidgetContainer>();
    connect(container.get(), &PrintableEchogramWidgetContainer::fileForLogging, logger.get(), &PdfFileLogger::logFile);
}

void TestPrintableEchogramWidgetEnding::everyWholeFileOfTheEndingIsLoggedOnce_data()
{
    QTest::addColumn<bool>("restart");

    QTest::newRow("quit") << false;
    QTest::newRow("restart") << true;
}

// Channel 1 has filled its first page, whose job may still be writing, and runs its second job; channel 2 runs
// its first. Nothing of the event loop runs between the pings and the ending.
void TestPrintableEchogramWidgetEnding::everyWholeFileOfTheEndingIsLoggedOnce()
{
    QFETCH(bool, restart);
    buildLogging();
    QSignalSpy handedOn(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    pings(0, printPageHeight() - 120 + 10);
    pings(1, 10);

    QStringList logged;
    if (restart) {
        StartWatcher runner;
        ExitRecorder exits;
        // What the new instance would find.
        runner.atStart = [&] { logged = filesBelow(logFolder()); };
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Restart command: "));
        restartApplicationWithNewSystemType("eth0");
        QCOMPARE(runner.commands.size(), 1);
        QCOMPARE(exits.recorded(), QList<int>{0});
    } else {
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        logged = filesBelow(logFolder());
    }

    QStringList expected;
    for (const QString job : {"n000001_ch1", "n000002_ch1", "n000001_ch2"}) {
        const QString channel = job.right(1);
        expected << "HDX_Echogram_Files/Ch" + channel + "/HDX200_Echogram_" + job + utc
                 << "HDX_Marks_Files/Ch" + channel + "/HDX200_Marks_" + job + utc;
    }
    expected.sort();
    QCOMPARE(logged, expected);
    for (const QString& file : qAsConst(logged))
        QVERIFY2(isCompletePdf(logFolder() + "/" + file), qPrintable(file));
    QStringList announced = pathsOf(handedOn);
    announced.sort();
    QCOMPARE(announced.size(), 6);
    QCOMPARE(announced.removeDuplicates(), 0);

    // Neither the event loop nor the destruction hands a file on again.
    QCoreApplication::processEvents();
    container.reset();
    QCOMPARE(handedOn.size(), 6);
    QCOMPARE(filesBelow(logFolder()), expected);
}

// The echogram of the running job is cut short by a full volume and removed; its marks table, which fits, goes
// on.
void TestPrintableEchogramWidgetEnding::fileCutShortAtTheEndingIsNotLogged()
{
    buildLogging();
    QSignalSpy handedOn(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    pings(0, 600);
    const QString echogram = "Tmp_Pdf_Echogram_Files/Ch1/HDX200_Echogram_n000001_ch1" + utc;
    MessageLines cut("Print file cut short");
    {
        FileSizeLimit volume(24576);
        QVERIFY(volume.isActive());
        ProgramEnding::writeHeldBack();
    }

    QCOMPARE(cut.lines, QStringList{"Print file cut short at 24576 bytes, removed: " + echogram});
    QVERIFY(!pathsOf(handedOn).contains(echogram));
    QVERIFY(pathsOf(handedOn).contains("Tmp_Pdf_Marks_Files/Ch1/HDX200_Marks_n000001_ch1" + utc));
    const QStringList logged = filesBelow(logFolder());
    QVERIFY(!logged.contains("HDX_Echogram_Files/Ch1/HDX200_Echogram_n000001_ch1" + utc));
    QVERIFY(logged.contains("HDX_Marks_Files/Ch1/HDX200_Marks_n000001_ch1" + utc));
}

void TestPrintableEchogramWidgetEnding::printFoldersUnwritableAtTheEnding_data()
{
    QTest::addColumn<QStringList>("unwritable"); // print folders whose name a file has taken

    QTest::newRow("all print folders") << QStringList{"Tmp_Pdf_Echogram_Files", "Tmp_Pdf_Marks_Files"};
    QTest::newRow("the echogram folders") << QStringList{"Tmp_Pdf_Echogram_Files"};
}

// The channel folders of the running jobs cannot take files when the program ends (a file in each one's place:
// the same for every user, root too). Each print lost is named in one line with its reason, and neither handed
// on nor offered to the PDF logger; the prints of the folders that can take them go on as ever.
void TestPrintableEchogramWidgetEnding::printFoldersUnwritableAtTheEnding()
{
    QFETCH(QStringList, unwritable);
    buildLogging();
    QSignalSpy handedOn(container.get(), &PrintableEchogramWidgetContainer::fileForLogging);
    pings(0, 600);
    pings(1, 10);
    QStringList lost;
    QStringList expectedAnnounced;
    QStringList expectedLogged;
    for (const QString folder : {"Tmp_Pdf_Echogram_Files", "Tmp_Pdf_Marks_Files"}) {
        for (const QString channel : {"1", "2"}) {
            const QString kind = folder == "Tmp_Pdf_Echogram_Files" ? "Echogram" : "Marks";
            const QString file = "HDX200_" + kind + "_n000001_ch" + channel + utc;
            const QString channelFolder = folder + "/Ch" + channel;
            if (!unwritable.contains(folder)) {
                expectedAnnounced << channelFolder + "/" + file;
                expectedLogged << "HDX_" + kind + "_Files/Ch" + channel + "/" + file;
                continue;
            }
            lost << channelFolder + "/" + file;
            QVERIFY(QDir(channelFolder).removeRecursively());
            QFile blocker(channelFolder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
    }
    MessageLines lines("");
    ProgramEnding::writeHeldBack();

    QStringList lostLines = lines.lines.filter(QRegularExpression("^Print file"));
    lostLines.sort();
    QStringList expectedLines;
    for (const QString& path : qAsConst(lost))
        expectedLines << "Print file not written, the print is lost: " + path + ": Not a directory";
    expectedLines.sort();
    QCOMPARE(lostLines, expectedLines);
    QCOMPARE(lines.lines.filter(QRegularExpression("^File not copied")), QStringList());
    QStringList announced = pathsOf(handedOn);
    announced.sort();
    expectedAnnounced.sort();
    QCOMPARE(announced, expectedAnnounced);
    expectedLogged.sort();
    QCOMPARE(filesBelow(logFolder()), expectedLogged);
}

// A job still writing at the deadline is left to the destruction, which waits for it but announces nothing.
void TestPrintableEchogramWidgetEnding::waitForTheJobsEndsAtItsDeadline()
{
    auto widget = std::make_unique<WidgetProbe>(0);
    QSignalSpy echograms(widget.get(), &PrintableEchogramWidget::echogramFileReady);
    QSignalSpy marks(widget.get(), &PrintableEchogramWidget::marksFileReady);
    // The job, too narrow for a strip, is held on its thread.
    pings(0, 3);
    QSemaphore release;
    QVERIFY(QMetaObject::invokeMethod(widget->printer, [&release] { release.tryAcquire(1, 60000); },
                                      Qt::QueuedConnection));
    widget->endPrinting();
    QCOMPARE(widget->printer, nullptr);

    QTest::ignoreMessage(QtDebugMsg, "Print jobs of channel 1 still writing at the ending, their files are not logged: 1");
    QVERIFY(!widget->waitForPrintJobs(QDeadlineTimer(200)));
    // Pings after the ending, as many as a job takes at most, start no job.
    pings(0, 3600);
    release.release();
    widget.reset();

    QCOMPARE(echograms.size(), 0);
    QCOMPARE(marks.size(), 0);
    const QString name = "_n000001_ch1" + utc;
    QVERIFY(isCompletePdf("Tmp_Pdf_Echogram_Files/Ch1/HDX200_Echogram" + name));
    QVERIFY(isCompletePdf("Tmp_Pdf_Marks_Files/Ch1/HDX200_Marks" + name));
    QCOMPARE(QDir("Tmp_Pdf_Echogram_Files/Ch1").entryList(QDir::Files).size(), 1);
}

QTEST_MAIN(TestPrintableEchogramWidgetEnding)
#include "tst_printableechogramwidgetending.moc"
