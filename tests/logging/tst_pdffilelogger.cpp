/*
 * Runs the PDF logger on real files: sources below the working folder, copies below the log folder
 * of a temporary device. init() builds storage, history setup, controller and logger, and waits
 * until the controller has published its device information, from which the logger learns where to
 * copy. The tests then hand a path to logFile() and check the copy at once, but the removal of the
 * source only after processEvents(), because that is left to the event loop. Failures are provoked
 * with a plain file in place of a channel folder, or by emitting the controller's signal by hand.
 */
#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <memory>

#include "KeptTemporaryDir.h"
#include "RecordedFileSteps.h"
#include "LoggingFixtures.h"
#include "core/ESStorageDeviceController.h"
#include "core/PlatformLayer.h"
#include "data/ESHistorySetup.h"
#include "logging/ESLoggingDeviceController.h"
#include "logging/FileLogger.h"
#include "logging/PdfFileLogger.h"

using namespace LoggingFiles;

// Rendered PDFs filed in the current log folder by kind and channel as the history setup asks, and removed.
class TestPdfFileLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filedByKindAndChannel_data();
    void filedByKindAndChannel();
    void sameNameKeepsBothCopies();
    void copyIsOnTheDiskBeforeItIsSaidDone();
    void failedCopyKeepsTheSource();
    void failedCopiesKeepOnlyTheNewest();
    void noLoggingSpace_data();
    void noLoggingSpace();
    void takesTheSignalOfTheRenderer();
    void renderedEchogramArrivesWhole();

private:
    QString source(const QString& relative, const QByteArray& content = "%PDF-1.4 test\n");
    QString logFolder() const { return controller->getCurrentLogPath(); }

    std::unique_ptr<KeptTemporaryDir> root;
    std::unique_ptr<KeptTemporaryDir> dir;
    std::unique_ptr<ESStorageDeviceController> storage;
    std::unique_ptr<ESHistorySetup> history;
    std::unique_ptr<ESLoggingDeviceController> controller;
    std::unique_ptr<PdfFileLogger> logger;
    const FixedClock clock{QDateTime(QDate(2016, 3, 7), QTime(14, 5, 9), Qt::UTC)};
};

// The renderer's signal, as the wiring names it.
class PdfSource : public QObject
{
    Q_OBJECT
signals:
    // The parameter type is part of the signature that the string-based connect looks up, so it
    // has to stay a plain QString.
    void fileForLogging(QString file_path);
};

void TestPdfFileLogger::init()
{
    // Two separate folders: one becomes the root of the platform layer, the other is the storage
    // device.
    root.reset(new KeptTemporaryDir);
    dir.reset(new KeptTemporaryDir);
    PlatformLayer::setRootFolder(root->path());
    storage.reset(new ESStorageDeviceController);
    storage->setDevicePath(dir->path());
    history.reset(new ESHistorySetup(nullptr, QStringLiteral("HistorySetup")));
    // The settings are 0 for none, 1 for channel 1, 2 for channel 2 and 3 for both, so a test that
    // changes nothing gets copies of both channels.
    history->setEchogramPdfLogging(3);
    history->setMarksPdfLogging(3);
    controller.reset(new ESLoggingDeviceController(storage.get(), Internal, Loop, nullptr,
                                                   new FakeStorageVolume(dir->path(), 1000000000)));
    logger.reset(new PdfFileLogger(controller.get(), history.get()));
    // The logger already exists here, so it hears the signal too. wait() succeeds only if the
    // signal comes while it runs the event loop; without it a test could start before the log
    // folder is known.
    QSignalSpy published(controller.get(), &ESLoggingDeviceController::deviceInfoChanged);
    QVERIFY(published.wait(5000));
}

void TestPdfFileLogger::cleanup()
{
    // Torn down from the user to the used: the logger holds pointers to the controller and the
    // history setup, and the controller one to the storage.
    logger.reset();
    controller.reset();
    history.reset();
    storage.reset();
    // The root folder is a static setting that outlives the test, so it is put back before its
    // temporary folder goes.
    PlatformLayer::setRootFolder("/");
    // Sources that a test left behind, such as those of failed copies, must not be there when the
    // next one starts.
    QDir(QDir::currentPath() + "/Tmp_Pdf_Echogram_Files").removeRecursively();
    QDir(QDir::currentPath() + "/Tmp_Pdf_Marks_Files").removeRecursively();
    QDir(QDir::currentPath() + "/Tmp_Pdf_Other").removeRecursively();
    root.reset();
    dir.reset();
}

// The renderer passes paths relative to the working folder, whose own name is not read.
QString TestPdfFileLogger::source(const QString& relative, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(relative).path());
    write(relative, content);
    return relative;
}

void TestPdfFileLogger::filedByKindAndChannel_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("echogramSetting");
    QTest::addColumn<int>("marksSetting");
    QTest::addColumn<QString>("copy");   // below the log folder; empty: not copied
    QTest::addColumn<QString>("folder"); // made below the log folder
    QTest::addColumn<QString>("note");   // debug line before the decision

    // Setting 1 admits channel 1 only, so the channel 2 file is not copied, yet its folder is
    // made. The marks setting of 3 shows that it has no say over an echogram.
    QTest::newRow("channel 2 echogram, Channel_1") << "Tmp_Pdf_Echogram_Files/xyz_ch2.pdf" << 1 << 3 << ""
                                                   << "/HDX_Echogram_Files/Ch2" << "";
    QTest::newRow("channel 2 echogram, Channel_2") << "Tmp_Pdf_Echogram_Files/xyz_ch2.pdf" << 2 << 0
                                                   << "/HDX_Echogram_Files/Ch2/xyz_ch2.pdf"
                                                   << "/HDX_Echogram_Files/Ch2" << "";
    QTest::newRow("channel 2 echogram, Both_Ch") << "Tmp_Pdf_Echogram_Files/xyz_ch2.pdf" << 3 << 0
                                                 << "/HDX_Echogram_Files/Ch2/xyz_ch2.pdf"
                                                 << "/HDX_Echogram_Files/Ch2" << "";
    QTest::newRow("channel 1 echogram, None") << "Tmp_Pdf_Echogram_Files/xyz_ch1.pdf" << 0 << 3 << ""
                                              << "/HDX_Echogram_Files/Ch1" << "";
    // The kind and the channel are found in capitals as well, and the copy keeps the spelling of
    // its source.
    QTest::newRow("ECHO in capitals") << "Tmp_Pdf_Echogram_Files/ECHOGRAM_CH1.PDF" << 1 << 0
                                      << "/HDX_Echogram_Files/Ch1/ECHOGRAM_CH1.PDF" << "/HDX_Echogram_Files/Ch1"
                                      << "";
    // The name holds both words and the marks setting is 0, so a copy can only come from the
    // echogram rule.
    QTest::newRow("echo and mark is an echogram") << "Tmp_Pdf_Marks_Files/echo_marks_ch1.pdf" << 1 << 0
                                                  << "/HDX_Echogram_Files/Ch1/echo_marks_ch1.pdf"
                                                  << "/HDX_Echogram_Files/Ch1" << "";
    // The name has ch2 first, so it is not the order in the name that decides.
    QTest::newRow("ch1 and ch2 is channel 1") << "Tmp_Pdf_Marks_Files/marks_ch2_ch1.pdf" << 0 << 1
                                              << "/HDX_Marks_Files/Ch1/marks_ch2_ch1.pdf" << "/HDX_Marks_Files/Ch1"
                                              << "";
    QTest::newRow("marks of channel 2, Channel_1") << "Tmp_Pdf_Marks_Files/marks_ch2.pdf" << 3 << 1 << ""
                                                   << "/HDX_Marks_Files/Ch2" << "";
    // Without a channel even setting 3 gives no copy, and the folder made stops at the kind.
    QTest::newRow("marks without channel") << "Tmp_Pdf_Marks_Files/marks.pdf" << 3 << 3 << ""
                                           << "/HDX_Marks_Files" << "PdfFileLogger::logFile(): Unknown Channel!";
    // Without a kind the channel folder lands directly below the log folder.
    QTest::newRow("unknown kind") << "Tmp_Pdf_Other/list_ch1.pdf" << 3 << 3 << "" << "/Ch1"
                                  << "PdfFileLogger::logFile(): Unknown File!";
}

void TestPdfFileLogger::filedByKindAndChannel()
{
    QFETCH(QString, file);
    QFETCH(int, echogramSetting);
    QFETCH(int, marksSetting);
    QFETCH(QString, copy);
    QFETCH(QString, folder);
    QFETCH(QString, note);
    history->setEchogramPdfLogging(echogramSetting);
    history->setMarksPdfLogging(marksSetting);
    const QString path = source(file);
    if (!note.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(note));
    // The path and the word true or false follow each other without a space, and the word tells
    // whether a copy is asked for.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("LOG FILE (from CU app): " + path + (copy.isEmpty() ? "false" : "true")));
    if (!copy.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable("***OK: File logged! Source path: " + path
                                                    + "    Destination path: " + logFolder() + copy));
    logger->logFile(path);

    QVERIFY(QFileInfo(logFolder() + folder).isDir());
    // The mask keeps the owner, group and other bits and drops the user bits (0x0700), which Qt
    // reports for the current user.
    QCOMPARE(QFile::permissions(logFolder() + folder) & 0x7077, QFileDevice::Permissions(0x7075)); // rwxrwxr-x
    if (!copy.isEmpty())
        QCOMPARE(read(logFolder() + copy), QByteArray("%PDF-1.4 test\n"));
    // Searches the whole log folder, so a file put anywhere in it fails a row that expects no
    // copy.
    QDirIterator files(logFolder(), QDir::Files, QDirIterator::Subdirectories);
    QCOMPARE(files.hasNext(), !copy.isEmpty());

    // The source goes at the next pass of the event loop, copied or not.
    QVERIFY(QFile::exists(path));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Deleted after processFile: " + path));
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(path));
}

// A copy to the device goes beside under a name of its own, is synced, takes its name (never over another
// file) and is synced under it, with its folder, before its line says it is logged: a device pulled or a loss
// of power after that line finds it whole.
void TestPdfFileLogger::copyIsOnTheDiskBeforeItIsSaidDone()
{
    const QString path = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf");
    QStringList stepsWhenSaid;
    // The expected steps below name their files relative to the log folder given here.
    RecordedFileSteps recorded(false, logFolder());
    QtMessageHandler previous = nullptr;
    // A message handler is a plain function pointer, so the lambda cannot capture; it reaches the
    // locals through these statics.
    static RecordedFileSteps* watched = nullptr;
    static QStringList* said = nullptr;
    watched = &recorded;
    said = &stepsWhenSaid;
    previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        // Takes the steps as they stand at the moment the line is printed, so a sync that came
        // later would be missing from the list.
        if (text.startsWith("***OK: File logged!"))
            *said = watched->steps();
    });
    logger->logFile(path);
    // Put back before the first check: the handler swallows the other messages, and its statics
    // point to locals of this function.
    qInstallMessageHandler(previous);

    const QString copy = "HDX_Echogram_Files/Ch2/xyz_ch2.pdf";
    // The trailing ~ marks the temporary name. The data is synced under it before the move, so the
    // final name does not stand for a half-written file.
    const QStringList steps = {"make " + copy + "~", "write " + copy + "~", "sync " + copy + "~",
                               "move " + copy + "~ " + copy, "sync " + copy, "sync folder HDX_Echogram_Files/Ch2"};
    QVERIFY(stepsWhenSaid.size() >= steps.size());
    // Only the last six steps are compared; whatever was recorded before them, such as the making
    // of folders, does not matter.
    QCOMPARE(stepsWhenSaid.mid(stepsWhenSaid.size() - steps.size()), steps);
    QCOMPARE(read(logFolder() + "/" + copy), QByteArray("%PDF-1.4 test\n"));
    QCoreApplication::processEvents();
}

void TestPdfFileLogger::sameNameKeepsBothCopies()
{
    const QString first = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf", "first");
    logger->logFile(first);
    // Lets the removal of the first source happen before a new file is written at the same path.
    QCoreApplication::processEvents();
    const QString second = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf", "second");
    // The number goes between the name and its extension: xyz_ch2.pdf is taken, so the second copy
    // becomes xyz_ch2_1.pdf and the third xyz_ch2_2.pdf.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("***OK: File logged! Source path: " + second + "    Destination path: "
                                                + logFolder() + "/HDX_Echogram_Files/Ch2/xyz_ch2_1.pdf"));
    logger->logFile(second);
    QCoreApplication::processEvents();
    const QString third = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf", "third");
    logger->logFile(third);
    QCoreApplication::processEvents();
    const QString ch2 = logFolder() + "/HDX_Echogram_Files/Ch2/";
    QCOMPARE(read(ch2 + "xyz_ch2.pdf"), QByteArray("first"));
    QCOMPARE(read(ch2 + "xyz_ch2_1.pdf"), QByteArray("second"));
    QCOMPARE(read(ch2 + "xyz_ch2_2.pdf"), QByteArray("third"));
    QVERIFY(!QFile::exists(third));
}

void TestPdfFileLogger::failedCopyKeepsTheSource()
{
    // A plain file where the channel folder belongs: the folder cannot be made, for root neither.
    QVERIFY(QDir().mkpath(logFolder() + "/HDX_Echogram_Files"));
    QVERIFY(write(logFolder() + "/HDX_Echogram_Files/Ch2", "in the way"));
    const QString path = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf");
    const QString destination = logFolder() + "/HDX_Echogram_Files/Ch2/xyz_ch2.pdf";
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("File not logged! Source path: " + path + "    Destination path: " + destination));
    // The reason at the end comes from the system, so any text is accepted there.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^File not copied, the source is kept: " + QRegularExpression::escape(path)
                                            + " to " + QRegularExpression::escape(destination) + ": .+"));
    logger->logFile(path);
    QCoreApplication::processEvents();
    // Checked after the pass of the event loop in which the source of a successful copy is
    // removed.
    QVERIFY(QFile::exists(path));
    QCOMPARE(read(logFolder() + "/HDX_Echogram_Files/Ch2"), QByteArray("in the way"));
}

// A device that fails every copy (a stick gone read-only that still reports room): the sources would pile up
// on internal storage until the next start, so the oldest kept one goes once more are kept. A source that
// fails again is kept once.
void TestPdfFileLogger::failedCopiesKeepOnlyTheNewest()
{
    QVERIFY(QDir().mkpath(logFolder() + "/HDX_Echogram_Files"));
    QVERIFY(write(logFolder() + "/HDX_Echogram_Files/Ch2", "in the way"));
    const int kept = FileLogger::keptSourcesAtMost;
    QStringList paths;
    // Two files more than are kept. Files 0 to kept - 1 only fill the list; file number kept
    // pushes out file 0, and the one after it file 1.
    for (int i = 0; i < kept + 2; ++i) {
        paths << source(QString("Tmp_Pdf_Echogram_Files/print%1_ch2.pdf").arg(i));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^File not copied, the source is kept: "
                                                              + QRegularExpression::escape(paths.last())));
        if (i >= kept) {
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QString("Source not copied removed, the newest %1 are kept: %2")
                                                            .arg(kept)
                                                            .arg(paths.at(i - kept))));
        }
        logger->logFile(paths.last());
        QCoreApplication::processEvents();
    }
    // The newest source fails a second time. Counted as one more it would push out file 2, which
    // the loop below expects to find.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^File not copied, the source is kept: "
                                                          + QRegularExpression::escape(paths.last())));
    logger->logFile(paths.last());
    QCoreApplication::processEvents();
    for (int i = 0; i < paths.size(); ++i)
        QVERIFY2(QFile::exists(paths.at(i)) == (i >= 2), qPrintable(paths.at(i)));
}

void TestPdfFileLogger::noLoggingSpace_data()
{
    // The source is of channel 2, so setting 3 asks for a copy and setting 1 does not. Only the
    // first is expected to warn about the missing room.
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("warned");
    QTest::newRow("copy asked for") << 3 << true;
    QTest::newRow("no copy asked for") << 1 << false;
}

void TestPdfFileLogger::noLoggingSpace()
{
    QFETCH(int, setting);
    QFETCH(bool, warned);
    history->setEchogramPdfLogging(setting);
    KeptTemporaryDir full;
    // Emitted by hand in place of the controller: the first argument reports that there is no
    // room, and the path names a log folder that does not exist yet.
    emit controller->deviceInfoChanged(false, true, full.path() + "/Logs/Log_n00001");
    const QString path = source("Tmp_Pdf_Echogram_Files/xyz_ch2.pdf");
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, qPrintable("File not copied, the logging device has no room for it: " + path));
    logger->logFile(path);
    QCoreApplication::processEvents();
    // Unlike after a failed copy, the source is not kept here, whether or not a copy was asked
    // for.
    QVERIFY(!QFile::exists(path));
    // No folder is made on a device without room.
    QVERIFY(!QFileInfo::exists(full.path() + "/Logs"));
}

void TestPdfFileLogger::takesTheSignalOfTheRenderer()
{
    // SLOT() is resolved by name at run time, so a renamed or retyped slot would still compile;
    // indexOfSlot() gives -1 for it.
    QVERIFY(PdfFileLogger::staticMetaObject.indexOfSlot("logFile(QString)") >= 0);
    PdfSource renderer;
    QVERIFY(QObject::connect(&renderer, SIGNAL(fileForLogging(QString)), logger.get(), SLOT(logFile(QString))));
    const QString path = source("Tmp_Pdf_Marks_Files/marks_ch2.pdf");
    emit renderer.fileForLogging(path);
    // Both objects live in this thread, so the slot runs inside the emit and the copy can be read
    // straight after it.
    QCOMPARE(read(logFolder() + "/HDX_Marks_Files/Ch2/marks_ch2.pdf"), QByteArray("%PDF-1.4 test\n"));
}

void TestPdfFileLogger::renderedEchogramArrivesWhole()
{
    // The check needs this outside program, and the test fails rather than skips when it is not
    // installed.
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    QVERIFY2(!pdftoppm.isEmpty(), "pdftoppm (poppler-utils) is needed");
    // An echogram page: bands of echo colours over a dark background, the bottom line in red.
    QImage echogram(400, 200, QImage::Format_RGB32);
    echogram.fill(QColor(0, 0, 60));
    for (int x = 0; x < echogram.width(); ++x) {
        // The bottom moves down one pixel every 20 columns and starts again after 200: column 45
        // gives 120 + 2 = 122, column 200 gives 120 again.
        const int bottom = 120 + (x / 20) % 10;
        for (int y = bottom; y < echogram.height(); ++y)
            echogram.setPixelColor(x, y, QColor::fromHsv((y * 3) % 300, 255, 255));
        // Comes after the column is filled, because the fill starts at the bottom row and would
        // paint over the red.
        echogram.setPixelColor(x, bottom, Qt::red);
    }
    // An empty file, made for its folder and path; the PDF writer then fills it.
    const QString path = source("Tmp_Pdf_Echogram_Files/Echogram_ch1.pdf", QByteArray());
    {
        // The block ends the painter first and then the writer, so the PDF is complete before it
        // is read.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        // Half as high as wide, like the 400 by 200 image, so the echogram is not distorted.
        painter.drawImage(QRect(0, 0, writer.width(), writer.width() / 2), echogram);
    }
    const QByteArray rendered = read(path);
    QVERIFY(rendered.startsWith("%PDF"));
    logger->logFile(path);
    QCoreApplication::processEvents();
    const QString copy = logFolder() + "/HDX_Echogram_Files/Ch1/Echogram_ch1.pdf";
    // Compared byte for byte with what was read before logging, since the source is gone by now.
    QCOMPARE(read(copy), rendered);

    // Left in the working folder for a look.
    const QString png = QDir::currentPath() + "/logged_echogram";
    // With -singlefile the program adds only .png to the name, no page number. At 40 dots per inch
    // an A4 page is about 331 by 468 pixels, well above the 100 asked for below.
    QCOMPARE(QProcess::execute(pdftoppm, {"-png", "-r", "40", "-singlefile", copy, png}), 0);
    QImage page(png + ".png");
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > 100 && page.height() > 100);
    // The echogram is on the page: its dark background at the top left and the red bottom line below.
    const QColor background = page.pixelColor(page.width() / 10, page.height() / 20);
    // White paper has equal red and blue and fails this, while the background drawn with red 0 and
    // blue 60 passes with room for changes in rendering.
    QVERIFY2(background.blue() > background.red() + 20, qPrintable(background.name()));
}

QTEST_MAIN(TestPdfFileLogger)
#include "tst_pdffilelogger.moc"
