#include <QtTest>

#include <QFile>
#include <QLocale>
#include <QPainter>

#include <ctime>

#include "HubFixture.h"
#include "RecordingPageDevice.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/MarkClass.h"
#include "echogram/MarksWidget.h"
#include "echogram/Printer.h"
#include "logging/BufferedRecorder.h"

namespace {

QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 8, 250), Qt::UTC);
}

// Arabic-Indic digits (U+0660 to U+0669) and the extended ones of Persian and Urdu (U+06F0 to U+06F9).
bool hasNonLatinDigit(const QString& text)
{
    for (const QChar c : text)
        if (c.isDigit() && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return true;
    return false;
}

class AxisPrinter : public Printer
{
public:
    using Printer::Printer;
    using Printer::drawTimeAxis;
};

} // namespace

// Under an Arabic system locale, whose digits are Arabic-Indic, every date and time the unit writes to a file, a
// print or a record sent to the junction box keeps Latin digits, and the month name stays the C locale's.
class TestLatinDigits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void communicationLogStamp();
    void markRecord();
    void printTimeAxis();
    void printedMarkTimes();
    void fillerColumnRecord();
};

void TestLatinDigits::initTestCase()
{
    // The fault shows only where Qt took the Arabic locale from the environment at the start.
    QCOMPARE(QLocale::system().language(), QLocale::Arabic);
    QCOMPARE(QLocale::system().zeroDigit(), QChar(0x0660));
    QVERIFY(hasNonLatinDigit(QTime(0, 20).toString(QStringLiteral("hh:mm"))));
    ESDataClass::instance();
    setSystemUtcClock(&fixedUtc);
    setUtcCorrectionValid(true);
}

void TestLatinDigits::cleanupTestCase()
{
    setUtcCorrectionValid(false);
    setSystemUtcClock(nullptr);
}

void TestLatinDigits::communicationLogStamp()
{
    {
        BufferedRecorder log(QStringLiteral("NMEA_1.txt"), 500);
        log.addCodedRecord(76, QStringLiteral("$SDDPT,12.3,0.5*6B"));
    }
    QFile file(QStringLiteral("NMEA_1.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("05-Mar-2024_09:07:08 (UTC) >> 76: $SDDPT,12.3,0.5*6B<<"));
}

void TestLatinDigits::markRecord()
{
    MarkClass mark;
    mark.setDepth(QStringLiteral("12.30"));
    mark.setMarkData(QStringLiteral("ManualMark"));
    const QString record = mark.serializeForSending({QStringLiteral("VD0001")});
    QVERIFY2(record.startsWith(QLatin1String("Type_Mark,Date=05-03-2024,Time=09-07-08,Depth=12.30,")),
             qPrintable(record.toUtf8().toPercentEncoding(",=-.")));
}

void TestLatinDigits::printTimeAxis()
{
    AxisPrinter job(0, QStringLiteral("e.pdf"), QStringLiteral("m.pdf"), 100, nullptr);
    RecordingPageDevice device;
    {
        QPainter painter(&device);
        job.drawTimeAxis(painter, QDateTime(QDate(2024, 3, 5), QTime(10, 3, 20), Qt::UTC),
                         QDateTime(QDate(2024, 3, 5), QTime(10, 20), Qt::UTC), QPoint(0, 505), QPoint(500, 505));
    }
    QCOMPARE(device.textList(), (QStringList{"10:05", "10:10", "10:15"}));
}

// The print's marks carry their time of day, drawn by the marks layer into the printed strip.
void TestLatinDigits::printedMarkTimes()
{
    MarksWidget marks(0, 600, QSize(600, 500), 60);
    marks.setPrintMode(true);
    marks.addLabelAtTime(0, QStringLiteral("Range=5m"), fixedUtc());
    marks.changeShownMarkType(3);
    QCOMPARE(QStringList(marks.getTimes()), QStringList{"09:07:08"});
}

// The column the hub fills in for a channel without pings goes to the history file with its time.
void TestLatinDigits::fillerColumnRecord()
{
    HubFixture f;
    for (int tick = 0; tick < 40 && f.events.filter("history").isEmpty(); ++tick)
        f.refreshTick();
    QCOMPARE(f.events.filter("history").value(0),
             QStringLiteral("history(05-03-2024,09-07-08-250,-100,-100,-100,0,0,0,0,0,0,0)"));
}

int main(int argc, char** argv)
{
    // Qt takes the system locale from the environment once, at the start: an Arabic one, with Arabic-Indic
    // digits, which the machine needs no locale files of the C library for.
    qputenv("LC_ALL", "ar_EG.UTF-8");
    qputenv("TZ", "UTC");
    tzset();
    QApplication app(argc, argv);
    TestLatinDigits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_latindigits.moc"
