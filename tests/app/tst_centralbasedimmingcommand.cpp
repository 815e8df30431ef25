#include <QtTest>

#include <QFile>

#include "CentralTestSystem.h"
#include "NamedChild.h"
#include "../nmea/SendRequests.h"
#include "../nmea/SentenceIntake.h"
#include "data/ESLocalSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"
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

private slots:
    void initTestCase()
    {
        central = new CentralTestSystem;
        QVERIFY(central->buildWiredAndShown());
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
};

QTEST_MAIN(TestCentralBaseDimmingCommand)
#include "tst_centralbasedimmingcommand.moc"
