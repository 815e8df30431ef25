#include <QtTest>

#include <memory>

#include "CommsFixtures.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "core/ReceivedInputLineFilter.h"
#include "core/ReceivedInputScope.h"
#include "data/SerializationController.h"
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

// A one-line sentence datagram from the connected junction box:
//   "UdPbC" NUL "\" "s:SD0108,n:<line>" "*" hh "\" "$" body "*" hh CR LF
QByteArray sentenceDatagram(const QString& body, int line)
{
    const QString block = "s:SD0108,n:" + QString::number(line % 999 + 1);
    return QByteArray("UdPbC", 6) + "\\" + block.toLatin1() + "*" + calculateChecksum(block).toLatin1() + "\\$"
        + body.toLatin1() + "*" + calculateChecksum(body).toLatin1() + "\r\n";
}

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

private slots:
    void initTestCase()
    {
        ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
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
        NmeaOverUdpController transport(56, 5, 10);
        NmeaController routing;
        connect(transport.getInputBuffer(), &NmeaInputBuffer::parse, &routing, &NmeaController::handleReceivedNmeaList);
        BinaryTransmissionController binary;
        const int items = 1000;
        const auto receive = [&](int i) {
            if (kind == "srp")
                transport.processReceivedDatagram(sentenceDatagram("SDSRP,0,00:11:22:AA:BB:CC,10.0.0.7", i), false, false);
            else if (kind == "reserved")
                transport.processReceivedDatagram(sentenceDatagram(QString("PTLVSCF,Ship~%1,,,,,,,").arg(i), i), false, false);
            else if (kind == "ascii")
                transport.processReceivedDatagram(
                    sentenceDatagram(QString::fromLatin1("PTLVSCF,Skib\xf8%1,,,,,,,").arg(i), i), false, false);
            else if (kind == "long")
                transport.processReceivedDatagram(
                    sentenceDatagram(QString("PTLVSCF,%1%2,,,,,,,").arg(QString(40, 'N')).arg(i), i), false, false);
            else if (kind == "draft")
                transport.processReceivedDatagram(sentenceDatagram(QString("IIXDR,D,%1,M,FWD_DRAFT").arg(60 + i), i),
                                                  false, false);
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
};

QTEST_GUILESS_MAIN(TestReceivedInputLines)
#include "tst_receivedinputlines.moc"
