/*
 * Checks what a sync, a read and a write put on the speed log's bus, and which values come out of
 * an answer. An exchange is one 50-byte block, frame[0], which the scripted answer replaces in
 * place. The answer() helper builds such a block, and the read tests show what readData() keeps
 * when the answer is complete, partial, unmarked or failed. Factors travel as hundredths in both
 * directions, low byte first in the answer but high byte first in the write frame.
 */
#include <QtEndian>
#include <QtTest>

#include "ScriptedSpi.h"
#include "echogram/transceiver/VP1_SPI_Device.h"

// The speed log's 50-byte frames: the readings decoded from a read answer and the factors written back.
class TestVp1SpiDevice : public QObject
{
    Q_OBJECT
private slots:
    void settings();
    void emptyBusReadsNothing();
    void syncFrame();
    void writeFrame();
    void readAnswer_data();
    void readAnswer();
    void setFactor1KeepsDeviceFactor2();
};

using Device = ScriptedSpi<VP1_SPI_Device>;

namespace {

const QString readFrame = "4B" + QString(" 00").repeated(49);

// A read answer with the marker at 26 + base and the six integers at their offsets from base.
QByteArray answer(int base, qint32 first, qint32 second, qint32 third, qint32 factor1, qint32 factor2, qint32 sixth)
{
    // The 0x55 filler stays in the gaps at 8 and 13 from base, so decoding at a wrong offset gives
    // a wrong number.
    QByteArray bytes(50, char(0x55));
    const auto put = [&bytes, base](int offset, qint32 value) {
        qToLittleEndian(value, bytes.data() + base + offset);
    };
    put(0, first);
    put(4, second);
    put(9, third);
    put(14, factor1);
    put(18, factor2);
    put(22, sixth);
    // With base 1 the sixth integer covers bytes 23 to 26, so this clears its top byte, which is
    // already 0 for the small positive values used. With base 0 the marker overwrites it on the
    // next line.
    bytes[26] = char(0x00);
    bytes[26 + base] = char(0xAA);
    return bytes;
}

} // namespace

void TestVp1SpiDevice::settings()
{
    VP1_SPI_Device device(2, "/dev/spidev2.0");
    QCOMPARE(device.deviceNumber(), 2);
    QCOMPARE(device.devicePath(), QString("/dev/spidev2.0"));
    QCOMPARE(device.transferSetting2(), 0);
    QCOMPARE(device.transferSetting3(), 8);
    QCOMPARE(device.transferFlag1(), 0);
}

void TestVp1SpiDevice::emptyBusReadsNothing()
{
    VP1_SPI_Device device(2, "/dev/spidev2.0");
    QVERIFY(!device.readData());
    QVERIFY(!device.isReadingValid());
    QCOMPARE(device.reading1(), 0.0f);
    QCOMPARE(device.syncDevice(), 0);
    QCOMPARE(device.writeFactors(), 0);
}

void TestVp1SpiDevice::syncFrame()
{
    Device device(2, "/dev/spidev2.0");
    device.answer = [](SpiFrame&) { return 1; };
    QTest::ignoreMessage(QtDebugMsg, "**SYNC to VP1***");
    QCOMPARE(device.syncDevice(), 1);
    QCOMPARE(device.sent, QStringList{"21 01" + QString(" 00").repeated(48)});
}

void TestVp1SpiDevice::writeFrame()
{
    Device device(2, "/dev/spidev2.0");
    device.setFactors(1.234f, 5.678f);
    // Hundredths are cut off, not rounded: 1.234 gives 123, hex 7B, and 5.678 gives 567, hex 02
    // 37. The getters keep the full values.
    QCOMPARE(device.sent, QStringList{"21 02 00 00 7B 00 02 37" + QString(" 00").repeated(42)});
    QCOMPARE(device.factor1(), 1.234f);
    QCOMPARE(device.factor2(), 5.678f);
}

void TestVp1SpiDevice::readAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("exchangeResult");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("valid");
    // In the order reading 1, 2, 3, factor 1, factor 2, reading 6. Readings arrive as tenths, so
    // 123 is 12.3; factors as hundredths, so 125 is 1.25.
    QTest::addColumn<QList<float>>("readings");

    // Before the read: reading 1 is 7.5 from an earlier answer, reading 3 was set to 2.
    QTest::newRow("marker at 26") << answer(0, 123, -45, 1000, 125, 250, 77) << 1 << true << true
                                  << QList<float>{12.3f, -4.5f, 100.0f, 1.25f, 2.5f, 7.7f};
    QTest::newRow("marker at 27: every offset one later") << answer(1, 123, -45, 1000, 125, 250, 77) << 1 << true << true
                                                          << QList<float>{12.3f, -4.5f, 100.0f, 1.25f, 2.5f, 7.7f};
    // With -9999 the old 7.5 stays and the reading turns invalid, yet the read succeeds and the
    // other five values are taken over.
    QTest::newRow("no first reading") << answer(0, -9999, 11, 22, 33, 44, 55) << 1 << true << false
                                      << QList<float>{7.5f, 1.1f, 2.2f, 0.33f, 0.44f, 5.5f};
    // Without the marker nothing is decoded: the six old values stay, but the validity from the
    // earlier read is lost.
    QTest::newRow("no marker") << QByteArray(50, char(0x11)) << 1 << false << false
                               << QList<float>{7.5f, 0.5f, 2.0f, 0.5f, 0.5f, 0.5f};
    QTest::newRow("exchange failed") << answer(0, 123, -45, 1000, 125, 250, 77) << 0 << false << false
                                     << QList<float>{7.5f, 0.5f, 2.0f, 0.5f, 0.5f, 0.5f};
}

void TestVp1SpiDevice::readAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, exchangeResult);
    QFETCH(bool, result);
    QFETCH(bool, valid);
    QFETCH(QList<float>, readings);

    Device device(2, "/dev/spidev2.0");
    device.answer = [](SpiFrame& frame) {
        // The fetched variable named answer hides the helper function here, so the leading :: is
        // needed to reach it.
        frame[0] = ::answer(0, 75, 5, 5, 50, 50, 5);
        return 1;
    };
    QVERIFY(device.readData());
    QVERIFY(device.isReadingValid());
    device.setReading3(2.0f);
    device.sent.clear();

    device.answer = [=](SpiFrame& frame) {
        frame[0] = answer;
        return exchangeResult;
    };
    QCOMPARE(device.readData(), result);
    QCOMPARE(device.sent, QStringList{readFrame});
    QCOMPARE(device.isReadingValid(), valid);
    QCOMPARE(QList<float>({device.reading1(), device.reading2(), device.reading3(), device.factor1(), device.factor2(),
                           device.reading6()}),
             readings);
}

// The second factor written is the one the device reported just before.
void TestVp1SpiDevice::setFactor1KeepsDeviceFactor2()
{
    Device device(2, "/dev/spidev2.0");
    // Gives factor 2 a local value of 1, which must not be the one written later.
    device.setFactors(1.0f, 1.0f);
    device.sent.clear();
    device.answer = [](SpiFrame& frame) {
        // Only the read frame, which starts with 4B, the letter K, is answered; the write frame
        // starts with 21 and is left alone.
        if (frame[0].at(0) == 'K')
            frame[0] = answer(0, 1, 2, 3, 400, 1234, 6);
        return 1;
    };
    device.setFactor1(0.5f);
    // The new 0.5 goes out as 50, hex 32, in place of the reported 400, and the reported 1234 goes
    // back as 04 D2.
    QCOMPARE(device.sent, QStringList({readFrame, "21 02 00 00 32 00 04 D2" + QString(" 00").repeated(42)}));
    QCOMPARE(device.factor1(), 0.5f);
    QCOMPARE(device.factor2(), 12.34f);
}

QTEST_GUILESS_MAIN(TestVp1SpiDevice)
#include "tst_vp1spidevice.moc"
