#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "CentralTestSystem.h"
#include "NamedChild.h"
#include "RuntimePagesShown.h"
#include "../nmea/SendRequests.h"
#include "../nmea/SentenceIntake.h"
#include "data/ESLocalSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"
#include "widgets/DimmingSetupScreen.h"
#include "widgets/NetworkSelectWidget.h"
#include "widgets/ThemeColorSingleton.h"
#include "widgets/enum_ColorPalette.h"

namespace {

RemoteDimmingSetup* dimming()
{
    return ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
}

LocalDimmingSetupContainer* presets()
{
    return ESDataClass::instance()->getLocalSetup()->getDimmingSetupContainer();
}

void setPreset(LocalDimmingSetup* preset, int brightness, int theme, int pageColour)
{
    preset->setBrightness(brightness);
    preset->setColorPalette(theme);
    preset->setEchogramColorPageA(pageColour);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// A DDC sentence with the talker's fields and its checksum: "$SDDDC,N,20,N,C*0E".
QString withChecksum(const QString& talker, const QString& fields)
{
    const QString body = talker + "DDC," + fields;
    return "$" + body + "*" + calculateChecksum(body);
}

// The unit's sentences of the given fields, in order, each on Serial_1, Serial_3 and UDP.
QStringList sentOnItsPorts(const QStringList& sent)
{
    QStringList lines;
    for (const QString& fields : sent) {
        const QString line = withChecksum("SD", fields) + "\r\n";
        lines << "Serial_1 " + line << "Serial_3 " + line << "UDP " + line;
    }
    return lines;
}

// The dimming file as it holds preset, brightness, palette and current brightness ("N,50,N,50") in RX/TX, the
// received brightness taken.
QByteArray dimmingFileOf(const QString& kept)
{
    const QStringList v = kept.split(',');
    const QString letters = "DKNO";
    return QString("OperationMode=1,IgnorePercentageInDdc=1,DimmingPreset=%1,BrightnessPercentage=%2,"
                   "ColorPalette=%3,CurrentBrightnessPercentage=%4,DimmingPresetEnum=%5,ColorPaletteEnum=%6")
        .arg(v.at(0), v.at(1), v.at(2), v.at(3))
        .arg(letters.indexOf(v.at(0)))
        .arg(letters.indexOf(v.at(2)))
        .toLatin1();
}

QList<LocalDimmingSetup*> presetList(LocalDimmingSetupContainer* container)
{
    return {container->getDayDimmingSetup(), container->getTwilightDimmingSetup(),
            container->getNightDimmingSetup(), container->getOffDimmingSetup()};
}

// The files of the four presets, by path.
QMap<QString, QByteArray> presetFiles(LocalDimmingSetupContainer* container)
{
    QMap<QString, QByteArray> files;
    for (LocalDimmingSetup* preset : presetList(container))
        files.insert(preset->filePath(), fileBytes(preset->filePath()));
    return files;
}

// The files the dimming writes: the dimming setting's, the presets' and those of runtime pages A to C.
QMap<QString, QByteArray> dimmingFiles()
{
    QMap<QString, QByteArray> files = presetFiles(presets());
    files.insert(dimming()->filePath(), fileBytes(dimming()->filePath()));
    for (const QString page : {"A", "B", "C"}) {
        const QString path = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(page)->filePath();
        files.insert(path, fileBytes(path));
    }
    return files;
}

// The level of 0 to 255 a received percentage sets.
int levelOf(int percent)
{
    return int(percent * 2.56);
}

} // namespace

// A dimming command received from the bridge, through the DDC handler, the dimming setting, the dimming page
// and the central object's store: it is applied whole before the unit sends its own command and before the
// dimming file is saved, so that both carry the command's preset and palette with the brightness in force.
class TestCentralBaseDimmingCommand : public QObject
{
    Q_OBJECT

private:
    CentralTestSystem* central = nullptr;
    NmeaHandler* handler = nullptr;
    QTimer* guard = nullptr;
    // The start of this program, on the files a first run left: the presets' files before and after it, the
    // dimming commands it sent and the echo colour of runtime page A after it.
    QMap<QString, QByteArray> presetFilesBeforeStart;
    QMap<QString, QByteArray> presetFilesAfterStart;
    QStringList dimmingSentAtStart;
    int pageColourAfterStart = -1;

    BaseScreen* window() const { return central->getBaseScreen(); }
    RuntimeScreens* runtimePages() const { return window()->getRuntimeScreens(); }
    int levelInForce() const { return int(window()->getCurrentBrightness()); }

    // A first run, whose runtime popup picked Day's letters from a bridge dimmer's level and applied Day's echo
    // colour to pages A to C, left the bridge's Night in force in the dimming file, with Night's own echo
    // colours (Brown) in its preset, and the pages saved in Orange.
    static void writeFilesOfAFirstRun()
    {
        ESLocalSetup firstRun(nullptr, "LocalSetup");
        LocalDimmingSetup* night = firstRun.getDimmingSetupContainer()->getNightDimmingSetup();
        night->setEchogramColorPageA(0);
        night->setEchogramColorPageB(0);
        night->setEchogramColorPageC(0);
        firstRun.getDimmingSetup()->setDimmingPreset("N");
        firstRun.getDimmingSetup()->setColorPalette("N");
        firstRun.getRuntimeScreenSetup("A")->setEchoColour(1);
        QCOMPARE(firstRun.getRuntimeScreenSetup("C")->getEchoColour(), 1);
        firstRun.saveAllToFiles();
    }

    // The runtime pages shown, their popup closed, and Day in force at the percentage, set by the bridge and
    // recorded, in RX/TX with the received brightness taken.
    void onRuntimePagesAt(int percent)
    {
        turnTo(runtimePages());
        QVERIFY(runtimePages()->isVisible());
        dimming()->setIgnorePercentageInDdc(1);
        dimming()->setBrightnessPercentage(percent);
        QCOMPARE(levelInForce(), levelOf(percent));
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), percent);
        QVERIFY(runOutRuntimePopup(window()));
        QCOMPARE(dimming()->getDimmingPreset(), QString("D"));
        guard->stop();
        dimming()->saveToFile();
    }
    // The unit sent the sentences of the given fields, each on its three ports, and the dimming setting and its
    // file hold preset, brightness, palette and current brightness as given ("N,50,N,50").
    static void sentAndKept(const SendRequests& requests, const QStringList& sent, const QString& kept)
    {
        QCOMPARE(requests.sentences(), sentOnItsPorts(sent));
        QCOMPARE(requests.total(), 3 * sent.size());
        QCOMPARE(fileBytes(dimming()->filePath()), dimmingFileOf(kept));
        const QStringList v = kept.split(',');
        QCOMPARE(dimming()->getDimmingPreset(), v.at(0));
        QCOMPARE(dimming()->getBrightnessPercentage(), v.at(1).toInt());
        QCOMPARE(dimming()->getColorPalette(), v.at(2));
        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), v.at(3).toInt());
    }
    // A command of the bridge's dimmer, received on UDP once the guard of the last one is over.
    void receive(const QString& fields)
    {
        guard->stop();
        QCOMPARE(SentenceIntake::feed(handler, withChecksum("II", fields), "UDP"), 0);
    }

private slots:
    void initTestCase()
    {
        writeFilesOfAFirstRun();
        if (QTest::currentTestFailed())
            return;
        presetFilesBeforeStart = presetFiles(presets());
        SendRequests atStart;
        central = new CentralTestSystem;
        QVERIFY(central->buildWiredAndShown());
        QCOMPARE(dimming()->getDimmingPreset(), QString("N")); // as the first run left it
        // The start's announcement of the dimming in force, as the program makes it once its window shows.
        emit dimming()->DimmingPresetChanged(dimming()->getDimmingPreset());
        emit dimming()->ColorPaletteChanged(dimming()->getColorPalette());
        presetFilesAfterStart = presetFiles(presets());
        dimmingSentAtStart = atStart.sentences().filter("DDC,");
        pageColourAfterStart = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("A")->getEchoColour();
        handler = NmeaHandlerContainer::instance()->getHandler("SD", "DDC");
        QVERIFY(handler);
        guard = NAMED_CHILD(QTimer, handler, "ddcGuardTimer");
        ValidatedProperty::validityTimer()->stop();
    }
    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
    }
    // Day in force at 50 % (level 128) in the Day theme and echogram colours, as the dimming file holds it;
    // each preset with a theme and a page A colour of its own.
    void init()
    {
        setPreset(presets()->getDayDimmingSetup(), 205, Yellow, 0);
        setPreset(presets()->getTwilightDimmingSetup(), 100, Pale_Green, 1);
        setPreset(presets()->getNightDimmingSetup(), 6, Pale_Yellow, 3);
        setPreset(presets()->getOffDimmingSetup(), 1, Pale_Yellow, 2);
        dimming()->setOperationMode(1);
        dimming()->setPropertyValid("BrightnessPercentage", true);
        dimming()->setDimmingPreset("D");
        dimming()->setColorPalette("D");
        central->getBaseScreen()->setCurrentBrightness(128, false);
        ThemeColorSingleton::instance()->setPreviewColor(Yellow);
        ThemeColorSingleton::instance()->setColor(Yellow);
        dimming()->setCurrentBrightnessPercentage(50);
        dimming()->setBrightnessPercentage(50);
        ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("A")->setEchoColour(0);
        guard->stop();
    }

    void receivedCommand_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ignorePercentage"); // 0 Yes, 1 No
        QTest::addColumn<QString>("received");
        QTest::addColumn<QStringList>("sent"); // fields of the sentences sent, each on Serial_1, Serial_3, UDP
        QTest::addColumn<QString>("kept"); // preset, brightness, palette, current brightness; empty: no save
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("pageColour");
        QTest::addColumn<int>("level");

        QTest::newRow("RX/TX, brightness taken")
            << 1 << 1 << "N,20,N,C" << QStringList{"N,20,N,C", "N,20,N,R"} << "N,20,N,20"
            << int(Pale_Yellow) << 3 << 51;
        QTest::newRow("RX/TX, brightness ignored: the preset's level")
            << 1 << 0 << "N,20,N,C" << QStringList{"N,2,N,C", "N,,N,R"} << "N,2,N,2" << int(Pale_Yellow)
            << 3 << 6;
        QTest::newRow("RX/TX, no brightness: the preset's level")
            << 1 << 1 << "K,,K,C" << QStringList{"K,39,K,C", "K,,K,R"} << "K,39,K,39" << int(Pale_Green)
            << 1 << 100;
        QTest::newRow("RX/TX, letters only") << 1 << 1 << "N,50,N,C" << QStringList{"N,50,N,R"}
                                             << "N,50,N,50" << int(Pale_Yellow) << 3 << 128;
        QTest::newRow("RX, brightness taken") << 0 << 1 << "N,20,N,C" << QStringList{"N,20,N,R"}
                                              << "N,20,N,20" << int(Pale_Yellow) << 3 << 51;
        QTest::newRow("RX, letters only") << 0 << 1 << "N,50,N,C" << QStringList{"N,50,N,R"} << "N,50,N,50"
                                          << int(Pale_Yellow) << 3 << 128;
        QTest::newRow("TX, from a serial port: the unit's own values")
            << 2 << 1 << "N,20,N,C" << QStringList{"D,50,D,C", "N,20,N,R"} << QString() << int(Yellow) << 0
            << 128;
    }
    void receivedCommand()
    {
        QFETCH(int, mode);
        QFETCH(int, ignorePercentage);
        QFETCH(QString, received);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, theme);
        QFETCH(int, pageColour);
        QFETCH(int, level);
        dimming()->setOperationMode(mode);
        dimming()->setIgnorePercentageInDdc(ignorePercentage);
        dimming()->saveToFile();
        const QByteArray before = fileBytes(dimming()->filePath());
        QVERIFY(before.contains("DimmingPreset=D,BrightnessPercentage=50,ColorPalette=D"));
        // No save while the command is being stored: each field's change finds the file as it was.
        QList<QByteArray> whileStoring;
        const auto look = [&whileStoring] { whileStoring << fileBytes(dimming()->filePath()); };
        QList<QMetaObject::Connection> looks{
            connect(dimming(), &RemoteDimmingSetup::DimmingPresetChanged, this, look),
            connect(dimming(), &RemoteDimmingSetup::BrightnessPercentageChanged, this, look),
            connect(dimming(), &RemoteDimmingSetup::ColorPaletteChanged, this, look)};
        SendRequests requests;

        QCOMPARE(SentenceIntake::feed(handler, withChecksum("II", received), "Serial_1"), 0);
        for (const QMetaObject::Connection& connection : looks)
            disconnect(connection);

        QStringList expected;
        for (const QString& fields : sent)
        {
            const QString line = withChecksum("SD", fields) + "\r\n";
            expected << "Serial_1 " + line << "Serial_3 " + line << "UDP " + line;
        }
        QCOMPARE(requests.sentences(), expected);
        QCOMPARE(requests.total(), expected.size());

        QVERIFY(!whileStoring.isEmpty() || kept.isEmpty());
        for (const QByteArray& seen : whileStoring)
            QCOMPARE(seen, before);
        QByteArray after = before;
        if (!kept.isEmpty()) {
            const QStringList v = kept.split(',');
            const QString letters = "DKNO";
            after = QString("OperationMode=%1,IgnorePercentageInDdc=%2,DimmingPreset=%3,BrightnessPercentage=%4,"
                            "ColorPalette=%5,CurrentBrightnessPercentage=%6,DimmingPresetEnum=%7,ColorPaletteEnum=%8")
                        .arg(mode)
                        .arg(ignorePercentage)
                        .arg(v.at(0), v.at(1), v.at(2), v.at(3))
                        .arg(letters.indexOf(v.at(0)))
                        .arg(letters.indexOf(v.at(2)))
                        .toLatin1();
        }
        QCOMPARE(fileBytes(dimming()->filePath()), after);

        QCOMPARE(int(ThemeColorSingleton::instance()->getColorEnum()), theme);
        QCOMPARE(ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("A")->getEchoColour(), pageColour);
        QCOMPARE(int(central->getBaseScreen()->getCurrentBrightness()), level);
    }

    // The start reads the runtime pages' echo colours and announces them; it stores none of them in a preset,
    // and gives the pages the colour of the preset in force.
    void startWritesNoPreset()
    {
        QCOMPARE(presetFilesBeforeStart.size(), 4);
        const QByteArray night = presetFilesBeforeStart.value(presets()->getNightDimmingSetup()->filePath());
        QVERIFY2(night.contains("EchogramColorPageA=0,EchogramColorPageB=0,EchogramColorPageC=0"), night.constData());
        QCOMPARE(presetFilesAfterStart, presetFilesBeforeStart);
        QCOMPARE(dimmingSentAtStart, QStringList());
        QCOMPARE(pageColourAfterStart, 0);
    }

    void commandOnRuntimePages_data()
    {
        QTest::addColumn<QStringList>("received"); // in turn, the popup run out after each
        QTest::addColumn<QStringList>("sent");     // fields of the sentences sent, each on Serial_1, Serial_3, UDP
        QTest::addColumn<QString>("kept");         // preset, brightness, palette, current brightness
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("pageColour");

        // Day at 80 %. Bands of the presets' levels: Off to 1, Night to 6, Twilight to 100, Day above.
        QTest::newRow("N,50,N: level in Day's band") << QStringList{"N,50,N,C"}
                                                     << QStringList{"N,50,N,C", "N,50,N,R"} << "N,50,N,50"
                                                     << int(Pale_Yellow) << 3;
        QTest::newRow("N,20,N: level in Twilight's band") << QStringList{"N,20,N,C"}
                                                          << QStringList{"N,20,N,C", "N,20,N,R"} << "N,20,N,20"
                                                          << int(Pale_Yellow) << 3;
        QTest::newRow("K,60,D: Twilight, Day's palette") << QStringList{"K,60,D,C"}
                                                         << QStringList{"K,60,D,C", "K,60,D,R"} << "K,60,D,60"
                                                         << int(Yellow) << 1;
        QTest::newRow("D,5,D, then an empty command")
            << QStringList{"D,5,D,C", ",,,C"} << QStringList{"D,5,D,C", "D,5,D,R", ",,,R"} << "D,5,D,5"
            << int(Yellow) << 0;
        QTest::newRow("N,99,N, then an empty command")
            << QStringList{"N,99,N,C", ",,,C"} << QStringList{"N,99,N,C", "N,99,N,R", ",,,R"} << "N,99,N,99"
            << int(Pale_Yellow) << 3;
    }
    // The runtime popup opens on a bridge dimmer's level and follows it, but keeps the letters received: the
    // theme, the echo colour and the files stay those of the command when the popup runs out and at the next
    // save.
    void commandOnRuntimePages()
    {
        QFETCH(QStringList, received);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, theme);
        QFETCH(int, pageColour);
        onRuntimePagesAt(80);
        if (QTest::currentTestFailed())
            return;
        BrightnessSliderWrapper* popup = FOUND(runtimePopup(window()));
        QTimer* idle = FOUND(popup->findChild<QTimer*>("noActivityTimer"));
        auto* shown = NAMED_CHILD(QSlider, runtimePages(), "brightness_slider");
        SendRequests requests;

        for (const QString& command : received) {
            receive(command);
            if (command == received.first()) {
                QVERIFY(idle->isActive());
                QVERIFY(!shown->isHidden());
                QCOMPARE(shown->value(), levelInForce());
            }
            const QMap<QString, QByteArray> files = dimmingFiles();
            QVERIFY(runOutRuntimePopup(window()));
            QVERIFY(shown->isHidden());
            QCOMPARE(dimmingFiles(), files);
        }

        sentAndKept(requests, sent, kept);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(levelInForce(), levelOf(kept.section(',', 1, 1).toInt()));
        QCOMPARE(int(ThemeColorSingleton::instance()->getColorEnum()), theme);
        QCOMPARE(ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("A")->getEchoColour(), pageColour);
    }

    void operatorOnRuntimePopup_data()
    {
        QTest::addColumn<QString>("commandAfter"); // received after the operator's change; empty: none
        QTest::addColumn<QStringList>("sent");     // "%1": the percentage of the operator's level
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("theme");

        QTest::newRow("lowered into Night's band") << QString() << QStringList{"N,%1,N,C"} << "N,%1,N,%1"
                                                   << int(Pale_Yellow);
        QTest::newRow("lowered, then a command") << "K,60,D,C" << QStringList{"K,60,D,C", "K,60,D,R"}
                                                 << "K,60,D,60" << int(Yellow);
    }
    // The operator opens the runtime popup with - and taps its slider low, into Night's band: as the popup
    // waits it picks Night's letters, and the command it sends when it hides carries them. A command received
    // meanwhile stops the picking: its letters stay.
    void operatorOnRuntimePopup()
    {
        QFETCH(QString, commandAfter);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, theme);
        onRuntimePagesAt(80);
        if (QTest::currentTestFailed())
            return;
        auto* slider = NAMED_CHILD(QSlider, runtimePages(), "brightness_slider");
        auto* decrease = NAMED_CHILD(QPushButton, runtimePages(), "brightness_red_button");
        SendRequests requests;

        QTest::mouseClick(decrease, Qt::LeftButton);
        QCOMPARE(levelInForce(), levelOf(80) - 1);
        QVERIFY(!slider->isHidden());
        QCOMPARE(dimming()->getDimmingPreset(), QString("D"));
        // A tap far from the handle, at the lowest place that reads 4 (Night's band: 2 to 6).
        const int height = slider->height();
        const double range = slider->maximum() - slider->minimum();
        int fromBottom = 0;
        while (fromBottom < height && int(range * fromBottom / height + slider->minimum()) < 4)
            ++fromBottom;
        const QPoint at(slider->width() / 2, height - fromBottom);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
        const int level = levelInForce();
        QCOMPARE(level, 4);
        QTimer* idle = FOUND(runtimePopup(window())->findChild<QTimer*>("noActivityTimer"));
        QVERIFY(QMetaObject::invokeMethod(idle, "timeout", Qt::DirectConnection));
        QCOMPARE(dimming()->getDimmingPreset(), QString("N"));
        QCOMPARE(dimming()->getColorPalette(), QString("N"));
        if (!commandAfter.isEmpty())
            receive(commandAfter);
        QVERIFY(runOutRuntimePopup(window()));

        const QString percent = QString::number(RemoteDimmingSetup::percentForLevel(level));
        sentAndKept(requests, sent.replaceInStrings("%1", percent), kept.replace("%1", percent));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(ThemeColorSingleton::instance()->getColorEnum()), theme);
    }

    void tapsAfterACommand_data()
    {
        QTest::addColumn<QString>("taps"); // on the runtime popup's buttons, in turn: "-" lowers, "+" raises
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("pageColour");
        QTest::addColumn<int>("level");

        // N,50,N at level 128; 127 still reads 50 %, 126 reads 49 %. Both lie in Day's band, above Twilight's 100.
        QTest::newRow("- once: still 50 %") << "-" << QStringList{"N,50,N,R"} << "N,50,N,50" << int(Pale_Yellow)
                                            << 3 << 127;
        QTest::newRow("- twice: 49 %, Day's letters") << "--" << QStringList{"N,50,N,R", "D,49,D,C"} << "D,49,D,49"
                                                      << int(Yellow) << 0 << 126;
        QTest::newRow("- twice, + twice: back at 50 %") << "--++" << QStringList{"N,50,N,R"} << "N,50,N,50"
                                                        << int(Pale_Yellow) << 3 << 128;
    }
    // RX/TX. The bridge commands N,50,N, then the operator taps the runtime popup's buttons: the screen, the
    // dimming file and the bridge agree on the letters when the popup has run out. A tap that leaves the
    // percentage changes none of them; one that changes it has the letters of its band stored and sent with it;
    // taps that come back to the percentage recorded bring back the letters recorded with it.
    void tapsAfterACommand()
    {
        QFETCH(QString, taps);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, theme);
        QFETCH(int, pageColour);
        QFETCH(int, level);
        onRuntimePagesAt(50);
        if (QTest::currentTestFailed())
            return;
        auto* decrease = NAMED_CHILD(QPushButton, runtimePages(), "brightness_red_button");
        auto* increase = NAMED_CHILD(QPushButton, runtimePages(), "brightness_inc_button");
        SendRequests requests;
        receive("N,50,N,C");
        QVERIFY(runOutRuntimePopup(window()));
        QCOMPARE(levelInForce(), 128);
        QCOMPARE(int(ThemeColorSingleton::instance()->getColorEnum()), int(Pale_Yellow));

        for (const QChar tap : taps)
            QTest::mouseClick(tap == '-' ? decrease : increase, Qt::LeftButton);
        QCOMPARE(levelInForce(), level);
        QVERIFY(runOutRuntimePopup(window()));

        sentAndKept(requests, sent, kept);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(levelInForce(), level);
        QCOMPARE(int(ThemeColorSingleton::instance()->getColorEnum()), theme);
        QCOMPARE(ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("A")->getEchoColour(), pageColour);
    }

    void levelBelowRuntimeSlider_data()
    {
        QTest::addColumn<QString>("shown");         // when the commands come: "runtime pages" or "menu page"
        QTest::addColumn<QStringList>("received");  // in turn, the popup run out after each
        QTest::addColumn<QStringList>("sent");      // fields of the sentences sent, each on Serial_1, Serial_3, UDP
        QTest::addColumn<QString>("kept");          // preset, brightness, palette, current brightness
        QTest::addColumn<int>("level");

        // From 80 %. The runtime slider's least value is 2 (1 %); the Off preset's level is 1 (0 %).
        QTest::newRow("runtime pages, N,0,N") << "runtime pages" << QStringList{"N,0,N,C"}
                                              << QStringList{"N,0,N,C", "N,0,N,R"} << "N,0,N,0" << 0;
        QTest::newRow("runtime pages, O,,O") << "runtime pages" << QStringList{"O,,O,C"}
                                             << QStringList{"O,0,O,C", "O,,O,R"} << "O,0,O,0" << 1;
        QTest::newRow("runtime pages, N,0,N twice")
            << "runtime pages" << QStringList{"N,0,N,C", "N,0,N,C"}
            << QStringList{"N,0,N,C", "N,0,N,R", "N,0,N,R"} << "N,0,N,0" << 0;
        QTest::newRow("menu page, N,0,N") << "menu page" << QStringList{"N,0,N,C"}
                                          << QStringList{"N,0,N,C", "N,0,N,R"} << "N,0,N,0" << 0;
        QTest::newRow("menu page, O,,O") << "menu page" << QStringList{"O,,O,C"}
                                         << QStringList{"O,0,O,C", "O,,O,R"} << "O,0,O,0" << 1;
    }
    // RX/TX. The bridge dims the unit to 0 %, or to the Off preset's level, below the least value of the runtime
    // popup's slider. Shown on the runtime pages, the popup opens at the slider's least value and reports the
    // bridge's level; then the operator presses - on it, which can go no lower. The level stays the bridge's,
    // and the screen, the dimming file, what the unit sends and what the popup reports agree on it: the slider's
    // least value is neither applied, nor recorded, nor sent.
    void levelBelowRuntimeSlider()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, received);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, level);
        onRuntimePagesAt(80);
        if (QTest::currentTestFailed())
            return;
        auto* slider = NAMED_CHILD(QSlider, runtimePages(), "brightness_slider");
        auto* reported = NAMED_CHILD(QLabel, runtimePages(), "brightness_value_label");
        auto* decrease = NAMED_CHILD(QPushButton, runtimePages(), "brightness_red_button");
        QCOMPARE(slider->minimum(), 2);
        if (shown == "menu page") {
            turnTo(NAMED_CHILD(QWidget, window(), "es_setup_menu"));
            QVERIFY(!runtimePages()->isVisible());
        }
        SendRequests requests;

        for (int i = 0; i < received.size(); ++i) {
            receive(received.at(i));
            QCOMPARE(levelInForce(), level);
            if (shown == "runtime pages") {
                // Opened by the bridge's change of level; a repeat changes nothing.
                QCOMPARE(slider->isHidden(), i > 0);
                QCOMPARE(slider->value(), 2);
                QCOMPARE(reported->text(), QString("0%"));
            }
            QVERIFY(runOutRuntimePopup(window()));
            QCOMPARE(levelInForce(), level);
        }
        turnTo(runtimePages());
        QVERIFY(runtimePages()->isVisible());
        QTest::mouseClick(decrease, Qt::LeftButton);
        QVERIFY(!slider->isHidden());
        QCOMPARE(reported->text(), QString("0%"));
        QCOMPARE(levelInForce(), level);
        QVERIFY(runOutRuntimePopup(window()));

        sentAndKept(requests, sent, kept);
        QCOMPARE(levelInForce(), level);
    }

    void lookAtDimmingPage_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("onThePage"); // "look", "Day and Night" pressed, or "Night at 30" set
        QTest::addColumn<int>("preview");      // the level shown while the page shows
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("level");

        QTest::newRow("N,70,N, looked at") << "N,70,N,C" << "look" << 6 << QStringList{"N,70,N,C", "N,70,N,R"}
                                          << "N,70,N,70" << levelOf(70);
        QTest::newRow("K,60,D, looked at") << "K,60,D,C" << "look" << 100 << QStringList{"K,60,D,C", "K,60,D,R"}
                                          << "K,60,D,60" << levelOf(60);
        QTest::newRow("N,70,N, Day and Night pressed") << "N,70,N,C" << "Day and Night" << 6
                                                      << QStringList{"N,70,N,C", "N,70,N,R"} << "N,70,N,70"
                                                      << levelOf(70);
        // 30 / 2.56 = 11.7: 12 %.
        QTest::newRow("N,70,N, Night's brightness changed") << "N,70,N,C" << "Night at 30" << 6
                                                           << QStringList{"N,70,N,C", "N,70,N,R", "N,12,N,C"}
                                                           << "N,12,N,12" << 30;
    }
    // After a bridge dimmer's command, the operator opens the dimming page, which previews the level of the
    // preset in force, and leaves it: unless the operator changed that preset's brightness there, the bridge's
    // level comes back and nothing is stored or sent.
    void lookAtDimmingPage()
    {
        QFETCH(QString, received);
        QFETCH(QString, onThePage);
        QFETCH(int, preview);
        QFETCH(QStringList, sent);
        QFETCH(QString, kept);
        QFETCH(int, level);
        onRuntimePagesAt(50);
        if (QTest::currentTestFailed())
            return;
        auto* page = NAMED_CHILD(DimmingSetupScreen, window(), "dimming_setup_screen");
        SendRequests requests;
        receive(received);
        QVERIFY(runOutRuntimePopup(window()));
        const QByteArray afterCommand = fileBytes(dimming()->filePath());

        turnTo(page);
        QVERIFY(page->isVisible());
        QCOMPARE(levelInForce(), preview);
        if (onThePage == "Day and Night") {
            QTest::mouseClick(NAMED_CHILD(QPushButton, page, "DayDimmingSetup_btn"), Qt::LeftButton);
            QCOMPARE(levelInForce(), 205);
            QTest::mouseClick(NAMED_CHILD(QPushButton, page, "NightDimmingSetup_btn"), Qt::LeftButton);
            QCOMPARE(levelInForce(), 6);
        } else if (onThePage == "Night at 30") {
            NAMED_CHILD(QSlider, page, "brightness_slider")->setValue(30);
            QCOMPARE(presets()->getNightDimmingSetup()->getBrightness(), 30);
        }
        turnTo(runtimePages());
        QVERIFY(!page->isVisible());
        QVERIFY(runOutRuntimePopup(window()));

        sentAndKept(requests, sent, kept);
        QCOMPARE(levelInForce(), level);
        if (onThePage != "Night at 30")
            QCOMPARE(fileBytes(dimming()->filePath()), afterCommand);
    }
};

QTEST_MAIN(TestCentralBaseDimmingCommand)
#include "tst_centralbasedimmingcommand.moc"
