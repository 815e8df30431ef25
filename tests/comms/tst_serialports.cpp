/*
 * Runs the serial readers and the port set against pseudo-terminals, so opening, line splitting,
 * writing, baud rates, RS-485 and the polling thread are tested without hardware. Tests make their
 * PtyPorts before opening a port and then work from both ends: bytes written to a pseudo-terminal
 * come out of a reader as lineReceived, and what sendMessage writes is read back from the
 * pseudo-terminal. In the default set both sides share an index: 0 for ttyS3, 1 for ttyS1, 2 for
 * ttyS2. Expected debug lines must be announced or captured before the call that writes them.
 */
#include <QtTest>

#include <QSerialPort>

#include "../core/PlatformRecorders.h"
#include "SerialFixtures.h"
#include "comms/NmeaPorts.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "comms/SerialReader.h"

namespace {
// Bytes of a text literal that may hold NUL bytes.
template <int size>
QByteArray bytesOf(const char (&text)[size])
{
    // The array size counts the closing NUL, hence the minus one: bytesOf("\0") has size 2 and
    // gives one byte. Without an explicit length QByteArray would stop at the first NUL.
    return QByteArray(text, size - 1);
}

// Every byte value once, in order: NUL, line ends and start characters among them.
QByteArray everyByteValue()
{
    QByteArray bytes;
    // The counter is an int because a char can't reach 256, and the loop would not end.
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes;
}
}

// A reader that counts its reads, so a test knows when the bytes it wrote have been taken in.
class WatchedReader : public SerialReader
{
    Q_OBJECT
public:
    using SerialReader::SerialReader;
    // The count rises even for a read that yields no line, so a test can also wait for noise that
    // emits nothing.
    void readAllLines() override
    {
        ++reads;
        SerialReader::readAllLines();
    }
    // Gives 0 while there is no port object, so it can be asked before opening.
    qint64 waiting() const { return serialPort() ? serialPort()->bytesAvailable() : 0; }
    int reads = 0;
};

// The three serial NMEA lines over pseudo-terminals: opening, reading lines, writing and baud rates.
class TestSerialPorts : public QObject
{
    Q_OBJECT
private:
    // Writes the chunk and waits until the reader has taken in every byte of it.
    static void deliver(const PtyPorts& ptys, WatchedReader& reader, const QByteArray& chunk)
    {
        // Taken before the write, so that a read caused by this chunk can't be missed.
        const int readsBefore = reader.reads;
        ptys.write(0, chunk);
        // Both conditions are needed: nothing is waiting before the bytes arrive either, and a
        // first read may take only part of the chunk. On a time-out the macro returns from deliver
        // only, so a caller with more to do has to ask currentTestFailed itself.
        QTRY_VERIFY_WITH_TIMEOUT(reader.reads > readsBefore && reader.waiting() == 0, 5000);
    }

private slots:
    void createPortsOpensTheThreeLines()
    {
        PtyPorts ptys;
        NmeaPorts ports;
        QVERIFY(ports.createPorts());
        // The order is that of the port indices, not of the device numbers.
        const QStringList names{"ttyS3", "ttyS1", "ttyS2"};
        const QList<int> modes{SerialReader::ReadWrite, SerialReader::ReadOnly, SerialReader::ReadWrite};
        for (int i = 0; i < 3; ++i) {
            SerialReader* reader = ports.getPort(i);
            QVERIFY(reader);
            QCOMPARE(reader->getPortName(), names.at(i));
            QCOMPARE(reader->getOpenMode(), modes.at(i));
            QVERIFY(reader->isOpen());
            const termios line = ptys.settings(i);
            // The casts are there because QCOMPARE wants both sides to have the same type.
            QCOMPARE(cfgetospeed(&line), speed_t(B4800));
            // CSIZE covers several bits, so the masked value is compared with CS8 as a whole.
            QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
            // No parity, one stop bit and no hardware flow control.
            QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
            // With software flow control on, the line would treat two byte values as control
            // signals instead of passing them as data.
            QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(0));
        }
        QVERIFY(ports.getPort(0)->sendMessage("$A\r\n") > 0);
        // The middle line is open but read-only, so writing to it is refused with -1.
        QCOMPARE(ports.getPort(1)->sendMessage("$A\r\n"), -1);
        QVERIFY(ports.getPort(2)->sendMessage("$A\r\n") > 0);
    }

    void missingLineFailsAndTheOthersOpen()
    {
        // ttyS1 is left out, so the middle one of the three openings fails.
        PtyPorts ptys({"ttyS3", "ttyS2"});
        NmeaPorts ports;
        QTest::ignoreMessage(QtDebugMsg, "Error opening port: ttyS1");
        // One failure makes the result false, yet ttyS2, which comes after the failing line, is
        // still opened.
        QVERIFY(!ports.createPorts());
        QVERIFY(ports.getPort(0)->isOpen());
        // The failed port keeps its reader object; only isOpen tells that it can't be used.
        QVERIFY(!ports.getPort(1)->isOpen());
        QVERIFY(ports.getPort(2)->isOpen());
        // Index 3 is one past the last line and gives a null pointer, so callers must check before
        // use.
        QTest::ignoreMessage(QtDebugMsg, "Wrong index/name of NMEA port!!!");
        QCOMPARE(ports.getPort(3), static_cast<SerialReader*>(nullptr));
    }

    void receivedLines_data()
    {
        // The chunks of a row are written one after the other, each taken in before the next,
        // which fixes where the reads are split. The expected lines keep their carriage return and
        // line feed.
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QStringList>("lines");
        const QByteArray depth = "$IIDPT,12.3,0.5*75\r\n";
        // Differs from the depth sentence, so a row can show which of the two came through after
        // damaged input.
        const QByteArray marker = "$SDDPT,12.3,0.5*62\r\n";
        QTest::newRow("noise in front") << QByteArrayList{"xx" + depth} << QStringList{depth};
        // The tail "$GPC," has no line feed yet and must be kept until "3*00" and the line end
        // arrive. The reader does not test sentence checksums: the characters of "GPA,1" XOR to
        // 4B, and the line with *00 is still expected.
        QTest::newRow("two and a partial third")
            << QByteArrayList{"$GPA,1*00\r\n$GPB,2*00\r\n$GPC,", "3*00\r\n"}
            << QStringList{"$GPA,1*00\r\n", "$GPB,2*00\r\n", "$GPC,3*00\r\n"};
        // A later "$" starts the sentence anew, so "$GPGG" is dropped and the depth sentence
        // survives.
        QTest::newRow("broken sentence in front") << QByteArrayList{"$GPGG" + depth} << QStringList{depth};
        // One "$" and 99 letters make 100 bytes. Had they been kept, the line end in the second
        // chunk would have completed them and a line of letters would come out before the marker.
        QTest::newRow("100 bytes without line feed")
            << QByteArrayList{"$" + QByteArray(99, 'A'), "\r\n" + marker} << QStringList{marker};
        // The length 21 is 11 bytes up to the NUL, the NUL, and 9 after it. Neither half of the
        // cut line may come out.
        QTest::newRow("NUL cuts the read") << QByteArrayList{QByteArray("$IIDPT,12.3\0,0.5*75\r\n", 21), marker}
                                           << QStringList{marker};
        QTest::newRow("noise without start character") << QByteArrayList{"abc,def\r\n", marker}
                                                       << QStringList{marker};
        // "!" starts a sentence as well, when no "$" stands before it on the line.
        QTest::newRow("exclamation mark") << QByteArrayList{"xx!AIVDM,1*00\r\n"} << QStringList{"!AIVDM,1*00\r\n"};

        // Line noise costs only the line it damages: every sentence after it arrives.
        const QByteArray tail = ",0.5*75\r\n";
        const QByteArray head = "$IIDPT,12.3";
        QTest::newRow("NUL, then a sentence in the same read")
            << QByteArrayList{bytesOf("$IIDPT,12.3\0,0.5*75\r\n") + marker} << QStringList{marker};
        // The damaged start and the depth sentence share one line, so dropping everything up to
        // the line feed would lose a good sentence.
        QTest::newRow("NUL before a sentence on its line")
            << QByteArrayList{bytesOf("$GPGGA,1\0") + depth + marker} << QStringList{depth, marker};
        QTest::newRow("NUL in noise") << QByteArrayList{bytesOf("ab\0cd") + depth} << QStringList{depth};
        QTest::newRow("NUL between two sentences")
            << QByteArrayList{depth + bytesOf("\0") + marker} << QStringList{depth, marker};
        // The depth sentence is put together from the first two reads. The "$SD" left behind it is
        // spoiled by the NUL after it and must not join what the third read brings.
        QTest::newRow("NUL in each of three reads")
            << QByteArrayList{bytesOf("\0") + head, tail + bytesOf("$SD\0"), bytesOf("\0\r\n") + marker}
            << QStringList{depth, marker};
        // 90 bytes of noise and 11 of sentence make 101 without a line feed. Giving up the whole
        // buffer here would lose the start of the depth sentence, so the part from the "$" has to
        // stay.
        QTest::newRow("long noise, then the start of a sentence")
            << QByteArrayList{QByteArray(90, 'x') + head, tail + marker} << QStringList{depth, marker};
        QTest::newRow("long unterminated sentence, then the start of one")
            << QByteArrayList{"$GPGGA," + QByteArray(100, '1') + head, tail} << QStringList{depth};
        // 160 start characters stand before the real one. Only the last "$" may count as the
        // start, or the run would come out in front of the depth sentence.
        QTest::newRow("long run of start characters")
            << QByteArrayList{QByteArray(120, '$') + QByteArray(40, '!') + head, tail} << QStringList{depth};
        // The first read leaves 67 bytes and the second adds 60 more before the "$", so the
        // unfinished sentence grows long only over two reads.
        QTest::newRow("long noise in two reads, then a sentence")
            << QByteArrayList{"$GPGGA," + QByteArray(60, '2'), QByteArray(60, '3') + head, tail}
            << QStringList{depth};
        // The values include a line feed, "!" and "$". The rest of the run, from "$" up to 0xFF,
        // is an open sentence that the "$" of the next one must cut.
        QTest::newRow("every byte value") << QByteArrayList{everyByteValue() + head, tail + marker}
                                          << QStringList{depth, marker};
        // Only a later "$" cuts a line.
        QTest::newRow("broken sentence, then an encapsulated one")
            << QByteArrayList{"$GPGG!AIVDM,1*00\r\n"} << QStringList{"$GPGG!AIVDM,1*00\r\n"};
        // This is why "!" does not restart a sentence begun with "$": it may be ordinary text, and
        // cutting there would destroy the line.
        QTest::newRow("! in a sentence's text")
            << QByteArrayList{"$GPTXT,01,01,02,A!B*00\r\n"} << QStringList{"$GPTXT,01,01,02,A!B*00\r\n"};
        QTest::newRow("broken encapsulated sentence, then a sentence")
            << QByteArrayList{"!AIVD" + depth} << QStringList{depth};
    }
    void receivedLines()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QStringList, lines);
        PtyPorts ptys;
        WatchedReader reader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        QVERIFY(reader.openPort());
        // The spy has to exist before the first chunk is written, or early lines would go
        // uncounted.
        QSignalSpy received(&reader, &SerialReader::lineReceived);
        for (const QByteArray& chunk : chunks) {
            deliver(ptys, reader, chunk);
            // A failed wait inside deliver does not end this function, so the row is left here
            // instead of comparing an incomplete list.
            if (QTest::currentTestFailed())
                return;
        }
        QStringList seen;
        // The const view keeps the range loop from detaching the spy's list.
        for (const QList<QVariant>& emitted : qAsConst(received)) {
            seen.append(emitted.at(0).toString());
            // The second signal argument is the index the reader was made with.
            QCOMPARE(emitted.at(1).toInt(), 0);
        }
        QCOMPARE(seen, lines);
    }

    void lineOutputDisabled()
    {
        PtyPorts ptys;
        WatchedReader reader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        QVERIFY(reader.openPort());
        reader.setLineOutputEnabled(false);
        QSignalSpy received(&reader, &SerialReader::lineReceived);
        deliver(ptys, reader, "$IIDPT,12.3,0.5*75\r\n");
        // The bytes are still read, which deliver has waited for; only the signal is held back.
        QCOMPARE(received.count(), 0);
    }

    void sendMessage()
    {
        PtyPorts ptys;
        SerialReader writer("ttyS3", 0, SerialReader::ReadWrite, 4800);
        // Writing before the port is open is refused with -1 instead of being queued.
        QCOMPARE(writer.sendMessage("$SDDPT,12.3,0.5*62\r\n"), -1);
        QVERIFY(writer.openPort());
        QCOMPARE(writer.sendMessage("$SDDPT,12.3,0.5*62\r\n"), 20);
        QCOMPARE(ptys.read(0, 20), QByteArray("$SDDPT,12.3,0.5*62\r\n"));
        // The degree sign is two bytes in UTF-8, C2 B0, but one byte, B0, goes out: the text is
        // sent as Latin-1, one byte for this character.
        QCOMPARE(writer.sendMessage(QString::fromUtf8("\u00b0")), 1);
        QCOMPARE(ptys.read(0, 1), QByteArray("\xb0"));
    }

    void baudRates()
    {
        PtyPorts ptys;
        SerialReader reader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        QVERIFY(reader.openPort());
        // A refused rate must leave the old one in force, both here and on the line.
        QVERIFY(!reader.setBaudRate(9600));
        QCOMPARE(reader.getBaudRate(), 4800);
        // Pairs of index and expected rate. The last step returns to 4800, so the change is also
        // seen going down.
        const QList<QPair<int, int>> steps{{1, 38400}, {2, 115200}, {5, 4800}};
        for (const auto& step : steps) {
            QVERIFY(reader.setBaudRateFromIndex(step.first));
            QCOMPARE(reader.getBaudRate(), step.second);
            QVERIFY(reader.isOpen());
            const termios line = ptys.settings(0);
            // The termios constants are codes, not the rates themselves, so each rate has to be
            // mapped to its constant.
            QCOMPARE(cfgetospeed(&line), speed_t(step.second == 38400 ? B38400 : step.second == 115200 ? B115200 : B4800));
        }
        QCOMPARE(reader.sendMessage("$A\r\n"), 4);
        QCOMPARE(ptys.read(0, 4), QByteArray("$A\r\n"));

        SerialReader readOnly("ttyS1", 1, SerialReader::ReadOnly, 4800);
        QVERIFY(readOnly.openPort());
        QVERIFY(readOnly.setBaudRateFromIndex(1));
        QVERIFY(readOnly.isOpen());
        // The port must still be read-only after the rate change; a port reopened for writing
        // would return 4 here.
        QCOMPARE(readOnly.sendMessage("$A\r\n"), -1);
    }

    void closePort()
    {
        PtyPorts ptys;
        SerialReader reader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        QVERIFY(reader.openPort());
        QTest::ignoreMessage(QtDebugMsg, "Closed port ttyS3");
        reader.closePort();
        QVERIFY(!reader.isOpen());
    }

    // A pseudo-terminal has no RS-485 mode: the refusal is logged once and the port goes on as it was.
    void rs485IsHandedToTheOpenPort()
    {
        PtyPorts ptys;
        WatchedReader reader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        // Made before the first setUseRs485, so a line written too early would be caught as well.
        DebugLog log;
        reader.setUseRs485(true); // no port yet: kept for the opening
        reader.setUseRs485(false);
        QVERIFY(reader.openPort()); // without the flag the device is not asked
        QCOMPARE(log.lines().filter("RS-485"), QStringList());
        const termios before = ptys.settings(0);

        reader.setUseRs485(true);
        // The wish is kept although the device refused it.
        QVERIFY(reader.getUseRs485());
        QCOMPARE(log.lines().filter("RS-485"), QStringList{"RS-485 not supported by port: ttyS3"});
        QVERIFY(reader.isOpen());
        const termios after = ptys.settings(0);
        // The refused request must leave character format, input handling and local modes as they
        // were, so the flags are compared with those read before it.
        QCOMPARE(after.c_cflag, before.c_cflag);
        QCOMPARE(after.c_iflag, before.c_iflag);
        QCOMPARE(after.c_lflag, before.c_lflag);
        QCOMPARE(cfgetospeed(&after), speed_t(B4800));
        QCOMPARE(reader.sendMessage("$A\r\n"), 4);
        QCOMPARE(ptys.read(0, 4), QByteArray("$A\r\n"));
        QSignalSpy received(&reader, &SerialReader::lineReceived);
        deliver(ptys, reader, "$IIDPT,12.3,0.5*75\r\n");
        QCOMPARE(received.count(), 1);

        // Nothing to switch off on a device without the mode.
        reader.setUseRs485(false);
        QCOMPARE(log.lines().filter("RS-485").size(), 1);

        // A reader opened with the flag set hands it over as it opens.
        SerialReader link("ttyS2", 2, SerialReader::ReadWrite, 4800);
        link.setUseRs485(true);
        QVERIFY(link.openPort());
        QCOMPARE(log.lines().filter("RS-485"),
                 QStringList({"RS-485 not supported by port: ttyS3", "RS-485 not supported by port: ttyS2"}));
        QVERIFY(link.isOpen());
    }

    // Polling readers live in the one shared polling thread; event-driven ones stay where they are.
    void pollingReadersShareOneThread()
    {
        PtyPorts ptys;
        DebugLog log;
        // On the heap because the order of deletion is part of the test, and without a parent
        // because Qt can't move an object with a parent to another thread.
        auto* first = new SerialReader("ttyS3", 0, SerialReader::ReadWrite, 4800);
        first->setQueryMode(SerialReader::Polling);
        QVERIFY(first->openPort());
        const QStringList lines = log.lines();
        // The count and order are exact, so a debug line added to the opening of a port changes
        // this test.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0), QString("About to open port: ttyS3"));
        QCOMPARE(lines.at(1), QString("Parrent: QObject(0x0)"));
        // The thread id differs from run to run, so only its form is checked.
        QVERIFY2(QRegularExpression("^Thread ID: 0x[0-9a-f]+$").match(lines.at(2)).hasMatch(), qPrintable(lines.at(2)));
        QCOMPARE(lines.at(3), QString("ttyS3 Query mode QueryMode::Polling."));
        QCOMPARE(lines.at(4), lines.at(2));
        QCOMPARE(lines.at(5), QString("Opened port for reading: ttyS3"));

        QThread* shared = first->thread();
        QVERIFY(shared != QThread::currentThread());
        QVERIFY(shared->isRunning());
        auto* second = new SerialReader("ttyS1", 1, SerialReader::ReadOnly, 4800);
        second->setQueryMode(SerialReader::Polling);
        QVERIFY(second->openPort());
        QCOMPARE(second->thread(), shared);
        SerialReader eventDriven("ttyS2", 2, SerialReader::ReadWrite, 4800);
        QVERIFY(eventDriven.openPort());
        QCOMPARE(eventDriven.thread(), QThread::currentThread());
        // The call comes from the test's thread while the reader lives in the shared one, and it
        // still returns the number of bytes written.
        QCOMPARE(first->sendMessage("$A\r\n"), 4);
        QCOMPARE(ptys.read(0, 4), QByteArray("$A\r\n"));

        // Destroying a polling reader stops the shared thread; the next polling reader starts it again.
        delete second;
        // The thread stops even though the first reader still lives in it.
        QVERIFY(shared->isFinished());
        // Deleting a reader whose thread has already stopped must work too.
        delete first;
        SerialReader third("ttyS1", 1, SerialReader::ReadOnly, 4800);
        third.setQueryMode(SerialReader::Polling);
        QVERIFY(third.openPort());
        // It is the same QThread object, started again, not a new one.
        QCOMPARE(third.thread(), shared);
        QVERIFY(shared->isRunning());
    }

    // This build's own platform keeps the serial lines out of the routing.
    void controllerIgnoresTheLinesOnThisPlatform()
    {
        PtyPorts ptys;
        NmeaPorts ports;
        QVERIFY(ports.createPorts());
        NmeaPortsCommunicationController controller(&ports);
        QVERIFY(!controller.getLoopTest());
        int groups = 0;
        connect(&controller, &NmeaPortsCommunicationController::receivedNmeaListFromSerial, [&groups] { ++groups; });
        // Called directly, so the result does not depend on the line reaching the reader.
        controller.lineReceivedFromSerial("$IIDPT,12.3,0.5*75\r\n", 0);
        QCOMPARE(groups, 0);
        controller.sendNmeaGroupOverSerialPort(NmeaGroupInfo({"$SDDPT,12.3,0.5*62\r\n"}, Serial_1));
        // Written after the group as a mark. If the group had gone to this port, the four bytes
        // read back would begin with its "$SDD", so no wait for silence is needed.
        ports.getPort(0)->sendMessage("$M\r\n");
        QCOMPARE(ptys.read(0, 4), QByteArray("$M\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestSerialPorts)
#include "tst_serialports.moc"
