#include <QtTest>

#include <QDir>
#include <QTimer>
#include <memory>

#include "CommsFixtures.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "core/ESStorageDeviceController.h"
#include "core/ReceivedInputLineFilter.h"
#include "core/ReceivedInputScope.h"
#include "data/SerializationController.h"
#include "data/SetupFileController.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

namespace {
qint64 fakeTime = 0;
qint64 fakeClock()
{
    return fakeTime;
}

QStringList written;
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    written.append(text);
}

int bytesOf(const QStringList& lines)
{
    int bytes = 0;
    for (const QString& line : lines)
        bytes += line.toUtf8().size() + 1;
    return bytes;
}

// A one-line sentence datagram, by default from the connected junction box:
//   "UdPbC" NUL "\" "s:<source>,n:<line>" "*" hh "\" "$" body "*" hh CR LF
QByteArray sentenceDatagram(const QString& body, int line, const QString& source = "SD0108")
{
    const QString block = "s:" + source + ",n:" + QString::number(line % 999 + 1);
    return QByteArray("UdPbC", 6) + "\\" + block.toLatin1() + "*" + calculateChecksum(block).toLatin1() + "\\$"
        + body.toLatin1() + "*" + calculateChecksum(body).toLatin1() + "\r\n";
}

// The receive path of sentence datagrams, from the transport to the handlers.
struct SentenceIntake
{
    NmeaOverUdpController transport{56, 5, 10};
    NmeaController routing;

    SentenceIntake()
    {
        QObject::connect(transport.getInputBuffer(), &NmeaInputBuffer::parse, &routing,
                         &NmeaController::handleReceivedNmeaList);
    }
    void receive(const QByteArray& datagram) { transport.processReceivedDatagram(datagram, false, false); }
};

// What clears, retitles and colours a terminal that shows it.
const QString terminalEscapes = QStringLiteral("\x1B]0;owned\x07\x1B[2J\x1B[31m");

// Lines written from two places of this file.
void lineFromFirstPlace(int n)
{
    qDebug().noquote() << "First place, item" << n;
}
void lineFromSecondPlace(int n)
{
    qDebug().noquote() << "Second place, item" << n;
}
} // namespace

// The one limit of debug lines caused by received input: lines written while a received item is handled are
// limited by the place that writes them, whichever file it is in; other lines pass as they are. The clock
// is the test's own.
class TestReceivedInputLines : public QObject
{
    Q_OBJECT
private:
    QtMessageHandler previous = nullptr;
    // The storage device of the stored setups, with nothing stored on it.
    ESStorageDeviceController storage;
    QObject owner;

private slots:
    void initTestCase()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
        QVERIFY(QDir().mkpath("device"));
        storage.setDevicePath(QDir("device").absolutePath());
        new SetupFileController(&storage, USB, "/Saved_Setup_Files/", &owner);
    }
    void init()
    {
        written.clear();
        fakeTime = 100000;
        previous = qInstallMessageHandler(collect);
        ReceivedInputLineFilter::install(&fakeClock);
    }
    void cleanup()
    {
        ReceivedInputLineFilter::uninstall();
        qInstallMessageHandler(previous);
    }

    // Ten lines a second of each place; the count of the rest comes before the next line after the second.
    void linesAreLimitedByTheirPlace_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("at the limit") << 10 << 3;
        QTest::newRow("one past it") << 11 << 3;
        QTest::newRow("a flood beside a few") << 1000 << 3;
        QTest::newRow("two floods") << 500 << 500;
    }
    void linesAreLimitedByTheirPlace()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        {
            const ReceivedInputScope received;
            for (int n = 0; n < qMax(first, second); ++n) {
                if (n < first)
                    lineFromFirstPlace(n);
                if (n < second)
                    lineFromSecondPlace(n);
            }
        }
        QStringList expected;
        for (int n = 0; n < qMax(first, second); ++n) {
            if (n < qMin(first, 10))
                expected << QString("First place, item %1").arg(n);
            if (n < qMin(second, 10))
                expected << QString("Second place, item %1").arg(n);
        }
        QCOMPARE(written, expected);

        fakeTime += 999;
        qDebug() << "Before the second ends";
        fakeTime += 1;
        qDebug() << "After it";
        expected << "Before the second ends";
        if (first > 10)
            expected << QString("%1 more lines like this suppressed: First place, item #").arg(first - 10);
        if (second > 10)
            expected << QString("%1 more lines like this suppressed: Second place, item #").arg(second - 10);
        expected << "After it";
        QCOMPARE(written, expected);
    }

    // Outside a received item nothing is limited or cut; nested scopes mark lines until the outermost ends.
    void otherLinesPassAsTheyAre()
    {
        const QString longLine(3000, 'x');
        for (int n = 0; n < 30; ++n)
            lineFromFirstPlace(n);
        qDebug().noquote() << longLine;
        QCOMPARE(written.size(), 31);
        QCOMPARE(written.last(), longLine);
        {
            const ReceivedInputScope outer;
            {
                const ReceivedInputScope inner;
            }
            QVERIFY(ReceivedInputScope::isActive());
        }
        QVERIFY(!ReceivedInputScope::isActive());
    }

    // A received text may be long: a line of received input is cut, just past the limit as well.
    void longLineOfReceivedInputIsCut_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        const int limit = ReceivedInputLineFilter::longestLine;
        QTest::newRow("at the limit") << limit << QString(limit, 'a');
        QTest::newRow("one past it") << limit + 1 << QString(limit, 'a') + "... (1 more characters)";
        QTest::newRow("a datagram") << 1460 << QString(limit, 'a') + "... (1260 more characters)";
    }
    void longLineOfReceivedInputIsCut()
    {
        QFETCH(int, length);
        QFETCH(QString, shown);
        const ReceivedInputScope received;
        qDebug().noquote() << QString(length, 'a');
        QCOMPARE(written, QStringList{shown});
    }

    // Floods through the receive paths of the unit, each item in the scope its dispatch opens: a second of
    // 1,000 items adds a few kB to the debug stream, and the next second starts with the count of the rest.
    void floodsOfReceivedInputAddAFewKilobytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("linesPerItem");
        QTest::newRow("resource announcements") << "srp" << 1;
        QTest::newRow("names with reserved characters") << "reserved" << 1;
        QTest::newRow("names outside ASCII") << "ascii" << 1;
        QTest::newRow("names too long") << "long" << 1;
        QTest::newRow("drafts out of range") << "draft" << 1;
        QTest::newRow("binary datagrams with a wrong header") << "header" << 2;
        QTest::newRow("images missing datagrams") << "missing" << 2;
        QTest::newRow("new file records") << "record" << 2;
    }
    void floodsOfReceivedInputAddAFewKilobytes()
    {
        QFETCH(QString, kind);
        QFETCH(int, linesPerItem);
        SentenceIntake sentences;
        BinaryTransmissionController binary;
        const int items = 1000;
        const auto receive = [&](int i) {
            if (kind == "srp")
                sentences.receive(sentenceDatagram("SDSRP,0,00:11:22:AA:BB:CC,10.0.0.7", i));
            else if (kind == "reserved")
                sentences.receive(sentenceDatagram(QString("PTLVSCF,Ship~%1,,,,,,,").arg(i), i));
            else if (kind == "ascii")
                sentences.receive(sentenceDatagram(QString::fromLatin1("PTLVSCF,Skib\xf8%1,,,,,,,").arg(i), i));
            else if (kind == "long")
                sentences.receive(sentenceDatagram(QString("PTLVSCF,%1%2,,,,,,,").arg(QString(40, 'N')).arg(i), i));
            else if (kind == "draft")
                sentences.receive(sentenceDatagram(QString("IIXDR,D,%1,M,FWD_DRAFT").arg(60 + i), i));
            else if (kind == "header") {
                BinaryFields fields;
                fields.token = "RaUdX";
                fields.blockId = quint32(i);
                binary.processRecievedBinaryDatagram(imageDatagrams(patternImage(3000), "x", fields).at(0));
            } else if (kind == "missing") {
                BinaryFields fields;
                fields.blockId = quint32(i);
                binary.processRecievedBinaryDatagram(imageDatagrams(patternImage(3000), "x", fields).at(0));
            } else {
                SerializationController::instance()->deserializeData(
                    QString("Type_Setup,SingleProperty,NewFileReady=%1").arg(i), "SD0108");
            }
        };
        for (int i = 0; i < items; ++i)
            receive(i);
        const QStringList flood = written;
        QVERIFY2(flood.size() >= DebugLineLimiter::linesPerSecond, qPrintable(flood.join('\n')));
        QVERIFY2(flood.size() <= linesPerItem * DebugLineLimiter::linesPerSecond, qPrintable(flood.join('\n')));
        QVERIFY2(bytesOf(flood) <= 4096, qPrintable(QString::number(bytesOf(flood))));

        fakeTime += 1000;
        receive(items);
        const QStringList counts = written.mid(flood.size()).filter(" more lines like this suppressed: ");
        QVERIFY2(!counts.isEmpty(), qPrintable(written.mid(flood.size()).join('\n')));
        int suppressed = 0;
        for (const QString& count : counts)
            suppressed += count.section(' ', 0, 0).toInt();
        // Every item wrote its lines: those held back are all counted.
        QVERIFY2(suppressed + flood.size() >= linesPerItem * (items - BinaryInputBuffer::imagesInProgress),
                 qPrintable(QString::number(suppressed)));
    }

    // Work that a received item queued on the thread is received input when the event loop runs it, after
    // the item's scope has closed: a queued slot call and a zero-time single shot. Work queued before or after
    // the item is not.
    void workQueuedByReceivedInputIsLimited()
    {
        QObject sender;
        QObject receiver;
        const QString longLine(300, 'b');
        const auto firstPlace = [&] {
            for (int n = 0; n < 15; ++n)
                lineFromFirstPlace(n);
            qDebug().noquote() << longLine;
        };
        const auto secondPlace = [] {
            for (int n = 0; n < 15; ++n)
                lineFromSecondPlace(n);
        };
        QMetaObject::invokeMethod(&receiver, firstPlace, Qt::QueuedConnection);
        {
            const ReceivedInputScope received;
            connect(&sender, &QObject::objectNameChanged, &receiver, firstPlace, Qt::QueuedConnection);
            sender.setObjectName("changed");
            QTimer::singleShot(0, &receiver, secondPlace);
        }
        QMetaObject::invokeMethod(&receiver, secondPlace, Qt::QueuedConnection);
        QVERIFY(written.isEmpty());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!ReceivedInputScope::isActive());

        QStringList expected;
        const auto lines = [&](const char* place, int count) {
            for (int n = 0; n < count; ++n)
                expected << QString("%1 place, item %2").arg(place).arg(n);
        };
        lines("First", 15);
        expected << longLine;
        lines("First", 10);
        expected << QString(ReceivedInputLineFilter::longestLine, 'b') + "... (100 more characters)";
        lines("Second", 10);
        lines("Second", 15);
        QCOMPARE(written, expected);
    }

    // Control characters of every line are made visible, so that a terminal shows them rather than obeys
    // them; the program's own lines outside received input keep their line feeds and tabs.
    void controlCharactersAreMadeVisible_data()
    {
        QTest::addColumn<bool>("receivedInput");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        for (const bool received : {true, false}) {
            const char* const where = received ? "received input" : "other lines";
            QTest::addRow("terminal escapes, %s", where)
                << received << "Name " + terminalEscapes << R"(Name \x1B]0;owned\x07\x1B[2J\x1B[31m)";
            QTest::addRow("NUL, CR, DEL and C1, %s", where)
                << received << QString::fromLatin1("a\0b\rc\x7f d\x9b e\xa0", 12)
                << QString::fromLatin1(R"(a\x00b\x0Dc\x7F d\x9B e)") + QChar(0xa0);
            QTest::addRow("backslashes as written, %s", where)
                << received << R"(C:\Setup_Files\x1B)" << R"(C:\Setup_Files\x1B)";
        }
        QTest::newRow("line feed and tab, received input")
            << true << "one\ttwo\r\nForged: line" << R"(one\x09two\x0D\x0AForged: line)";
        QTest::newRow("line feed and tab, other lines") << false << "one\ttwo\r\nthree" << "one\ttwo\\x0D\nthree";
    }
    void controlCharactersAreMadeVisible()
    {
        QFETCH(bool, receivedInput);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        {
            const std::unique_ptr<ReceivedInputScope> received(receivedInput ? new ReceivedInputScope : nullptr);
            qDebug().noquote() << text;
        }
        QCOMPARE(written, QStringList{shown});
    }

    // Floods of received texts that reach the debug stream, directly or through the stored-setup commands the
    // records queue: a second of them adds a few kB, and no control character gets there as it is.
    void receivedTextsReachTheDebugStreamLimitedAndVisible_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("restores of a setup never stored") << "restore" << "Problem opening file for reading: ";
        QTest::newRow("stored-setup names too long") << "long name" << "setup name refused: NNNN";
        QTest::newRow("stored-setup names holding escapes") << "escaped name" << R"(refused: \x1B]0;owned\x07)";
        QTest::newRow("source tags holding escapes") << "source" << R"(Wrong format of source tag: s:\x1B[2J)";
    }
    void receivedTextsReachTheDebugStreamLimitedAndVisible()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        SentenceIntake sentences;
        const QString record = "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,";
        for (int i = 0; i < 300; ++i) {
            if (kind == "restore")
                SerializationController::instance()->deserializeData(record + "SetupRestore=Alpha", "SD0108");
            else if (kind == "long name")
                SerializationController::instance()->deserializeData(record + "SetupSave=" + QString(1500, 'N'), "SD0108");
            else if (kind == "escaped name")
                SerializationController::instance()->deserializeData(record + "SetupSave=" + terminalEscapes, "SD0108");
            else
                sentences.receive(sentenceDatagram("SDDPT,12.3,0.5", i, "\x1B[2J"));
            // The event loop between two datagrams.
            QCoreApplication::sendPostedEvents();
        }
        const QString text = written.join('\n');
        QVERIFY2(text.contains(shown), qPrintable(text.left(3000)));
        QVERIFY2(!text.contains(QChar(0x1B)), qPrintable(text.left(3000)));
        QVERIFY2(bytesOf(written) <= 4096, qPrintable(QString::number(bytesOf(written)) + "\n" + text.left(3000)));
    }
};

QTEST_GUILESS_MAIN(TestReceivedInputLines)
#include "tst_receivedinputlines.moc"
