/*
 * Drives MessageLogger and InputErrorLogger against a temporary folder and compares the files byte
 * for byte. Records are collected in memory; writeToFiles() writes only logs that have changed,
 * while flushToFiles() writes every log, even an empty one. A fixed clock makes the time stamp in
 * front of a record predictable. The tests follow a record from the logging call through the port
 * and datagram switches to its file, and then check what happens to memory and files when the
 * folder changes.
 */
#include <QtTest>

#include <memory>

#include "KeptTemporaryDir.h"
#include "LoggingFixtures.h"
#include "logging/InputErrorLogger.h"
#include "logging/MessageLogger.h"

using namespace LoggingFiles;

// The per-port sentence logs and the input-error logs: which calls reach which file, the switches, the
// folder change and its removal of stale files.
class TestMessageLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void recordsReachTheirFiles_data();
    void recordsReachTheirFiles();
    void droppedRecordsDoNotComeBack();
    void newLoggerWritesOnlyOnFlush_data();
    void newLoggerWritesOnlyOnFlush();
    void unchangedLogsAreNotRewritten();
    void newFolderLosesStaleFiles();

private:
    // Replaced for each test and each data row, so files of one row cannot satisfy or spoil the
    // next.
    std::unique_ptr<KeptTemporaryDir> dir;
    // Ends with a slash because file names are appended to it directly, here and in the checks.
    QString folder() const { return dir->path() + "/"; }
    // Has to show the same moment as the stamp constant below; change one and the other must
    // follow.
    const FixedClock clock{QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::UTC)};
};

namespace {
const QByteArray stamp = "05-Mar-2019_14:07:09 (UTC) >> ";

// Selects the logging method a row calls. The rows store it as int, which QTest columns take
// without registering a type.
enum Call { PortMessage, PortError, NmeaDatagram, BinaryDatagram };
// Selects the one setting a row changes before it logs.
enum Switch { NoSwitch, PortOff, NmeaDatagramsOff, BinaryDatagramsOff };

const QStringList portFiles = {"NMEA_1.txt", "NMEA_2.txt", "NMEA_3.txt", "NMEA_UDP.txt"};
// Built from portFiles, so it must stay below it: constants in one source file are initialised
// from top to bottom. The error logger has these six files, the plain logger the first four.
const QStringList errorFiles = portFiles + QStringList{"UDP_NMEA_Datagrams.txt", "UDP_Binary_Datagrams.txt"};
}

void TestMessageLogger::init()
{
    dir.reset(new KeptTemporaryDir);
    QVERIFY(dir->isValid());
}

void TestMessageLogger::cleanup()
{
    dir.reset();
}

void TestMessageLogger::recordsReachTheirFiles_data()
{
    QTest::addColumn<bool>("errorLogger");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("switchedOff");
    QTest::addColumn<QString>("file");   // the only file that is not empty afterwards, or none
    QTest::addColumn<QByteArray>("text"); // its content behind the stamp

    // The expected text is the record as passed in, line end included, with << behind it.
    QTest::newRow("received sentence, Serial_1") << false << int(PortMessage) << int(Serial_1) << int(NoSwitch)
                                                 << "NMEA_1.txt" << QByteArray("$SDDPT,1.0,0.5*7F\r\n<<");
    QTest::newRow("received sentence, UDP") << false << int(PortMessage) << int(UDP) << int(NoSwitch)
                                            << "NMEA_UDP.txt" << QByteArray("$SDDPT,1.0,0.5*7F\r\n<<");
    QTest::newRow("Add_Serial_2 has no file") << false << int(PortMessage) << int(Add_Serial_2) << int(NoSwitch)
                                              << "" << QByteArray();
    // Here PortOff does the opposite of its name: the test body switches this port on, to show
    // that even then it has no file.
    QTest::newRow("Add_Serial_2 switched on has no file")
        << false << int(PortMessage) << int(Add_Serial_2) << int(PortOff) << "" << QByteArray();
    QTest::newRow("UDP switched off") << false << int(PortMessage) << int(UDP) << int(PortOff) << ""
                                      << QByteArray();
    // Error records carry the error's number and a colon before the text, so this one reads 3: and
    // then the sentence.
    QTest::newRow("sentence error 3 on Serial_2") << true << int(PortError) << int(Serial_2) << int(NoSwitch)
                                                   << "NMEA_2.txt" << QByteArray("3: $SDDPT,1.0,0.5*7F\r\n<<");
    QTest::newRow("sentence error on a port switched off")
        << true << int(PortError) << int(Serial_3) << int(PortOff) << "" << QByteArray();
    QTest::newRow("sentence datagram error") << true << int(NmeaDatagram) << int(UDP) << int(NoSwitch)
                                             << "UDP_NMEA_Datagrams.txt"
                                             << QByteArray("71: $SDDPT,1.0,0.5*7F\r\n<<");
    // The two datagram switches are independent of each other and of the port logs; this row and
    // the ones below turn one off and expect the other kinds to go through.
    QTest::newRow("sentence datagram error, binary logging off")
        << true << int(NmeaDatagram) << int(UDP) << int(BinaryDatagramsOff) << "UDP_NMEA_Datagrams.txt"
        << QByteArray("71: $SDDPT,1.0,0.5*7F\r\n<<");
    QTest::newRow("sentence error, binary logging off")
        << true << int(PortError) << int(UDP) << int(BinaryDatagramsOff) << "NMEA_UDP.txt"
        << QByteArray("3: $SDDPT,1.0,0.5*7F\r\n<<");
    QTest::newRow("sentence datagram error, its logging off")
        << true << int(NmeaDatagram) << int(UDP) << int(NmeaDatagramsOff) << "" << QByteArray();
    QTest::newRow("binary datagram error") << true << int(BinaryDatagram) << int(UDP) << int(NoSwitch)
                                           << "UDP_Binary_Datagrams.txt" << QByteArray("82: RaUdP<<");
    QTest::newRow("binary datagram error, its logging off")
        << true << int(BinaryDatagram) << int(UDP) << int(BinaryDatagramsOff) << "" << QByteArray();
    QTest::newRow("binary datagram error, sentence datagram logging off")
        << true << int(BinaryDatagram) << int(UDP) << int(NmeaDatagramsOff) << "UDP_Binary_Datagrams.txt"
        << QByteArray("82: RaUdP<<");
}

void TestMessageLogger::recordsReachTheirFiles()
{
    QFETCH(bool, errorLogger);
    QFETCH(int, call);
    QFETCH(int, port);
    QFETCH(int, switchedOff);
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    const QString sentence = QStringLiteral("$SDDPT,1.0,0.5*7F\r\n");
    {
        // Both loggers share the folder, but only the selected one is told to write. The other
        // adds no files, since a new logger writes nothing before a flush.
        InputErrorLogger errors(folder(), 500);
        MessageLogger messages(folder(), 500);
        MessageLogger& logger = errorLogger ? static_cast<MessageLogger&>(errors) : messages;
        // The second argument is true only for a received sentence on Add_Serial_2; in every other
        // row it switches the port off.
        if (switchedOff == PortOff)
            logger.setPortLogging(Port(port), call == PortMessage && port == Add_Serial_2);
        if (switchedOff == NmeaDatagramsOff)
            errors.setUdpNmeaDatagramLogging(false);
        if (switchedOff == BinaryDatagramsOff)
            errors.setUdpBinaryDatagramLogging(false);
        switch (call) {
        case PortMessage:
            logger.logMessageToFile(Port(port), sentence);
            break;
        case PortError:
            errors.logNmeaMessageErrorToFile(NmeaAddressError, Port(port), sentence);
            break;
        case NmeaDatagram:
            errors.logUdpDatagramErrorToFile(UdpTagChecksumError, sentence);
            break;
        case BinaryDatagram:
            errors.logUdpDatagramErrorToFile(BinaryHeaderError, QStringLiteral("RaUdP"));
            break;
        }
        logger.writeToFiles();
        const QStringList names = errorLogger ? errorFiles : portFiles;
        // An empty expected name matches no entry, so in those rows all files must be absent. The
        // checks run while both loggers still exist, so nothing done on their destruction can
        // affect them.
        for (const QString& name : names) {
            if (name == file)
                QCOMPARE(read(folder() + name), QByteArray(stamp + text));
            else
                QVERIFY2(!QFile::exists(folder() + name), qPrintable(name));
        }
    }
}

// A record that arrives while its port is off is lost, not held back: switching the port on again
// brings only what is logged from then on.
void TestMessageLogger::droppedRecordsDoNotComeBack()
{
    MessageLogger logger(folder(), 500);
    logger.setPortLogging(UDP, false);
    logger.logMessageToFile(UDP, "dropped");
    logger.setPortLogging(UDP, true);
    logger.logMessageToFile(UDP, "kept");
    logger.flushToFiles();
    QCOMPARE(read(folder() + "NMEA_UDP.txt"), QByteArray(stamp + "kept<<"));
}

void TestMessageLogger::newLoggerWritesOnlyOnFlush_data()
{
    QTest::addColumn<bool>("errorLogger");
    QTest::newRow("message logger") << false;
    QTest::newRow("error logger") << true;
}

// The logger is used through a base pointer, so the six files of the error logger show that the
// flush reaches its datagram logs as well, not only the four port logs.
void TestMessageLogger::newLoggerWritesOnlyOnFlush()
{
    QFETCH(bool, errorLogger);
    std::unique_ptr<MessageLogger> logger(errorLogger ? new InputErrorLogger(folder(), 500)
                                                      : new MessageLogger(folder(), 500));
    logger->writeToFiles();
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    logger->flushToFiles();
    QStringList expected = errorLogger ? errorFiles : portFiles;
    expected.sort();
    QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : qAsConst(expected))
        QCOMPARE(QFileInfo(folder() + name).size(), 0);
}

void TestMessageLogger::unchangedLogsAreNotRewritten()
{
    InputErrorLogger logger(folder(), 500);
    logger.logMessageToFile(Serial_1, "a");
    logger.logUdpDatagramErrorToFile(UdpHeaderError, "b");
    logger.writeToFiles();
    // Deleting the files makes a rewrite visible: the second writeToFiles() must not bring them
    // back, because nothing was logged in between.
    QVERIFY(QFile::remove(folder() + "NMEA_1.txt"));
    QVERIFY(QFile::remove(folder() + "UDP_NMEA_Datagrams.txt"));
    logger.writeToFiles();
    QVERIFY(!QFile::exists(folder() + "NMEA_1.txt"));
    QVERIFY(!QFile::exists(folder() + "UDP_NMEA_Datagrams.txt"));
    // The flush ignores whether a log has changed, and the records are still in memory, so both
    // files return with their full content.
    logger.flushToFiles();
    QCOMPARE(read(folder() + "NMEA_1.txt"), QByteArray(stamp + "a<<"));
    QCOMPARE(read(folder() + "UDP_NMEA_Datagrams.txt"), QByteArray(stamp + "79: b<<"));
}

void TestMessageLogger::newFolderLosesStaleFiles()
{
    QVERIFY(QDir(folder()).mkdir("next"));
    const QString next = folder() + "next/";
    // Four of these six must go: the ones with .txt or .log somewhere in the name, in capitals
    // too. NMEA_1.txt stays because it is one of the logger's own names, README because it has no
    // such ending.
    const QStringList present = {"NMEA_1.txt", "NMEA_1.txt.AbC123", "x.log", "README", "a.txt.txt", "B.TXT"};
    for (const QString& name : present)
        QVERIFY(write(next + name, "found there\n"));
    // A folder with a matching name, to show that only files are removed.
    QVERIFY(QDir(next).mkdir("sub.log"));

    InputErrorLogger logger(folder(), 500);
    // Logged before the folder changes and not yet written. It must turn up in the new folder and
    // leave no file in the old one.
    logger.logMessageToFile(Serial_2, "before");
    logger.setDirPath(next);
    QCOMPARE(QDir(next).entryList(QDir::Files, QDir::Name), (QStringList{"NMEA_1.txt", "README"}));
    QVERIFY(QDir(next + "sub.log").exists());
    QCOMPARE(read(next + "NMEA_1.txt"), QByteArray("found there\n"));

    logger.logMessageToFile(Serial_1, "after");
    logger.writeToFiles();
    // Not read: the log found there is replaced by the one in memory.
    QCOMPARE(read(next + "NMEA_1.txt"), QByteArray(stamp + "after<<"));
    QCOMPARE(read(next + "NMEA_2.txt"), QByteArray(stamp + "before<<"));
    QVERIFY(!QFile::exists(folder() + "NMEA_2.txt"));
    logger.flushToFiles();
    // The six logs of the error logger and README.
    QCOMPARE(QDir(next).entryList(QDir::Files).size(), 6 + 1);
}

// Written out instead of using the QTest macro because the locale must be set before the
// application object is created, when Qt takes it from the environment. The expected stamp has an
// English month name.
int main(int argc, char** argv)
{
    qputenv("LC_ALL", "C");
    QCoreApplication app(argc, argv);
    TestMessageLogger test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messagelogger.moc"
