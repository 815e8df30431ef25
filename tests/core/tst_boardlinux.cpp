/*
 * Runs the Linux board services against files in a temporary folder and checks what they read,
 * write, log and signal. Each test gets a new root, prepares the sysfs, /etc or /media files a
 * service expects, creates the service and compares the files afterwards. GPIO edges come from a
 * pipe, and interface commands are recorded, not run. The platform layer's settings are shared by
 * the whole process, so a test that changes one relies on cleanup() or on a destructor to put it
 * back. Work on other threads is waited for before its results are compared.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QThreadPool>

#include "BoardTexts.h"
#include "EventualWait.h"
#include "PlatformRecorders.h"
#include "TemporaryBoardRoot.h"
#include "core/DimmingController.h"
#include "core/ESStorageDeviceController.h"
#include "core/EthInterfaceData.h"
#include "core/EthernetInterfaces.h"
#include "unconstructed/AD7997.h"
#include "core/GpioContainer.h"
#include "core/GpioInterrupt.h"
#include "core/SerialNumberStore.h"
#include "core/SupplyVoltageReader.h"
#include "core/SystemInformation.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

namespace {
// Stands in for the wait on the value files: each raise(index) is one edge of the watched line at that
// index, handed out by the next wait; edges raised together come out of one wait, in order. The wake-up
// descriptor is watched as the real wait does.
class RaisedEdges : public GpioEdgeWaiter
{
public:
    RaisedEdges()
    {
        // Both ends are non-blocking, so a read from the empty pipe returns at once when only the
        // wake-up descriptor ended the poll.
        if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            qFatal("pipe2 failed");
        // The object registers itself, so it has to exist before a watching thread starts and must
        // outlive that thread.
        PlatformLayer::setEdgeWaiter(this);
    }
    ~RaisedEdges() override
    {
        PlatformLayer::setEdgeWaiter(nullptr);
        ::close(pipe[0]);
        ::close(pipe[1]);
    }

    void raise(const QList<int>& indexes)
    {
        QByteArray bytes;
        for (int index : indexes)
            bytes.append(char(index));
        // One write of a few bytes to a pipe is atomic, which keeps edges raised together in one
        // read. An empty list writes nothing and passes as well.
        QCOMPARE(::write(pipe[1], bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    bool wait(const QVector<int>& descriptors, int wakeDescriptor, QVector<int>* signalled) override
    {
        // Counted before the failure check, so a failed wait counts too. The counter is atomic
        // because the watching thread changes it while the test thread reads it.
        waits.fetchAndAddOrdered(1);
        if (failing)
            return false;
        // The timeout of -1 blocks until an edge is raised or the wake-up descriptor becomes
        // readable, so a test that ends a watch needs no edge.
        pollfd polled[2] = {{pipe[0], POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
        if (::poll(polled, 2, -1) < 0)
            return false;
        char raised[16];
        // Takes up to 16 indexes at once. After a pure wake-up the read returns -1, the loop does
        // not run and the wait succeeds with no index added.
        const ssize_t count = ::read(pipe[0], raised, sizeof raised);
        for (ssize_t i = 0; i < count; ++i) {
            // An index beyond the watched descriptors is dropped, so the caller only gets
            // positions that are valid in its own list.
            if (raised[i] < descriptors.size())
                signalled->append(raised[i]);
        }
        return true;
    }

    QAtomicInt waits = 0;
    // A plain bool, so it has to be set before the watching thread is started.
    bool failing = false;

private:
    int pipe[2] = {-1, -1};
};
}

// The board services of a "LINUX" display unit, with the platform layer's root at a temporary folder and
// its command runner recorded.
class TestBoardLinux : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void brightnessIsWrittenOnlyOnRequest();
    void ipIsTakenAndWritten();
    void addressTextsAreChecked_data();
    void addressTextsAreChecked();
    void macAddressIsChecked_data();
    void macAddressIsChecked();
    void interfaceIsRestartedWithoutShell();
    void buzzerDrivesItsLine_data();
    void buzzerDrivesItsLine();
    void supplyVoltages();
    void converterChannels_data();
    void converterChannels();
    void converterOperations();
    void realWaitTakesOnlyExceptionalEvents();
    void edgesReachTheContainerOncePerEdge();
    void watchedLines_data();
    void watchedLines();
    void failedWaitEndsTheThread();
    void watchingStopsWithItsThread();
    void serialNumbersBelowTheRoot();
    void usbStickIsAnnouncedAfterItsFolder();
    void mountTableLinesThatAreNotTheStick_data();
    void mountTableLinesThatAreNotTheStick();
    void sdCardRemoved();
    void serialNumberNamesTheFolders();
    void serialNumberTextsRefused_data();
    void serialNumberTextsRefused();

private:
    QString rootPath(const QString& boardPath) const { return root->path(boardPath); }
    void writeFile(const QString& boardPath, const QByteArray& content);
    QByteArray readFile(const QString& boardPath);
    void check(ESStorageDeviceController& controller);
    void writeGpioValues(const QStringList& numbers, const QByteArray& value);

    TemporaryBoardRoot* root = nullptr;
};

void TestBoardLinux::initTestCase()
{
    // Installed once, before any board service is created. The name HDX200 comes back in the
    // storage folder names, as in HDX200_99999.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "LINUX", "HDX200", "SD", "161")));
    QVERIFY(SystemInformation::instance()->isLinux);
}

void TestBoardLinux::init()
{
    root = new TemporaryBoardRoot;
}

void TestBoardLinux::cleanup()
{
    // Listings still running in the pool use files below the root, so they must end before the
    // root is deleted.
    QThreadPool::globalInstance()->waitForDone();
    // The buzzer line is a setting of the platform layer and not of a test object. Without the
    // reset, a row that chose 151 would change the tests after it.
    PlatformLayer::setBuzzerLineNumber("152");
    delete root;
    root = nullptr;
}

void TestBoardLinux::writeFile(const QString& boardPath, const QByteArray& content)
{
    // The parent folders are created as needed, so a test can name any board path directly. A
    // failed check only leaves this helper, not the calling test.
    QVERIFY(QDir().mkpath(QFileInfo(rootPath(boardPath)).path()));
    QFile file(rootPath(boardPath));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestBoardLinux::readFile(const QString& boardPath)
{
    QFile file(rootPath(boardPath));
    // The marker text keeps a missing file apart from an empty one in a failed comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One check of the mount table, and the USB stick's listing and announcement if one was started.
void TestBoardLinux::check(ESStorageDeviceController& controller)
{
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    // The order matters: the pool has to finish first, then the event loop delivers the results it
    // queued for this thread.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestBoardLinux::brightnessIsWrittenOnlyOnRequest()
{
    const QString path = "/sys/class/backlight/backlight/brightness";
    // The folder has to exist from the start, otherwise the missing file below would prove
    // nothing.
    QVERIFY(QDir().mkpath(QFileInfo(rootPath(path)).path()));
    DimmingController dimming;
    dimming.init();
    dimming.setBrightness(40);
    dimming.setBrightness(128);
    // The step up and the step down cancel out, so the value written at the end is again 128.
    dimming.increaseBrightness();
    dimming.decreaseBrightness();
    QVERIFY(!QFile::exists(rootPath(path)));
    dimming.writeBrightness();
    QCOMPARE(readFile(path), QByteArray("128\n"));
}

void TestBoardLinux::ipIsTakenAndWritten()
{
    QVERIFY(QDir().mkpath(rootPath("/etc/network")));
    EthernetInterfaces ethernet(nullptr, "eth0");
    EthInterfaceData* record = ethernet.getPrimaryInterface();
    QSignalSpy changed(record, &EthInterfaceData::changedIP);
    QSignalSpy overwritten(record, &EthInterfaceData::owerwriteInterfacesFile);
    record->setIP("192.168.1.20");
    QCOMPARE(changed.count(), 1);
    // Setting the same address again is no change and is not signalled a second time.
    record->setIP("192.168.1.20");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(record->getIP(), QString("192.168.1.20"));
    // Taking an address does not touch the interfaces file. Only writeToInterfaces() writes it and
    // signals that once.
    QCOMPARE(overwritten.count(), 0);

    ethernet.writeToInterfaces();
    QCOMPARE(QString::fromLatin1(readFile("/etc/network/interfaces")), handWrittenFullText("192.168.1.20"));
    QCOMPARE(overwritten.count(), 1);
}

void TestBoardLinux::addressTextsAreChecked_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::newRow("IP with a command line") << "IP" << "10.0.0.1\nup rm -rf /" << false;
    QTest::newRow("IP out of range") << "IP" << "300.1.1.1" << false;
    QTest::newRow("IP with three parts") << "IP" << "10.0.1" << false;
    QTest::newRow("IP as one number") << "IP" << "167772161" << false;
    QTest::newRow("IP in IPv6 form") << "IP" << "::ffff:10.0.0.1" << false;
    QTest::newRow("IP with blanks") << "IP" << " 10.0.0.1" << false;
    QTest::newRow("IP") << "IP" << "10.0.0.1" << true;
    QTest::newRow("netmask with a line") << "netmask" << "255.255.255.0\nup reboot" << false;
    QTest::newRow("netmask") << "netmask" << "255.255.0.0" << true;
    // Even a single trailing line feed is refused, since it would add a line to the interfaces
    // file.
    QTest::newRow("gateway with a line") << "gateway" << "10.0.0.1\n" << false;
    QTest::newRow("gateway") << "gateway" << "10.0.0.254" << true;
}

void TestBoardLinux::addressTextsAreChecked()
{
    QFETCH(QString, setter);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    // The folder must exist for writeToInterfaces() to create the file at the end.
    QVERIFY(QDir().mkpath(rootPath("/etc/network")));
    EthernetInterfaces ethernet(nullptr, "eth0");
    EthInterfaceData* record = ethernet.getPrimaryInterface();
    QSignalSpy changed(record, &EthInterfaceData::changedIP);
    if (!taken)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("EthInterfaceData - " + setter + " refused: " + text));
    const char* slot = setter == "IP" ? "setIP" : setter == "netmask" ? "setNetmask" : "setGateway";
    // The setter is called by its slot name so that one test body serves all rows. QVERIFY catches
    // a name that does not exist.
    QVERIFY(QMetaObject::invokeMethod(record, slot, Q_ARG(QString, text)));
    const QString kept = setter == "IP" ? record->getIP() : setter == "netmask" ? record->getNetmask()
                                                                                : record->getGateway();
    // A refused text leaves the field as it was, which is empty in a new record.
    QCOMPARE(kept, taken ? text : QString());
    // Only a new IP is signalled by changedIP, while netmask and gateway are taken silently.
    QCOMPARE(changed.count(), taken && setter == "IP" ? 1 : 0);

    ethernet.writeToInterfaces();
    const QString written = QString::fromLatin1(readFile("/etc/network/interfaces"));
    QCOMPARE(written.count('\n'), handWrittenFullText().count('\n'));
    QCOMPARE(written.contains(text), taken);
}

void TestBoardLinux::macAddressIsChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    // Upper and lower case may be mixed, and the text is kept exactly as given.
    QTest::newRow("six pairs") << "00:1A:2b:3C:4d:5E" << true;
    QTest::newRow("five pairs") << "00:1A:2B:3C:4D" << false;
    QTest::newRow("not hexadecimal") << "00:1A:2B:3C:4D:5G" << false;
    QTest::newRow("with a line") << "00:1A:2B:3C:4D:5E\nup reboot" << false;
    // A regular expression that ends in $ also matches before a final line feed, so this row needs
    // the whole text to be checked.
    QTest::newRow("trailing line feed") << "00:1A:2B:3C:4D:5E\n" << false;
}

void TestBoardLinux::macAddressIsChecked()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    EthInterfaceData record("eth0");
    if (!taken)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("EthInterfaceData - MAC refused: " + text));
    record.setMAC(text);
    QCOMPARE(record.getMAC(), taken ? text : QString());
}

void TestBoardLinux::interfaceIsRestartedWithoutShell()
{
    RecordingCommandRunner runner;
    // A shell would split this name at the semicolon. It has to reach the program as one unchanged
    // argument.
    EthInterfaceData record("eth0; reboot");
    record.restart();
    record.stopInterface();
    record.startInterface();
    // restart() accounts for the first two commands, ifdown and then ifup. The separate stop and
    // start add one each.
    QCOMPARE(runner.commands.size(), 4);
    const QStringList programs{"/sbin/ifdown", "/sbin/ifup", "/sbin/ifdown", "/sbin/ifup"};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!runner.commands.at(i).detached);
        QCOMPARE(runner.commands.at(i).program, programs.at(i));
        QCOMPARE(runner.commands.at(i).arguments, QStringList{"eth0; reboot"});
    }
}

void TestBoardLinux::buzzerDrivesItsLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("first line by default") << QString();
    QTest::newRow("line set in the platform layer") << "151";
}

void TestBoardLinux::buzzerDrivesItsLine()
{
    QFETCH(QString, line);
    // Only the folders are created, not the value files, so a value file found later was written
    // by the container.
    for (const QString& number : QStringList{"152", "151", "114"})
        QVERIFY(QDir().mkpath(rootPath("/sys/class/gpio/gpio" + number)));
    if (!line.isEmpty())
        PlatformLayer::setBuzzerLineNumber(line);
    const QString value = "/sys/class/gpio/gpio" + (line.isEmpty() ? QString("152") : line) + "/value";
    GpioContainer gpio;
    QCOMPARE(readFile("/sys/class/gpio/gpio152/direction"), QByteArray("out"));
    QCOMPARE(readFile("/sys/class/gpio/gpio151/direction"), QByteArray("in"));
    QCOMPARE(readFile("/sys/class/gpio/gpio152/edge"), QByteArray("both"));
    QCOMPARE(gpio.getFirstLine()->getEdge(), QString("both"));
    gpio.buzzerOn();
    QCOMPARE(readFile(value), QByteArray("1"));
    // Reading back through the line object shows that it uses the same value file as the buzzer.
    QVERIFY(gpio.findLine(line.isEmpty() ? "152" : line, line.isEmpty() ? "E24" : "E23")->readValue());
    gpio.buzzerOff();
    QCOMPARE(readFile(value), QByteArray("0"));
    // Switching the buzzer must not write to a line that is not its own.
    QVERIFY(!QFile::exists(rootPath("/sys/class/gpio/gpio114/value")));
}

void TestBoardLinux::supplyVoltages()
{
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage11_raw", "2480\n");
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage10_raw", "3103\n");
    writeFile("/sys/bus/iio/devices/iio:device0/in_voltage6_raw", "not a count");
    SupplyVoltageReader reader;
    // 2480 counts come out as 24.02 V and 3103 counts as 5.0012 V, about 9.69 mV and 1.61 mV per
    // count, so each rail has its own factor.
    QVERIFY(qAbs(reader.read24V() - 24.02f) < 0.01f);
    QVERIFY(qAbs(reader.read5V() - 5.0012f) < 0.001f);
    // A text that is not a number reads as exactly 0, the same result as for a missing file.
    QCOMPARE(reader.read3V3(), 0.0f);
    QCOMPARE(reader.readChannel("7"), 0.0f); // no file
}

void TestBoardLinux::converterChannels_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<float>("divider");
    QTest::addColumn<float>("volts");
    QTest::newRow("channel 0, 24 V rail") << 0 << QByteArray("2000\n") << 12.0f << 24.0f;
    QTest::newRow("channel 4, 3.3 V rail") << 4 << QByteArray("1100") << 3.0f << 3.3f;
    QTest::newRow("channel 7, no divider") << 7 << QByteArray("1023\n") << 1.0f << 1.023f;
}

void TestBoardLinux::converterChannels()
{
    QFETCH(int, channel);
    QFETCH(QByteArray, count);
    QFETCH(float, divider);
    QFETCH(float, volts);
    // With a scale of 1, one count is one millivolt. 2000 counts and a divider of 12 then give
    // 2000 * 12 / 1000 = 24 V.
    writeFile("/sys/bus/iio/devices/iio:device1/in_voltage_scale", "1.000000000\n");
    writeFile("/sys/bus/iio/devices/iio:device1/in_voltage" + QString::number(channel) + "_raw", count);
    AD7997 converter;
    using Reading = float (AD7997::*)(float);
    // The position in this list is the channel number, so a row can pick its method by index. The
    // order must not change.
    const QList<Reading> readings{&AD7997::readChannel0, &AD7997::readChannel1, &AD7997::readChannel2,
                                  &AD7997::readChannel3, &AD7997::readChannel4, &AD7997::readChannel5,
                                  &AD7997::readChannel6, &AD7997::readChannel7};
    // Only the file of this channel exists, so a method that read another channel's file would
    // return 0 and fail here.
    QVERIFY(qAbs((converter.*readings.at(channel))(divider) - volts) < 0.0001f);

    // Another channel has no file: logged, 0 V.
    const int other = (channel + 1) % 8;
    // The neighbour wraps round, so channel 7 is paired with channel 0. The log text names the
    // full path below the temporary root.
    const QString folder = rootPath("/sys/bus/iio/devices/iio:device1/");
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("AD7997 - cannot read " + folder + "in_voltage" + QString::number(other) + "_raw"));
    QCOMPARE((converter.*readings.at(other))(divider), 0.0f);
    // No scale: the count alone is no voltage.
    QVERIFY(QFile::remove(rootPath("/sys/bus/iio/devices/iio:device1/in_voltage_scale")));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("AD7997 - cannot read " + folder + "in_voltage_scale"));
    QCOMPARE((converter.*readings.at(channel))(divider), 0.0f);
}

void TestBoardLinux::converterOperations()
{
    const QString folder = "/sys/bus/iio/devices/iio:device1/";
    for (const QString& attribute : QStringList{"scan_elements/in_voltage0_en", "scan_elements/in_voltage5_en",
                                                "sampling_frequency", "buffer/enable", "buffer/length"})
        writeFile(folder + attribute, "0\n");
    // Replaces the "0" written by the loop, so that the length read back below differs from the
    // fallback value 0.
    writeFile(folder + "buffer/length", "128\n");
    AD7997 converter;
    QVERIFY(converter.enableChannel0(true));
    // Switches are written as a bare "1" or "0" without a line feed, and the old "0\n" is replaced
    // completely.
    QCOMPARE(readFile(folder + "scan_elements/in_voltage0_en"), QByteArray("1"));
    QVERIFY(converter.enableChannel5(false));
    QCOMPARE(readFile(folder + "scan_elements/in_voltage5_en"), QByteArray("0"));
    QVERIFY(converter.setSamplingFrequency(250));
    QCOMPARE(readFile(folder + "sampling_frequency"), QByteArray("250"));
    QVERIFY(converter.setBufferEnabled(true));
    QCOMPARE(readFile(folder + "buffer/enable"), QByteArray("1"));
    QCOMPARE(converter.readBufferLength(), 128);

    // An attribute the driver does not have is not created.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("AD7997 - cannot write " + rootPath(folder + "scan_elements/in_voltage3_en")));
    // The scan_elements folder already exists, so simply opening the file for writing would create
    // it. The refusal has to come from a check that the attribute exists.
    QVERIFY(!converter.enableChannel3(true));
    QVERIFY(!QFile::exists(rootPath(folder + "scan_elements/in_voltage3_en")));
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("AD7997 - cannot write " + rootPath(folder + "events/in_voltage1_thresh_rising_value")));
    QVERIFY(!converter.writeAttribute("events/in_voltage1_thresh_rising_value", "900"));
    writeFile(folder + "events/in_voltage1_thresh_rising_value", "1023\n");
    QVERIFY(converter.writeAttribute("events/in_voltage1_thresh_rising_value", "900"));
    // The shorter text replaces the old one. Written over "1023\n" without truncation, "900" would
    // have left "9003\n".
    QCOMPARE(readFile(folder + "events/in_voltage1_thresh_rising_value"), QByteArray("900"));
    QVERIFY(QFile::remove(rootPath(folder + "buffer/length")));
    QTest::ignoreMessage(QtDebugMsg, qPrintable("AD7997 - cannot read " + rootPath(folder + "buffer/length")));
    // A missing length file reads as 0, which a caller cannot tell from a real length of 0.
    QCOMPARE(converter.readBufferLength(), 0);
}

// Creates the folder of each line along with its value file, or overwrites the value if the file
// is already there.
void TestBoardLinux::writeGpioValues(const QStringList& numbers, const QByteArray& value)
{
    for (const QString& number : numbers)
        writeFile("/sys/class/gpio/gpio" + number + "/value", value);
}

// The wait that the board uses: a regular file never signals an edge, an exceptional event (here TCP urgent
// data, as a sysfs value file gives one on an edge) does, and the wake-up descriptor ends the wait.
void TestBoardLinux::realWaitTakesOnlyExceptionalEvents()
{
    writeFile("/regular", "0\n");
    const int regular = ::open(QFile::encodeName(rootPath("/regular")).constData(), O_RDONLY | O_CLOEXEC);
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sender = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at 0, so the system picks a free one at bind. getsockname() then fetches it
    // for the connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QVERIFY(regular >= 0 && wake >= 0 && listener >= 0 && sender >= 0);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 1), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    QCOMPARE(::connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const int receiver = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    QVERIFY(receiver >= 0);
    // Urgent data makes poll() report POLLPRI on the receiver, and nothing reads it during the
    // test.
    QCOMPARE(::send(sender, "!", 1, MSG_OOB), ssize_t(1));

    GpioEdgeWaiter* waiter = PlatformLayer::edgeWaiter();
    QVector<int> signalled;
    QVERIFY(waiter->wait({regular, receiver}, wake, &signalled));
    // The result holds positions in the list passed in, not descriptor numbers: 1 is the receiver.
    // A regular file always counts as readable, so a wait for ordinary input would have reported 0
    // too.
    QCOMPARE(signalled, QVector<int>{1});

    // An eventfd takes exactly eight bytes per write, hence the 64-bit type.
    const quint64 one = 1;
    QCOMPARE(::write(wake, &one, sizeof one), ssize_t(sizeof one));
    signalled.clear();
    // The receiver is left out because its unread urgent data would signal again. The wait
    // succeeds with an empty list, which is how a wake-up differs from an edge.
    QVERIFY(waiter->wait({regular}, wake, &signalled));
    QCOMPARE(signalled, QVector<int>());
    for (int descriptor : {regular, wake, listener, sender, receiver})
        ::close(descriptor);
}

void TestBoardLinux::edgesReachTheContainerOncePerEdge()
{
    writeGpioValues({"152", "151", "114"}, "0\n");
    // Declared before the container so that it is destroyed after it. The container ends its
    // thread on destruction, and until then that thread may still be using the waiter and its
    // pipe.
    RaisedEdges edges;
    GpioContainer gpio;
    QSignalSpy aux(&gpio, &GpioContainer::signalAuxInterrupt);
    QVERIFY(gpio.startAuxInterrupts());
    GpioInterrupt* interrupts = gpio.getInterrupts();
    QVERIFY(interrupts);
    QSignalSpy reported(interrupts, &GpioInterrupt::emitInterrupt);

    writeGpioValues({"151"}, "1\n");
    edges.raise({0});
    QTRY_COMPARE_WITH_TIMEOUT(aux.count(), 1, eventualWaitMs);
    writeGpioValues({"114"}, "1\n");
    edges.raise({1});
    QTRY_COMPARE_WITH_TIMEOUT(aux.count(), 2, eventualWaitMs);
    writeGpioValues({"151", "114"}, "0\n");
    // Two edges from one wait, with the second line first. Both must be reported, and in this
    // order.
    edges.raise({1, 0});
    QTRY_COMPARE_WITH_TIMEOUT(aux.count(), 4, eventualWaitMs);

    QVERIFY(interrupts->stopWatching());
    QVERIFY(interrupts->wait(10000));
    // With the thread ended, one more round of events delivers any surplus report, so the exact
    // comparisons below would notice it.
    QCoreApplication::processEvents();
    QStringList seen;
    for (const QList<QVariant>& emitted : qAsConst(aux))
        seen << emitted.at(0).toString() + "=" + (emitted.at(1).toBool() ? "1" : "0");
    QCOMPARE(seen, QStringList({"E23=1", "D18=1", "D18=0", "E23=0"}));
    QCOMPARE(reported.count(), 4);
    QCOMPARE(reported.at(2).at(0).toString(), QString("D18"));

    // A stopped watcher starts again.
    QVERIFY(gpio.startAuxInterrupts());
    edges.raise({0});
    QTRY_COMPARE_WITH_TIMEOUT(aux.count(), 5, eventualWaitMs);
    // The fifth report is the first one after the restart, and index 0 still stands for E23.
    QCOMPARE(aux.at(4).at(0).toString(), QString("E23"));
}

void TestBoardLinux::watchedLines_data()
{
    QTest::addColumn<QString>("buzzer");
    QTest::addColumn<QStringList>("valueFiles");
    QTest::addColumn<QStringList>("sources");
    QTest::newRow("inputs") << QString() << QStringList{"151", "114"} << QStringList{"E23", "D18"};
    // The line used as the buzzer is an output and is not watched, even though its value file
    // exists. D18 then moves up to index 0.
    QTest::newRow("buzzer on the second line") << "151" << QStringList{"151", "114"} << QStringList{"D18"};
    QTest::newRow("no value file of the second line") << QString() << QStringList{"114"} << QStringList{"D18"};
    QTest::newRow("no value file at all") << QString() << QStringList() << QStringList();
}

void TestBoardLinux::watchedLines()
{
    QFETCH(QString, buzzer);
    QFETCH(QStringList, valueFiles);
    QFETCH(QStringList, sources);
    for (const QString& number : QStringList{"152", "151", "114"})
        QVERIFY(QDir().mkpath(rootPath("/sys/class/gpio/gpio" + number)));
    writeGpioValues(valueFiles, "1\n");
    if (!buzzer.isEmpty())
        PlatformLayer::setBuzzerLineNumber(buzzer);
    RaisedEdges edges;
    GpioContainer gpio;
    QSignalSpy aux(&gpio, &GpioContainer::signalAuxInterrupt);
    for (const QString& number : QStringList{"151", "114"}) {
        // A warning is expected only for a line that should be watched and has no value file. The
        // buzzer line is skipped without one.
        if (number != buzzer && !valueFiles.contains(number))
            QTest::ignoreMessage(QtDebugMsg, qPrintable("GpioInterrupt - cannot watch "
                                                        + rootPath("/sys/class/gpio/gpio" + number + "/value")));
    }
    // The start succeeds even if no line can be watched, so the return value does not tell how
    // many lines there are.
    QVERIFY(gpio.startAuxInterrupts());
    QList<int> all;
    // The indexes count the lines really watched, not all the inputs. With only D18 left, its
    // index is 0.
    for (int i = 0; i < sources.size(); ++i)
        all << i;
    edges.raise(all);
    if (sources.isEmpty()) {
        // Nothing to watch: the thread ends by itself, without waiting.
        QVERIFY(gpio.getInterrupts()->wait(10000));
        QCOMPARE(edges.waits.loadAcquire(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(aux.count(), sources.size(), eventualWaitMs);
    for (int i = 0; i < sources.size(); ++i) {
        // The source name shows that an index still leads to the right line after another one has
        // been left out.
        QCOMPARE(aux.at(i).at(0).toString(), sources.at(i));
        QVERIFY(aux.at(i).at(1).toBool());
    }
}

void TestBoardLinux::failedWaitEndsTheThread()
{
    writeGpioValues({"151", "114"}, "0\n");
    RaisedEdges edges;
    edges.failing = true;
    GpioInterrupt interrupts;
    interrupts.addLine(GpioLine("151", "E23"));
    QSignalSpy reported(&interrupts, &GpioInterrupt::emitInterrupt);
    QTest::ignoreMessage(QtDebugMsg, "GpioInterrupt - waiting for edges failed");
    interrupts.start();
    QVERIFY(interrupts.wait(10000));
    // One failed wait ends the run. It is not tried again, which would otherwise become a busy
    // loop on a lasting error.
    QCOMPARE(edges.waits.loadAcquire(), 1);
    QCOMPARE(reported.count(), 0);
}

void TestBoardLinux::watchingStopsWithItsThread()
{
    writeGpioValues({"152", "151", "114"}, "0\n");
    RaisedEdges edges;
    // Created on the heap so that the test can delete it while the thread is still blocked in its
    // wait.
    auto* gpio = new GpioContainer;
    QVERIFY(gpio->startAuxInterrupts());
    QPointer<GpioInterrupt> interrupts = gpio->getInterrupts();
    QTRY_COMPARE_WITH_TIMEOUT(edges.waits.loadAcquire(), 1, eventualWaitMs); // blocked in its wait
    QVERIFY(interrupts->isRunning());
    delete gpio; // stops the watching and waits for the thread
    // The interrupt object belongs to the container and is gone with it, which the QPointer shows
    // by becoming null.
    QVERIFY(interrupts.isNull());

    // A stop asked for before the thread runs ends that run at once; the next run watches again.
    GpioInterrupt early;
    early.addLine(GpioLine("114", "D18"));
    QSignalSpy reported(&early, &GpioInterrupt::emitInterrupt);
    QVERIFY(early.stopWatching());
    early.start();
    QVERIFY(early.wait(10000));
    // The count is still the 1 from the first watcher, so the run stopped in advance never entered
    // a wait.
    QCOMPARE(edges.waits.loadAcquire(), 1);
    early.start();
    edges.raise({0});
    QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, eventualWaitMs);
    QCOMPARE(reported.at(0).at(0).toString(), QString("D18"));
}

void TestBoardLinux::serialNumbersBelowTheRoot()
{
    const QString folder = PlatformLayer::path("/opt/Serial_Number/");
    // The path is moved below the root with its trailing slash kept, as the store is given a
    // folder and not a file name.
    QCOMPARE(folder, root->path() + "/opt/Serial_Number/");
    writeFile("/opt/Serial_Number/Serial_Number.txt", "DisplaySerialNumber=12345\nSecondSerialNumber=678\n");
    SerialNumberStore store(folder, true);
    QCOMPARE(store.displaySerialNumber(), 12345);
    QCOMPARE(store.secondSerialNumber(), 678);

    // The program's own store reads and writes the same file below the root.
    SerialNumberStore* shared = SerialNumberStore::instance();
    QCOMPARE(shared->displaySerialNumber(), 12345);
    QCOMPARE(shared->secondSerialNumber(), 678);
    // 4000000000 is above 2147483647, the largest signed 32-bit value, but fits an unsigned one.
    // It must reach the file without turning negative.
    shared->setDisplaySerialNumber(4000000000u);
    QVERIFY(readFile("/opt/Serial_Number/Serial_Number.txt").contains("DisplaySerialNumber=4000000000"));
}

void TestBoardLinux::usbStickIsAnnouncedAfterItsFolder()
{
    // The table is empty at first, so the controller starts without devices and the stick appears
    // as a change.
    writeFile("/etc/mtab", "");
    ESStorageDeviceController controller;
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);
    // Recorded inside the signal handler, because a look at the folder after the wait could not
    // tell which of the two came first.
    bool folderAtAnnouncement = false;
    connect(&controller, &StorageDeviceController::devicePresenceChanged, this,
            [&] { folderAtAnnouncement = QDir(rootPath("/media/usb0/trelvik/HDX200_99999")).exists(); });

    writeFile("/etc/mtab", "/dev/root / ext4 rw 0 0\n/dev/sda1 /media/usb0 vfat rw 0 0\n");
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QCOMPARE(announced.count(), 0); // only once the stick's files have been listed
    // The wait runs the event loop, which the result of the listing on the pool thread needs to
    // get back to the controller.
    QVERIFY(announced.wait(10000));
    QVERIFY(folderAtAnnouncement);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.at(0).at(0).value<StorageDevice>(), UsbStick);
    QCOMPARE(announced.at(0).at(1).toBool(), true);
    // The same arrival is signalled a second time in the logging code's own device type, here USB
    // instead of UsbStick.
    QCOMPARE(logging.count(), 1);
    QCOMPARE(logging.at(0).at(0).value<enum_LogToDevice>(), USB);
    QCOMPARE(logging.at(0).at(1).toBool(), true);
    QVERIFY(controller.isDevicePresent(USB));
    QVERIFY(!controller.isDevicePresent(SD));
    QCOMPARE(controller.getDevicePath(USB), rootPath("/media/usb0/trelvik/HDX200_99999"));
    // The path of a device can be asked for while it is absent. 99999 stands in the folder name
    // until a serial number is set.
    QCOMPARE(controller.getDevicePath(SD), rootPath("/media/sd0/trelvik/HDX200_99999"));

    check(controller);
    QCOMPARE(announced.count(), 1); // no change, no announcement
}

void TestBoardLinux::mountTableLinesThatAreNotTheStick_data()
{
    QTest::addColumn<QByteArray>("mountTable");
    // The stick's line is valid, but reading the table ends at the empty line before it.
    QTest::newRow("after an empty line") << QByteArray("/dev/root / ext4 rw 0 0\n\n/dev/sda1 /media/usb0 vfat rw 0 0\n");
    QTest::newRow("longer mount point") << QByteArray("/dev/sda1 /media/usb0x vfat rw 0 0\n");
    QTest::newRow("below the mount point") << QByteArray("/dev/sda1 /media/usb0/part vfat rw 0 0\n");
    QTest::newRow("other case") << QByteArray("/dev/sda1 /MEDIA/USB0 vfat rw 0 0\n");
    // Fields are separated by single blanks, so the second blank makes an empty second field and
    // the mount point becomes the third.
    QTest::newRow("two blanks shift the fields") << QByteArray("/dev/sda1  /media/usb0 vfat rw 0 0\n");
}

void TestBoardLinux::mountTableLinesThatAreNotTheStick()
{
    QFETCH(QByteArray, mountTable);
    writeFile("/etc/mtab", mountTable);
    ESStorageDeviceController controller;
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    check(controller);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!controller.isDevicePresent(USB));
    // Without a stick no folders may be created either, as they would land in the board's own file
    // system.
    QVERIFY(!QDir(rootPath("/media/usb0/trelvik")).exists());
}

void TestBoardLinux::sdCardRemoved()
{
    writeFile("/etc/mtab", "/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    // The constructor already checks the mount table, so the card is known before the first
    // checkForDevices.
    QVERIFY(controller.isDevicePresent(SD));
    QVERIFY(QDir(rootPath("/media/sd0/trelvik/HDX200_99999")).exists());
    QVERIFY(QDir(rootPath("/media")).removeRecursively());
    // Created after the constructor's check, so that only the removal is counted.
    QSignalSpy announced(&controller, &StorageDeviceController::devicePresenceChanged);
    QSignalSpy logging(&controller, &ESStorageDeviceController::esDevicePresenceChanged);

    writeFile("/etc/mtab", "/dev/root / ext4 rw 0 0\n");
    // Called directly and not through check(), since a removal has no listing to wait for.
    QVERIFY(QMetaObject::invokeMethod(&controller, "checkForDevices"));
    QCOMPARE(announced.count(), 1); // at once, within the check
    QCOMPARE(announced.at(0).at(0).value<StorageDevice>(), SdCard);
    QCOMPARE(announced.at(0).at(1).toBool(), false);
    QCOMPARE(logging.count(), 1);
    QCOMPARE(logging.at(0).at(0).value<enum_LogToDevice>(), SD);
    QCOMPARE(logging.at(0).at(1).toBool(), false);
    // The whole media folder was deleted above. The check must not create folders for a card that
    // is gone.
    QVERIFY(!QDir(rootPath("/media")).exists());
}

void TestBoardLinux::serialNumberNamesTheFolders()
{
    writeFile("/etc/mtab", "/dev/sda1 /media/usb0 vfat rw 0 0\n/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    // The constructor found the stick and started its listing. That has to be finished and
    // delivered before the serial number changes the folders.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // On both devices the folder for the new number is created at once, without another check of
    // the mount table.
    controller.setProductSerialNumber(1234);
    QVERIFY(QDir(rootPath("/media/usb0/trelvik/HDX200_1234")).exists());
    QVERIFY(QDir(rootPath("/media/sd0/trelvik/HDX200_1234")).exists());
    QCOMPARE(controller.getDevicePath(USB), rootPath("/media/usb0/trelvik/HDX200_1234"));
    QCOMPARE(controller.getStoragePath(), rootPath("/opt"));
    // The internal storage needs no entry in the mount table to be present.
    QVERIFY(controller.isDevicePresent(Internal));
}

void TestBoardLinux::serialNumberTextsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("leaves the base folder") << "../../etc";
    QTest::newRow("not only digits") << "12a";
    QTest::newRow("empty") << "";
    QTest::newRow("sub-folder") << "12/34";
    // Only digits are allowed in the whole text, and a final line feed is easily missed by a
    // pattern that ends in $.
    QTest::newRow("trailing line feed") << "1234\n";
}

void TestBoardLinux::serialNumberTextsRefused()
{
    QFETCH(QString, text);
    writeFile("/etc/mtab", "/dev/mmcblk0p1 /media/sd0 vfat rw 0 0\n");
    ESStorageDeviceController controller;
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("StorageDeviceController::setProductSerialNumber() - serial number refused: " + text));
    controller.setProductSerialNumber(text);
    // After a refusal the folder name stays on the number in use before.
    QCOMPARE(controller.getDevicePath(SD), rootPath("/media/sd0/trelvik/HDX200_99999"));
    // Comparing the complete listing also catches a folder with an unexpected name, such as
    // HDX200_12 from the text "12/34".
    QCOMPARE(QDir(rootPath("/media/sd0/trelvik")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"HDX200_99999"});
    QCOMPARE(QDir(rootPath("/media/sd0")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"trelvik"});
    QVERIFY(!QDir(rootPath("/media/etc")).exists());
}

// A QCoreApplication is enough, since the event loop is needed for queued signals but no window is
// opened.
QTEST_GUILESS_MAIN(TestBoardLinux)
#include "tst_boardlinux.moc"
