#include <QtTest>

#include "SendRequests.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ValidatedProperty.h"
#include "logging/CommunicationsLogging.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {

// XOR of the bytes, as two upper-case hexadecimal digits: worked out here from the bytes themselves.
QByteArray checksumOf(const QByteArray& bytes)
{
    uchar sum = 0;
    for (const char byte : bytes)
        sum ^= uchar(byte);
    return QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

// A one-line sentence datagram from the junction box, built byte by byte:
//   "UdPbC" NUL "\" "s:SD0108,n:<line>" "*" hh "\" "$" body "*" hh CR LF
QByteArray receivedDatagram(const QByteArray& body, int line)
{
    const QByteArray block = "s:SD0108,n:" + QByteArray::number(line);
    return QByteArray("UdPbC", 6) + '\\' + block + '*' + checksumOf(block) + "\\$" + body + '*' + checksumOf(body)
        + "\r\n";
}

// What is wrong with one sent sentence datagram, or empty: its lines must be printable ASCII, each a TAG
// block and a sentence of at most 82 bytes, both with the checksum of their own bytes.
QString faultOf(const QByteArray& datagram)
{
    const QByteArray header("UdPbC", 6);
    if (!datagram.startsWith(header))
        return "no datagram header";
    const QList<QByteArray> lines = datagram.mid(header.size()).split('\n');
    if (lines.size() < 2 || !lines.last().isEmpty())
        return "not ended by CR LF";
    for (int i = 0; i < lines.size() - 1; ++i) {
        const QByteArray& line = lines.at(i);
        if (!line.endsWith('\r'))
            return "LF without CR";
        const QByteArray text = line.chopped(1);
        for (const char byte : text) {
            if (uchar(byte) < 0x20 || uchar(byte) > 0x7e)
                return QString("byte %1 outside printable ASCII").arg(uchar(byte), 2, 16, QLatin1Char('0'));
        }
        const int dollar = text.indexOf("\\$") + 1;
        if (!text.startsWith('\\') || dollar < 1)
            return "no TAG block";
        const QByteArray block = text.mid(1, dollar - 2);
        const QByteArray sentence = text.mid(dollar);
        if (block.size() < 3 || block.at(block.size() - 3) != '*' || block.right(2) != checksumOf(block.chopped(3)))
            return "TAG block checksum does not match its bytes: " + QString::fromLatin1(block);
        if (sentence.size() + 2 > 82)
            return QString("sentence of %1 bytes").arg(sentence.size() + 2);
        if (sentence.size() < 4 || sentence.at(sentence.size() - 3) != '*'
            || sentence.right(2) != checksumOf(sentence.mid(1, sentence.size() - 4)))
            return "sentence checksum does not match its bytes: " + QString::fromLatin1(sentence);
    }
    return QString();
}

} // namespace

// Configuration set and read over the network, looked at on the wire: a system name is taken only when it
// is printable ASCII and short enough for the reply, and every datagram of the reply carries the bytes its
// checksums were taken over.
class TestConfigurationOnTheWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void replyOnTheWireIsPrintableAsciiWithMatchingChecksums_data();
    void replyOnTheWireIsPrintableAsciiWithMatchingChecksums();

private:
    CommunicationsLogging* logs = nullptr;
    DU_R210_Setup* display = nullptr;
    int line = 0;
};

void TestConfigurationOnTheWire::initTestCase()
{
    logs = new CommunicationsLogging;
    ListOfSfisOnNetwork::instance()->connectSfi("SD0108");
    display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
    NmeaHandlerContainer::instance();
    ValidatedProperty::validityTimer()->stop();
}

// The longest serial number and version: a name of 34 characters makes part 1 of the reply 82 bytes long.
void TestConfigurationOnTheWire::init()
{
    display->setSystemName("My Ship");
    display->setDisplaySerialNumber(4294967295u);
    display->setSoftwareVersion("PX-R320_999.999.999.999");
}

void TestConfigurationOnTheWire::replyOnTheWireIsPrintableAsciiWithMatchingChecksums_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("debugLine");
    QTest::addColumn<QString>("sentName");
    const QByteArray thirtyFourLetters = "Northern Light Research Vessel abc";
    QTest::newRow("34 ASCII letters") << thirtyFourLetters << QString() << "Northern_Light_Research_Vessel_abc";
    QTest::newRow("Latin-1 letter") << QByteArray("Bj\xf8rn\xf8ya") << "SCF: SystemName refused, not printable "
                                                                       "ASCII: \"Bj\\xF8rn\\xF8ya\"" << "My_Ship";
    QTest::newRow("34 Latin-1 letters") << QByteArray(34, '\xc9')
                                        << "SCF: SystemName refused, not printable ASCII: \""
            + QString("\\xC9").repeated(34) + "\"" << "My_Ship";
    QTest::newRow("C1 control") << QByteArray("My\x85Ship") << "SCF: SystemName refused, not printable ASCII: "
                                                               "\"My\\x85Ship\"" << "My_Ship";
    QTest::newRow("C1 controls only") << QByteArray("\x80\x9b\x9f") << "SCF: SystemName refused, not printable "
                                                                        "ASCII: \"\\x80\\x9B\\x9F\"" << "My_Ship";
}

void TestConfigurationOnTheWire::replyOnTheWireIsPrintableAsciiWithMatchingChecksums()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, debugLine);
    QFETCH(QString, sentName);
    DefaultPortsSetup ports;
    NmeaOverUdpController transport(56, 5, 10);
    NmeaController routing;
    connect(transport.getInputBuffer(), &NmeaInputBuffer::parse, &routing, &NmeaController::handleReceivedNmeaList);
    connect(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI,
            &routing, &NmeaController::sendPreparedStandardNmeaListWithCustomDestinationSFI);
    connect(&routing, &NmeaController::nmeaGroupReadyToBeSentOverUdp, &transport,
            &NmeaOverUdpController::packSerializedString);
    QSignalSpy sent(&transport, &NmeaOverUdpController::sendDatagrams);
    QSignalSpy named(display, &DU_R210_Setup::SystemNameChanged);
    if (!debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));

    transport.processReceivedDatagram(receivedDatagram("PTLVSCF," + name + ",,,,,,,", ++line), false, false);
    QCOMPARE(sent.size(), 0);
    QCOMPARE(named.size(), debugLine.isEmpty() ? 1 : 0);
    transport.processReceivedDatagram(receivedDatagram("PTLVGCF,", ++line), false, false);

    QCOMPARE(sent.size(), 1);
    const QByteArrayList datagrams = sent.at(0).at(0).value<QByteArrayList>();
    QCOMPARE(datagrams.size(), 1);
    QCOMPARE(faultOf(datagrams.at(0)), QString());
    const QByteArray firstPart = "$PTLVCFGR,1,161," + sentName.toLatin1() + ",4294967295,999.999.999,,,,*";
    QVERIFY2(datagrams.at(0).contains(firstPart), datagrams.at(0).constData());
}

QTEST_GUILESS_MAIN(TestConfigurationOnTheWire)
#include "tst_configurationonthewire.moc"
