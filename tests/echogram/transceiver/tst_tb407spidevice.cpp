/*
 * Checks the bytes the transceiver board class writes for each command and how it judges the
 * reply. The frame tests use Board, whose answer callback fills in the reply word by word and
 * returns the exchange result, while its sent list keeps the written frames as hex text. Answers
 * come mostly from acknowledgeAll() and uploadAnswer() and pass through the data tables as
 * function objects. A message handler installed around each test collects Qt messages in a global
 * list, so error texts are compared along with results. The empty bus and channel selection tests
 * use the device class directly.
 */
#include <QtTest>

#include <functional>

#include "ScriptedSpi.h"
#include "echogram/transceiver/TB407_SPI_Device.h"

// The transceiver board's frames and their acknowledgement, on the empty bus of this system and on a
// scripted exchange.
class TestTB407SpiDevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyBusFails();
    void channelSelection_data();
    void channelSelection();
    void commandFrames_data();
    void commandFrames();
    void parameterErrors_data();
    void parameterErrors();
    void uploads_data();
    void uploads();
    void negativePointCountUploadsNothing();
};

using Board = ScriptedSpi<TB407_SPI_Device>;
using Answer = std::function<int(SpiFrame&)>;
// Needed to use Answer as a test data column. The macro has to stand at global scope, so Answer is
// declared outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

namespace {

// Global because collect() is a plain function, as qInstallMessageHandler requires, and has no
// object to write to.
QStringList messages;

void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}

const QByteArray done("\xFE\xFF", 2);
// Compared as a whole message, so the number of X characters and the two trailing spaces count.
const QString setParamsError =
    QString(56, 'X') + " Set params Error:  ";

// Every word after the command acknowledged, the exchange reported as done or failed.
Answer acknowledgeAll(int result = 1)
{
    // Word 0 is the command and keeps its value; the reply begins at word 1.
    return [result](SpiFrame& frame) {
        for (int i = 1; i < frame.size(); ++i)
            frame[i] = done;
        return result;
    };
}

// An upload answer: start word, the data words 1, 2, 3, ..., end word.
Answer uploadAnswer(const char* start, const char* end, int result = 1)
{
    // Captures the two pointers, not the bytes behind them, and reads them when the answer runs.
    // start and end must therefore outlive the Answer, as string literals do.
    return [=](SpiFrame& frame) {
        // The word at position i carries i - 1, so the first data word, at position 2, is 01 A0,
        // as dataWords() expects.
        for (int i = 1; i < frame.size(); ++i)
            frame[i] = QByteArray(1, char(i - 1)) + char(0xA0);
        frame[1] = QByteArray(start, 2);
        // In a two-word frame, such as a reset, start and end fall on the same word and the end
        // value wins.
        frame.last() = QByteArray(end, 2);
        return result;
    };
}

QStringList repeated(int n, const QString& text)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << text;
    return list;
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// The data part of an uploadAnswer() reply: dataWords(3) is 01 A0 02 A0 03 A0.
QByteArray dataWords(int n)
{
    QByteArray data;
    for (int i = 1; i <= n; ++i)
        data += QByteArray(1, char(i)) + char(0xA0);
    return data;
}

// Has no space at either end, so callers put one after the command.
QString fillers(int n)
{
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << "FF FF";
    return words.join(' ');
}

} // namespace

void TestTB407SpiDevice::init()
{
    messages.clear();
    // From here on Qt messages go to the list instead of the test output.
    qInstallMessageHandler(&collect);
}

void TestTB407SpiDevice::cleanup()
{
    // A null handler brings back Qt's default one.
    qInstallMessageHandler(nullptr);
}

void TestTB407SpiDevice::emptyBusFails()
{
    TB407_SPI_Device board(0, "/dev/spidev1.0");
    QVERIFY(!board.resetBoard());
    QVERIFY(!board.startPing(0));
    QVERIFY(!board.startPing(1));
    QVERIFY(!board.startPing(-1));
    QVERIFY(messages.isEmpty());

    QVERIFY(!board.sendChannelParameters(0, 200, 300, 400, 1, 0, 2500, 1, 1500, 0));
    // Ten lines, one for each word after the command: nine parameters and the closing filler.
    QCOMPARE(messages, repeated(10, setParamsError));

    messages.clear();
    // Starts as the opposite of the expected value, so the check proves that the call wrote it.
    bool ok = true;
    // A failed upload keeps its full length: 2500 points of two bytes each give 5000 zeros.
    QCOMPARE(board.uploadMeasurement(0, &ok), zeros(5000));
    QVERIFY(!ok);
    QCOMPARE(messages, QStringList{"Data set to 0!"});

    messages.clear();
    ok = true;
    QCOMPARE(board.readAdditionalData(&ok), zeros(10));
    QVERIFY(!ok);
    // Unlike a failed measurement upload, this failure logs nothing.
    QVERIFY(messages.isEmpty());
    QCOMPARE(board.openDevice(-1, -1, -1, -1, -1), 0);
}

void TestTB407SpiDevice::channelSelection_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("report");

    const QStringList refused{"Invalid value for ES channel!"};
    QTest::newRow("0") << 0 << 2 << refused;
    QTest::newRow("3") << 3 << 2 << refused;
    QTest::newRow("-1") << -1 << 2 << refused;
    QTest::newRow("1") << 1 << 1 << QStringList();
    QTest::newRow("2") << 2 << 2 << QStringList();
}

void TestTB407SpiDevice::channelSelection()
{
    QFETCH(int, value);
    QFETCH(int, channel);
    QFETCH(QStringList, report);

    TB407_SPI_Device board(0, "/dev/spidev1.0");
    QCOMPARE(board.esChannel(), 1);
    // Leaves the default of 1 first, so a refused value is seen to keep the current channel 2 and
    // not to fall back to 1.
    board.setESChannel(2);
    board.setESChannel(value);
    QCOMPARE(board.esChannel(), channel);
    QCOMPARE(messages, report);
}

void TestTB407SpiDevice::commandFrames_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("result");

    QTest::newRow("reset") << "reset" << acknowledgeAll() << "00 FF FF FF" << true;
    // An exchange result of 0 does not fail a reset whose word is acknowledged, while a ping with
    // the same answer fails.
    QTest::newRow("reset judged by its answer alone") << "reset" << acknowledgeAll(0) << "00 FF FF FF" << true;
    QTest::newRow("reset not acknowledged") << "reset" << uploadAnswer("\xFD\xFF", "\xFD\xFF") << "00 FF FF FF" << false;
    QTest::newRow("ping transducer 1") << "ping 0" << acknowledgeAll() << "EF FF FF FF" << true;
    QTest::newRow("ping transducer 2") << "ping 1" << acknowledgeAll() << "DF FF FF FF" << true;
    QTest::newRow("ping both") << "ping -1" << acknowledgeAll() << "EF FF DF FF FF FF" << true;
    QTest::newRow("ping, exchange failed") << "ping 0" << acknowledgeAll(0) << "EF FF FF FF" << false;
    // Channel 7 pings both, just as -1 does. Of the two answered words only the second is wrong,
    // and that is enough to fail.
    QTest::newRow("ping both, one word not acknowledged")
        << "ping 7" << uploadAnswer("\xFE\xFF", "\xFD\xFF") << "EF FF DF FF FF FF" << false;
    QTest::newRow("parameters of transducer 1")
        << "parameters 0" << acknowledgeAll()
        << "EE FF C8 00 2C 01 90 01 03 00 0A 00 C4 09 01 00 DC 05 02 00 FF FF" << true;
    QTest::newRow("parameters of transducer 2")
        << "parameters 1" << acknowledgeAll()
        << "DE FF C8 00 2C 01 90 01 03 00 0A 00 C4 09 01 00 DC 05 02 00 FF FF" << true;
    // Here -1 means transducer 2, whereas for a ping it means both.
    QTest::newRow("parameters, channel -1 is transducer 2")
        << "parameters -1" << acknowledgeAll()
        << "DE FF C8 00 2C 01 90 01 03 00 0A 00 C4 09 01 00 DC 05 02 00 FF FF" << true;
    // 70000 is hex 11170, whose low 16 bits 1170 go out as 70 11; -1 becomes FF FF and 65536
    // becomes 00 00.
    QTest::newRow("parameter values keep their low 16 bits")
        << "parameters 70000" << acknowledgeAll()
        << "EE FF 70 11 FF FF 00 00 03 00 0A 00 C4 09 01 00 DC 05 02 00 FF FF" << true;
}

void TestTB407SpiDevice::commandFrames()
{
    QFETCH(QString, operation);
    QFETCH(Answer, answer);
    QFETCH(QString, frame);
    QFETCH(bool, result);

    Board board(0, "/dev/spidev1.0");
    board.answer = answer;
    // An operation is a verb with an optional channel. The exception is 70000, which picks the
    // call with out-of-range values and is not a channel, so it has to be tested before the
    // general parameter case.
    const QStringList words = operation.split(' ');
    bool done = false;
    if (words.first() == "reset")
        done = board.resetBoard();
    else if (words.first() == "ping")
        done = board.startPing(words.last().toInt());
    else if (words.last() == "70000")
        done = board.sendChannelParameters(0, 70000, -1, 65536, 3, 10, 2500, 1, 1500, 2);
    else
        done = board.sendChannelParameters(words.last().toInt(), 200, 300, 400, 3, 10, 2500, 1, 1500, 2);
    QCOMPARE(board.sent, QStringList{frame});
    QCOMPARE(done, result);
    QVERIFY(messages.isEmpty());
}

void TestTB407SpiDevice::parameterErrors_data()
{
    QTest::addColumn<int>("wrongWord");
    QTest::addColumn<int>("exchangeResult");
    QTest::addColumn<int>("errorLines");

    // One line for the first wrong word and one for every word after it.
    QTest::newRow("first parameter") << 1 << 1 << 10;
    // Words 3 to 10 are all reported, 10 - 3 + 1 = 8 lines, though only word 3 is wrong.
    QTest::newRow("third parameter") << 3 << 1 << 8;
    QTest::newRow("closing filler") << 10 << 1 << 1;
    // A failed exchange counts as an error from the first word on, which gives all ten lines. The
    // -1 leaves every word acknowledged.
    QTest::newRow("exchange failed, every word acknowledged") << -1 << 0 << 10;
}

void TestTB407SpiDevice::parameterErrors()
{
    QFETCH(int, wrongWord);
    QFETCH(int, exchangeResult);
    QFETCH(int, errorLines);

    Board board(0, "/dev/spidev1.0");
    board.answer = [=](SpiFrame& frame) {
        // Acknowledges the whole frame and drops the returned 1; the wrong word then differs in
        // its second byte only, FE FE for FE FF.
        acknowledgeAll()(frame);
        if (wrongWord > 0)
            frame[wrongWord] = QByteArray("\xFE\xFE", 2);
        return exchangeResult;
    };
    QVERIFY(!board.sendChannelParameters(1, 200, 300, 400, 3, 10, 2500, 1, 1500, 2));
    QCOMPARE(messages, repeated(errorLines, setParamsError));
}

void TestTB407SpiDevice::uploads_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("report");

    // An upload frame is the command, one filler for each point and two more for the start and end
    // words: 4 + 2 = 6 fillers for transducer 1 and 3 + 2 = 5 for transducer 2.
    const QStringList zeroed{"Data set to 0!"};
    // Transducer 1 was given 4 points and transducer 2 three.
    QTest::newRow("transducer 1") << "upload 0" << uploadAnswer("\xFB\xFF", "\xFC\xFF") << "ED FF " + fillers(6)
                                  << dataWords(4) << true << QStringList();
    // An upload for channel 2 falls to transducer 1, whereas parameters for channel -1 fall to
    // transducer 2.
    QTest::newRow("channel 2 uploads transducer 1") << "upload 2" << uploadAnswer("\xFB\xFF", "\xFC\xFF")
                                                    << "ED FF " + fillers(6) << dataWords(4) << true << QStringList();
    QTest::newRow("transducer 2") << "upload 1" << uploadAnswer("\xFB\xFF", "\xFC\xFF") << "DD FF " + fillers(5)
                                  << dataWords(3) << true << QStringList();
    QTest::newRow("start word missing") << "upload 0" << uploadAnswer("\xFC\xFF", "\xFC\xFF") << "ED FF " + fillers(6)
                                        << zeros(8) << false << zeroed;
    QTest::newRow("end word missing") << "upload 1" << uploadAnswer("\xFB\xFF", "\xFB\xFF") << "DD FF " + fillers(5)
                                      << zeros(6) << false << zeroed;
    // Both markers are right here, so the zeros come from the exchange result alone.
    QTest::newRow("exchange failed") << "upload 0" << uploadAnswer("\xFB\xFF", "\xFC\xFF", 0) << "ED FF " + fillers(6)
                                     << zeros(8) << false << zeroed;
    // Five data words whatever point counts were set, so 5 + 2 = 7 fillers.
    QTest::newRow("additional data") << "additional" << uploadAnswer("\xF9\xFF", "\xFA\xFF") << "0D FF " + fillers(7)
                                     << dataWords(5) << true << QStringList();
    // The markers of a measurement upload are not accepted for additional data.
    QTest::newRow("additional data not acknowledged")
        << "additional" << uploadAnswer("\xFB\xFF", "\xFC\xFF") << "0D FF " + fillers(7) << zeros(10) << false
        << QStringList();
}

void TestTB407SpiDevice::uploads()
{
    QFETCH(QString, operation);
    QFETCH(Answer, answer);
    QFETCH(QString, frame);
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    QFETCH(QStringList, report);

    Board board(0, "/dev/spidev1.0");
    board.answer = acknowledgeAll();
    // These calls fix the point counts, and with them the length of the later upload frames.
    QVERIFY(board.sendChannelParameters(0, 200, 300, 400, 3, 10, 4, 1, 1500, 2));
    QVERIFY(board.sendChannelParameters(1, 200, 300, 400, 3, 20, 3, 1, 1500, 2));
    QCOMPARE(board.pointsTransducer1(), 4);
    QCOMPARE(board.startingPositionTransducer1(), 10);
    QCOMPARE(board.pointsTransducer2(), 3);
    QCOMPARE(board.startingPositionTransducer2(), 20);
    // Drops the two parameter frames, so that only the upload is compared below.
    board.sent.clear();

    board.answer = answer;
    bool uploaded = !ok;
    // The channel is the last character of the operation, so a row can name a single digit only.
    const QByteArray result = operation == "additional" ? board.readAdditionalData(&uploaded)
                                                        : board.uploadMeasurement(operation.back().digitValue(), &uploaded);
    QCOMPARE(board.sent, QStringList{frame});
    QCOMPARE(result, data);
    QCOMPARE(uploaded, ok);
    QCOMPARE(messages, report);
}

void TestTB407SpiDevice::negativePointCountUploadsNothing()
{
    Board board(0, "/dev/spidev1.0");
    board.answer = acknowledgeAll();
    // -3 points count as none: the upload frame shrinks to the command and the two marker words.
    // Both markers arrive, so the upload succeeds with no data.
    QVERIFY(board.sendChannelParameters(1, 200, 300, 400, 3, 0, -3, 1, 1500, 2));
    board.sent.clear();
    board.answer = uploadAnswer("\xFB\xFF", "\xFC\xFF");
    bool ok = false;
    QCOMPARE(board.uploadMeasurement(1, &ok), QByteArray());
    QVERIFY(ok);
    QCOMPARE(board.sent, QStringList{"DD FF FF FF FF FF"});
}

QTEST_GUILESS_MAIN(TestTB407SpiDevice)
#include "tst_tb407spidevice.moc"
