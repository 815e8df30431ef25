#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <malloc.h>
#include <new>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "KeptTemporaryDir.h"
#include "MessageLines.h"
#include "RecordingPageDevice.h"
#include "core/FreedMemoryReturn.h"
#include "echogram/Printer.h"

namespace {
std::atomic<int> trimCalls{0};
}

// Every call of the C library's trim in this process passes here on its way to the C library.
extern "C" int malloc_trim(size_t pad) __THROW
{
    ++trimCalls;
    using Trim = int (*)(size_t);
    static const Trim next = reinterpret_cast<Trim>(dlsym(RTLD_NEXT, "malloc_trim"));
    return next ? next(pad) : 0;
}

// The print job: how strips fill a page, how the page is laid out, the marks table and the two files.
class TestPrinter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void appendImage_data();
    void appendImage();
    void pageCompletes();
    void deletingWritesBothFiles_data();
    void deletingWritesBothFiles();
    void stripThatDoesNotFitStartsNewPage();
    void timeAxisTicksAndLabels();
    void longGroupHasNoTimeAxis_data();
    void longGroupHasNoTimeAxis();
    void rangeWithoutDepthTable();
    void marksRowColours_data();
    void marksRowColours();
    void marksTableWithoutMarks();
    void jobDeletedOnGuiThreadLeavesItsEventLoop();
    void jobsEndingAtOnceTrimOnlyTheCLibraryAllocator();
    void markFloodKeepsTheNewestMarks();
    void cutFilesAreRemoved_data();
    void cutFilesAreRemoved();
    void filesThatCannotBeMadeAreLost_data();
    void filesThatCannotBeMadeAreLost();
    void fileThatRunsOutOfMemoryIsAbandoned_data();
    void fileThatRunsOutOfMemoryIsAbandoned();
};

namespace {

class PrinterProbe : public Printer
{
public:
    using Printer::Printer;
    using Printer::beforeDrawingStep;
    using Printer::composeEchogram;
    using Printer::composeMarks;
    using Printer::gaps;
    using Printer::images;
    using Printer::marks;
    using Printer::scaleFactors;
    using Printer::usedLength;

    // The pages laid out on a recording device instead of the file.
    void recordEchogram(RecordingPageDevice& device)
    {
        QPainter painter(&device);
        composeEchogram(painter, device);
    }
    void recordMarks(RecordingPageDevice& device)
    {
        QPainter painter(&device);
        composeMarks(painter, device);
    }
};

QDateTime at(const QString& time)
{
    return QDateTime(QDate(2024, 3, 5), QTime::fromString(time, QStringLiteral("hh:mm:ss")), Qt::UTC);
}

// A strip of the given width, grey all over, standing at the right edge of the 600 x 500 canvas.
ImageData strip(int width, int range, const QString& start = QStringLiteral("10:00:00"),
                const QString& end = QStringLiteral("10:05:00"), bool continues = false)
{
    ImageData data;
    QPainter painter(&data.stripPicture);
    painter.fillRect(QRect(600 - width, 0, width, 500), Qt::gray);
    painter.end();
    data.stripPicture.setBoundingRect(QRect(600 - width, 0, width, 500));
    data.statusPicture.setBoundingRect(QRect(600 - width, 0, width, 500));
    data.startTime = at(start);
    data.endTime = at(end);
    data.range = range;
    data.unitText = QStringLiteral("m");
    data.rangeContinues = continues;
    return data;
}

// A job on a low-priority thread of its own, fed and deleted as the printable echogram does it.
struct JobOnThread
{
    explicit JobOnThread(const QString& folder)
        : echogramPath(folder + QStringLiteral("/echogram.pdf"))
        , marksPath(folder + QStringLiteral("/marks.pdf"))
        , job(new PrinterProbe(0, echogramPath, marksPath, 100, &mutex))
    {
        job->moveToThread(&thread);
        QObject::connect(job, &QObject::destroyed, job, [this] {
            sizesAtDestroyed = {QFileInfo(echogramPath).size(), QFileInfo(marksPath).size()};
        }, Qt::DirectConnection);
        thread.start(QThread::LowPriority);
    }
    ~JobOnThread()
    {
        if (!thread.isFinished())
            finish();
    }
    void append(const ImageData& data)
    {
        QMetaObject::invokeMethod(job, "appendImage", Qt::BlockingQueuedConnection, Q_ARG(ImageData, data));
    }
    void appendMark(const QString& text)
    {
        QMetaObject::invokeMethod(job, "appendMark", Qt::QueuedConnection,
                                  Q_ARG(MarkData, (MarkData{text, QStringLiteral("05 Mar 2024   10:00:00 (UTC)"),
                                                            QStringLiteral("12.5 m")})));
    }
    void finish()
    {
        QMetaObject::invokeMethod(job, "deleteLater", Qt::QueuedConnection);
        QVERIFY(thread.wait(60000));
    }
    QString echogramPath;
    QString marksPath;
    QMutex mutex;
    QThread thread;
    PrinterProbe* job;
    QList<qint64> sizesAtDestroyed;
};

int pageCount(const QByteArray& pdf)
{
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

// The page box of a PDF's pages, "/MediaBox [...]".
QByteArray mediaBox(const QByteArray& pdf)
{
    const int at = pdf.indexOf("/MediaBox");
    return at < 0 ? QByteArray() : pdf.mid(at, pdf.indexOf(']', at) + 1 - at);
}

// The page box of a page that a PDF printer made for the screen prints.
QByteArray pdfPrinterMediaBox(const QString& folder)
{
    const QString path = folder + QStringLiteral("/reference.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    painter.end();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? mediaBox(file.readAll()) : QByteArray();
}

QList<RecordedLine> linesStartingAtY(const RecordingPageDevice& device, double y)
{
    QList<RecordedLine> result;
    for (const RecordedLine& line : device.engine.lines)
        if (qFuzzyCompare(line.logical.y1(), y) && qFuzzyCompare(line.logical.x1(), line.logical.x2()))
            result << line;
    return result;
}

} // namespace

void TestPrinter::initTestCase()
{
    qRegisterMetaType<ImageData>("ImageData");
    qRegisterMetaType<MarkData>("MarkData");
    QVERIFY(printPageHeight() > 900);
}

void TestPrinter::appendImage_data()
{
    QTest::addColumn<int>("secondRange");
    QTest::addColumn<bool>("continues");
    QTest::addColumn<float>("firstScale");
    QTest::addColumn<int>("firstGap");
    QTest::addColumn<int>("used");

    QTest::newRow("range continues: the first strip is rescaled") << 100 << true << 0.5f << 0 << 200;
    QTest::newRow("new range: a gap follows the first strip") << 100 << false << 1.0f << 60 << 260;
    QTest::newRow("same range: neither") << 50 << false << 1.0f << 0 << 200;
}

void TestPrinter::appendImage()
{
    QFETCH(int, secondRange);
    QFETCH(bool, continues);
    QFETCH(float, firstScale);
    QFETCH(int, firstGap);
    QFETCH(int, used);

    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    f.append(strip(100, 50));
    f.append(strip(100, secondRange, "10:05:00", "10:08:00", continues));

    QMutexLocker locker(&f.mutex);
    QCOMPARE(f.job->scaleFactors, (QList<float>{firstScale, 1.0f}));
    QCOMPARE(f.job->gaps, (QList<int>{firstGap, 0}));
    QCOMPARE(f.job->usedLength, used);
    QCOMPARE(f.job->availableLength(), printPageHeight() - used - 120);
    QVERIFY(!f.job->isPageEmpty());
}

void TestPrinter::pageCompletes()
{
    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    const int height = printPageHeight();
    int used = 0;
    for (int i = 0; i < 20; ++i) {
        {
            QMutexLocker locker(&f.mutex);
            QCOMPARE(f.job->availableLength(), height - used - 120);
        }
        f.append(strip(150, 100));
        used += 150;
        QMutexLocker locker(&f.mutex);
        if (used >= height - 100 - 60) {
            QVERIFY(f.job->isPageEmpty());
            QCOMPARE(f.job->usedLength, 0);
            QCOMPARE(f.job->gaps.last(), 60);
            QCOMPARE(f.job->availableLength(), height - 120);
            QCOMPARE(f.job->gaps.count(60), 1);
            return;
        }
        QVERIFY(!f.job->isPageEmpty());
        QCOMPARE(f.job->usedLength, used);
    }
    QFAIL("the page never completed");
}

void TestPrinter::deletingWritesBothFiles_data()
{
    QTest::addColumn<int>("strips");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<int>("marksPages");

    QTest::newRow("strips and marks") << 2 << QStringList{"Manual Mark", "Shallow Alarm"} << 1;
    QTest::newRow("no strips: one empty page") << 0 << QStringList{"Manual Mark"} << 1;
    QTest::newRow("no marks") << 1 << QStringList() << 1;
    // A page holds some forty rows of the table.
    QStringList sixty;
    for (int i = 0; i < 60; ++i)
        sixty << QStringLiteral("Manual Mark %1").arg(i);
    QTest::newRow("marks over two pages") << 1 << sixty << 2;
}

void TestPrinter::deletingWritesBothFiles()
{
    QFETCH(int, strips);
    QFETCH(QStringList, marks);
    QFETCH(int, marksPages);

    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    for (int i = 0; i < strips; ++i)
        f.append(strip(200, 100));
    for (const QString& mark : marks)
        f.appendMark(mark);
    QVERIFY(!QFile::exists(f.echogramPath));
    f.finish();

    for (const QString& path : {f.echogramPath, f.marksPath}) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        QCOMPARE(pageCount(pdf), path == f.marksPath ? marksPages : 1);
        QVERIFY(!mediaBox(pdf).isEmpty());
        QCOMPARE(mediaBox(pdf), pdfPrinterMediaBox(dir.path()));
    }
    // The notification came after both files were complete.
    QCOMPARE(f.sizesAtDestroyed,
             (QList<qint64>{QFileInfo(f.echogramPath).size(), QFileInfo(f.marksPath).size()}));
}

void TestPrinter::stripThatDoesNotFitStartsNewPage()
{
    QVERIFY(printPageHeight() < 1260);
    KeptTemporaryDir dir;
    const QString title = QStringLiteral("HDX200 Trelvik EchoSounder, Channel 1");
    {
        JobOnThread f(dir.path());
        f.append(strip(600, 100));
        f.append(strip(600, 100, "10:10:00", "10:20:00"));

        QMutexLocker locker(&f.mutex);
        RecordingPageDevice device;
        f.job->recordEchogram(device);
        QCOMPARE(device.engine.page, 1);
        for (int page : {0, 1}) {
            QStringList texts;
            for (const RecordedText& t : device.textsOn(page))
                texts << t.text;
            QCOMPARE(texts.count(title), 1);
            QVERIFY(texts.contains(QStringLiteral("Latitude:")));
        }
    }
    QFile file(dir.filePath("echogram.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(pageCount(file.readAll()), 2);
}

void TestPrinter::timeAxisTicksAndLabels()
{
    KeptTemporaryDir dir;
    PrinterProbe job(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, nullptr);
    job.appendImage(strip(500, 100, "10:03:20", "10:20:00"));

    RecordingPageDevice device;
    job.recordEchogram(device);

    // The axis runs at 505, 500 pixels for 1000 s: a tick every 30 pixels, from 40 s after its start.
    QList<int> ticks;
    QList<int> majors;
    for (const RecordedLine& line : linesStartingAtY(device, 505)) {
        const int length = int(line.logical.y2() - line.logical.y1());
        if (length == 10)
            continue;
        ticks << int(line.logical.x1());
        if (length == 8)
            majors << int(line.logical.x1());
        else
            QCOMPARE(length, 5);
    }
    QList<int> expected;
    for (int minute = 4; minute <= 19; ++minute)
        expected << 20 + 30 * (minute - 4);
    QCOMPARE(ticks, expected);
    QCOMPARE(majors, (QList<int>{50, 200, 350}));

    QStringList labels;
    for (const RecordedText& t : device.engine.texts) {
        if (QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(t.text).hasMatch()) {
            labels << t.text;
            QVERIFY(t.logical.x() > majors.value(labels.size() - 1) - 25);
            QVERIFY(t.logical.x() < majors.value(labels.size() - 1) + 25);
        }
    }
    QCOMPARE(labels, (QStringList{"10:05", "10:10", "10:15"}));
}

void TestPrinter::longGroupHasNoTimeAxis_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("axis");

    QTest::newRow("two hours") << "12:00:00" << true;
    QTest::newRow("over two hours") << "12:00:01" << false;
}

void TestPrinter::longGroupHasNoTimeAxis()
{
    QFETCH(QString, end);
    QFETCH(bool, axis);

    KeptTemporaryDir dir;
    PrinterProbe job(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, nullptr);
    job.appendImage(strip(300, 100, "10:00:00", end));
    RecordingPageDevice device;
    job.recordEchogram(device);

    QCOMPARE(!linesStartingAtY(device, 505).isEmpty(), axis);
    // The depth scale is there in both cases: labels and the unit below them.
    const QStringList texts = device.textList();
    QVERIFY(texts.contains(QStringLiteral("m")));
    QCOMPARE(texts.mid(texts.size() - 5), (QStringList{"20", "40", "60", "80", "m"}));
}

void TestPrinter::rangeWithoutDepthTable()
{
    KeptTemporaryDir dir;
    {
        JobOnThread f(dir.path());
        f.append(strip(300, 13));
        QMutexLocker locker(&f.mutex);
        RecordingPageDevice device;
        QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
        f.job->recordEchogram(device);
        const QStringList texts = device.textList();
        QVERIFY(texts.contains(QStringLiteral("HDX200 Trelvik EchoSounder, Channel 1")));
        QVERIFY(!texts.contains(QStringLiteral("m")));
        // The job's own page: the depth scale keeps the range of the group drawn last, so the page
        // area is set with it as well.
        QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
        QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
    }
    QFile file(dir.filePath("echogram.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pageCount(pdf), 1);
}

void TestPrinter::marksRowColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    const QColor red(255, 0, 0);
    const QColor orange(255, 128, 0);
    const QColor black(0, 0, 0);
    QTest::newRow("Alarm") << "Shallow Alarm" << red;
    QTest::newRow("Alr") << "Alr Deep" << red;
    QTest::newRow("Warn") << "Warning Offset" << orange;
    QTest::newRow("Alarm wins over Warn") << "Warn Alarm" << red;
    QTest::newRow("lower case alarm") << "shallow alarm" << black;
    QTest::newRow("lower case warn") << "warning" << black;
    QTest::newRow("manual mark") << "Manual Mark" << black;
}

void TestPrinter::marksRowColours()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    KeptTemporaryDir dir;
    PrinterProbe job(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, nullptr);
    job.appendMark(MarkData{QStringLiteral("Range 50 m"), QStringLiteral("05 Mar 2024   09:59:00 (UTC)"),
                            QStringLiteral("3.0 m")});
    job.appendMark(MarkData{text, QStringLiteral("05 Mar 2024   10:00:00 (UTC)"), QStringLiteral("12.5 m")});
    RecordingPageDevice device;
    job.recordMarks(device);

    // The whole row of the mark takes its colour; the row before it stays black.
    QList<QColor> rowColours;
    for (const RecordedText& t : device.engine.texts) {
        if (t.text == text || t.text == QLatin1String("05 Mar 2024   10:00:00 (UTC)") || t.text == QLatin1String("12.5 m"))
            rowColours << t.colour;
        if (t.text == QLatin1String("Range 50 m"))
            QCOMPARE(t.colour, QColor(0, 0, 0));
    }
    QCOMPARE(rowColours.size(), 3);
    for (const QColor& c : rowColours)
        QCOMPARE(c, colour);
}

void TestPrinter::marksTableWithoutMarks()
{
    KeptTemporaryDir dir;
    PrinterProbe job(1, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, nullptr);
    RecordingPageDevice device;
    job.recordMarks(device);

    QCOMPARE(device.textList(),
             (QStringList{"HDX200 Trelvik EchoSounder, Channel 2", "Date and Time", "Depth", "Message"}));
    QCOMPARE(device.engine.page, 0);
}

void TestPrinter::jobDeletedOnGuiThreadLeavesItsEventLoop()
{
    KeptTemporaryDir dir;
    delete new Printer(0, dir.filePath("e.pdf"), dir.filePath("m.pdf"), 100, nullptr);
    QVERIFY(QFile::exists(dir.filePath("e.pdf")));

    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    QCOMPARE(loop.exec(), 7);
}

// The two channels' jobs end at once at the program's ending. Each gives the memory its files took back to
// the C library's allocator, and only where that allocator is in use: under a sanitizer it was never set up,
// and two jobs trimming it at once raced its set-up (a crash or a hang at the ending).
void TestPrinter::jobsEndingAtOnceTrimOnlyTheCLibraryAllocator()
{
    const bool cLibraryAllocator = FreedMemoryReturn::mapLargeBlocks();
    KeptTemporaryDir dir;
    QDir(dir.path()).mkpath("1");
    QDir(dir.path()).mkpath("2");
    JobOnThread first(dir.filePath("1"));
    JobOnThread second(dir.filePath("2"));
    first.append(strip(40, 50));
    second.append(strip(40, 50));
    trimCalls = 0;
    QMetaObject::invokeMethod(first.job, "deleteLater", Qt::QueuedConnection);
    QMetaObject::invokeMethod(second.job, "deleteLater", Qt::QueuedConnection);
    QVERIFY(first.thread.wait(60000));
    QVERIFY(second.thread.wait(60000));
    QCOMPARE(first.sizesAtDestroyed.size(), 2);
    QVERIFY(first.sizesAtDestroyed.at(0) > 0);
    QVERIFY(second.sizesAtDestroyed.at(0) > 0);
    QCOMPARE(trimCalls.load(), cLibraryAllocator ? 2 : 0);
}

// 100,000 marks reach a job as the printable echogram sends them: the job holds the newest 1000 in order,
// and its marks table, written when it is deleted, says how many older ones it left out.
void TestPrinter::markFloodKeepsTheNewestMarks()
{
    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    for (int i = 0; i < 100000; ++i)
        f.appendMark("Mark " + QString::number(i));
    // Delivered after every mark queued before it.
    f.append(strip(100, 50));
    {
        QMutexLocker locker(&f.mutex);
        const QList<MarkData> marks = f.job->collectedMarks();
        QCOMPARE(marks.size(), 1000);
        QCOMPARE(marks.first().text, QString("Mark 99000"));
        QCOMPARE(marks.last().text, QString("Mark 99999"));
        for (int i = 1; i < marks.size(); ++i)
            QCOMPARE(marks.at(i).text, "Mark " + QString::number(99000 + i));
    }
    QTest::ignoreMessage(QtDebugMsg, "Print job of channel 1: the 99000 oldest marks left out of the marks table, it holds the last 1000");
    f.finish();
    QFile file(f.marksPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().trimmed().endsWith("%%EOF"));
}

void TestPrinter::cutFilesAreRemoved_data()
{
    QTest::addColumn<QString>("measure"); // the file whose whole size the room is counted from; empty: none
    QTest::addColumn<qint64>("room");     // bytes a file may take: that size plus this
    QTest::addColumn<int>("cutFiles");

    // The echogram is the larger file.
    QTest::newRow("24 KiB volume") << "" << qint64(24576) << 1;
    QTest::newRow("a byte short of the echogram") << "echogram" << qint64(-1) << 1;
    QTest::newRow("room for the echogram") << "echogram" << qint64(0) << 0;
    QTest::newRow("a byte short of the marks table") << "marks" << qint64(-1) << 2;
}

// A job's files written onto a volume without room for them: each file cut short is removed, said in one
// line and reported by fileLost; a file that fits stays as written.
void TestPrinter::cutFilesAreRemoved()
{
    QFETCH(QString, measure);
    QFETCH(qint64, room);
    QFETCH(int, cutFiles);

    // Echo columns of noise, which the file cannot compress.
    QImage echo(100, 100, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < echo.height(); ++y) {
        for (int x = 0; x < echo.width(); ++x) {
            noise = noise * 1103515245u + 12345u;
            echo.setPixel(x, y, noise >> 8);
        }
    }
    ImageData echoStrip = strip(400, 100);
    echoStrip.stripPicture = QPicture();
    {
        QPainter painter(&echoStrip.stripPicture);
        painter.drawImage(QRect(200, 0, 400, 500), echo);
    }
    echoStrip.stripPicture.setBoundingRect(QRect(200, 0, 400, 500));
    const auto feed = [&echoStrip](JobOnThread& job) {
        job.append(echoStrip);
        job.append(strip(400, 100));
        job.appendMark("Manual Mark");
        job.appendMark("Shallow Alarm");
    };
    KeptTemporaryDir wholeDir;
    JobOnThread whole(wholeDir.path());
    feed(whole);
    whole.finish();
    const QMap<QString, qint64> wholeSizes{{"echogram", QFileInfo(whole.echogramPath).size()},
                                           {"marks", QFileInfo(whole.marksPath).size()}};
    const qint64 limit = measure.isEmpty() ? room : wholeSizes.value(measure) + room;

    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    QSignalSpy cut(f.job, &Printer::fileLost);
    feed(f);
    MessageLines lines("Print file");
    {
        FileSizeLimit volume{rlim_t(limit)};
        QVERIFY(volume.isActive());
        f.finish();
    }

    QStringList cutLines;
    QList<QVariantList> reported;
    for (const QString kind : {"echogram", "marks"}) {
        const QString path = kind == "echogram" ? f.echogramPath : f.marksPath;
        if (wholeSizes.value(kind) > limit) {
            QVERIFY2(!QFile::exists(path), qPrintable(path));
            cutLines << QString("Print file cut short at %1 bytes, removed: ").arg(limit) + path;
            reported << QVariantList{path};
        } else {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QVERIFY(file.readAll().endsWith("%%EOF\n"));
            QCOMPARE(file.size(), wholeSizes.value(kind));
        }
    }
    QCOMPARE(cutLines.size(), cutFiles);
    QCOMPARE(lines.lines, cutLines);
    QCOMPARE(QList<QVariantList>(cut), reported);
}

void TestPrinter::filesThatCannotBeMadeAreLost_data()
{
    QTest::addColumn<bool>("fileInItsPlace"); // the folder's name taken by a file; otherwise the folder is gone
    QTest::addColumn<QString>("error");

    QTest::newRow("folder gone") << false << "No such file or directory";
    QTest::newRow("a file in the folder's place") << true << "Not a directory";
}

// A job whose folder cannot take its files, whoever runs it: each file is named in one line with the system's
// reason and reported by fileLost, the echogram first, before the job's destroyed(); nothing is left behind.
void TestPrinter::filesThatCannotBeMadeAreLost()
{
    QFETCH(bool, fileInItsPlace);
    QFETCH(QString, error);

    KeptTemporaryDir dir;
    const QString folder = dir.path() + "/Ch1";
    if (fileInItsPlace) {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    JobOnThread f(folder);
    QStringList order;
    QObject::connect(f.job, &Printer::fileLost, f.job, [&order](const QString& path) { order << path; },
                     Qt::DirectConnection);
    QObject::connect(f.job, &QObject::destroyed, f.job, [&order] { order << "destroyed"; }, Qt::DirectConnection);
    f.append(strip(400, 100));
    f.appendMark("Manual Mark");
    MessageLines lines("Print file");
    f.finish();

    const QString prefix = "Print file not written, the print is lost: ";
    QCOMPARE(lines.lines, (QStringList{prefix + f.echogramPath + ": " + error, prefix + f.marksPath + ": " + error}));
    QCOMPARE(order, (QStringList{f.echogramPath, f.marksPath, "destroyed"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             fileInItsPlace ? QStringList{"Ch1"} : QStringList());
}

void TestPrinter::fileThatRunsOutOfMemoryIsAbandoned_data()
{
    QTest::addColumn<QString>("failing"); // the file whose making runs out of memory
    QTest::addColumn<int>("step");        // before which strip or row, counted from 0

    // Two strips of 400 pixels fill a page.
    QTest::newRow("echogram, second strip of the first page") << "echogram" << 1;
    QTest::newRow("echogram, first strip of the second page") << "echogram" << 2;
    QTest::newRow("marks table, second row") << "marks" << 1;
}

// An allocation that fails while a file's pages are drawn: the file is dropped unfinished (nothing writes its end,
// as the painter's destructor would while the exception unwinds through it), removed, named in one line and
// reported by fileLost; the job writes its other file whole and ends as any other, with no other line.
void TestPrinter::fileThatRunsOutOfMemoryIsAbandoned()
{
    QFETCH(QString, failing);
    QFETCH(int, step);

    KeptTemporaryDir dir;
    JobOnThread f(dir.path());
    const QString failingPath = failing == "echogram" ? f.echogramPath : f.marksPath;
    const QString otherPath = failing == "echogram" ? f.marksPath : f.echogramPath;
    // A second name of the file, made as the allocation fails, keeps what was written into it after the job has
    // removed it.
    const QString keptPath = dir.path() + "/kept.pdf";
    int steps = 0;
    f.job->beforeDrawingStep = [&steps, step, failingPath, keptPath](const QString& path) {
        if (path == failingPath && steps++ == step) {
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(keptPath).constData()) == 0);
            throw std::bad_alloc();
        }
    };
    QStringList order;
    QObject::connect(f.job, &Printer::fileLost, f.job, [&order](const QString& path) { order << path; },
                     Qt::DirectConnection);
    QObject::connect(f.job, &QObject::destroyed, f.job, [&order] { order << "destroyed"; }, Qt::DirectConnection);
    for (int i = 0; i < 3; ++i)
        f.append(strip(400, 100));
    f.appendMark("Manual Mark");
    f.appendMark("Shallow Alarm");
    MessageLines lines("");
    f.finish();

    QCOMPARE(steps, step + 1);
    QCOMPARE(lines.lines, QStringList{"Print file abandoned, out of memory while it was made, removed: " + failingPath});
    QCOMPARE(order, (QStringList{failingPath, "destroyed"}));
    QVERIFY(!QFile::exists(failingPath));
    // Nothing finished the PDF that was dropped.
    QFile kept(keptPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray unfinished = kept.readAll();
    QVERIFY(unfinished.startsWith("%PDF"));
    QVERIFY(!unfinished.contains("%%EOF"));
    QFile other(otherPath);
    QVERIFY(other.open(QIODevice::ReadOnly));
    const QByteArray pdf = other.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.endsWith("%%EOF\n"));
}

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
