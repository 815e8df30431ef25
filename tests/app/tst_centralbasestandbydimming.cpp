#include <QtTest>

#include <cmath>

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>

#include "CentralTestSystem.h"
#include "NamedChild.h"
#include "RuntimePagesShown.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESLocalSetup.h"
#include "data/RemoteDimmingSetup.h"
#include "nmea/NmeaHandler.h"
#include "nmea/SignalEmitter.h"
#include "screens/RuntimeScreens.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/DimmingSetupScreen.h"
#include "widgets/NetworkSelectWidget.h"

namespace {

RemoteDimmingSetup* dimming()
{
    return ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// The dimming setting as its file holds it: preset, brightness, palette, current brightness.
QString dimmingValues()
{
    return QStringList{dimming()->getDimmingPreset(), QString::number(dimming()->getBrightnessPercentage()),
                       dimming()->getColorPalette(), QString::number(dimming()->getCurrentBrightnessPercentage())}
        .join(',');
}

// The distinct dimming commands (DDC with status "C") the display sends while the spy lives, each once for
// all its ports, without talker and checksum: "DDC,D,80,D,C".
class DimmingCommands : public QSignalSpy
{
public:
    DimmingCommands() : QSignalSpy(NmeaHandler::getSignalEmitter(), &SignalEmitter::signalTypeAndCompleteNmeaMessageAndPort)
    {
    }
    QStringList commands() const
    {
        QStringList found;
        for (const QList<QVariant>& call : *this) {
            const QString sentence = call.at(1).toString();
            if (call.at(0).toString() != "DDC" || !sentence.contains(",C*"))
                continue;
            const QString fields = sentence.mid(3, sentence.indexOf('*') - 3);
            if (!found.contains(fields))
                found << fields;
        }
        return found;
    }
};

} // namespace

// The brightness the display records, stores in its dimming file and sends as a dimming command is the
// operator's: standby's level, which the main window applies by itself while the junction box holds the system
// in standby, is shown on the runtime pages' popup but never taken for the operator's, also when the program
// ends in standby. The operator's own changes, on the runtime popup and on the dimming page, are recorded,
// stored and sent.
class TestCentralBaseStandbyDimming : public QObject
{
    Q_OBJECT

private:
    CentralTestSystem* central = nullptr;

    BaseScreen* window() const { return central->getBaseScreen(); }
    RuntimeScreens* runtimePages() const { return window()->getRuntimeScreens(); }
    BrightnessSliderWrapper* runtimePopup() const { return ::runtimePopup(window()); }

    // The junction box's operation mode arrives and the screen follows it.
    void receiveMode(int mode)
    {
        kx70Setup()->setSystemInNormalOrStandbyMode(mode);
        central->endStandbyScreenFrame();
    }
    // The runtime popup's inactivity runs out: it hides and records what it records.
    void runtimePopupRunsOut() { QVERIFY(runOutRuntimePopup(window())); }

private slots:
    void initTestCase()
    {
        central = new CentralTestSystem;
        QVERIFY(central->buildWiredAndShown());
        QVERIFY(runtimePopup());
    }
    void cleanupTestCase()
    {
        NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
        delete central;
        delete chooser;
    }
    // Normal operation on the runtime pages, the popup closed, and the dimming as the operator left it: Day at
    // the level of `operatorPercent` (set by each function), in a file of its own.
    void init()
    {
        receiveMode(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        turnTo(runtimePages());
        QVERIFY(runtimePages()->isVisible());
        dimming()->setOperationMode(1);
    }
    void cleanup() { runtimePopupRunsOut(); }

    void standbyLeavesTheOperatorsDimming_data()
    {
        QTest::addColumn<int>("operatorPercent");
        QTest::addColumn<int>("operationMode");
        QTest::addColumn<int>("coverLevel"); // -1: the standby level is left as it is

        QTest::newRow("defaults, 50 %, RX/TX") << 50 << 1 << -1;
        QTest::newRow("80 %, RX/TX") << 80 << 1 << -1;
        QTest::newRow("80 %, TX") << 80 << 2 << -1;
        QTest::newRow("80 %, RX") << 80 << 0 << -1;
        QTest::newRow("80 %, standby level set on the cover, RX/TX") << 80 << 1 << 40;
    }
    // Standby comes and stays until the program ends: the runtime popup shows standby's level, and the dimming
    // setting, its file and the dimming commands stay the operator's.
    void standbyLeavesTheOperatorsDimming()
    {
        QFETCH(int, operatorPercent);
        QFETCH(int, operationMode);
        QFETCH(int, coverLevel);
        dimming()->setOperationMode(operationMode);
        const int operatorLevel = int(std::lround(operatorPercent * 2.56));
        window()->setCurrentBrightness(operatorLevel, false);
        runtimePopupRunsOut();
        dimming()->setDimmingPreset("D");
        dimming()->setColorPalette("D");
        dimming()->setBrightnessPercentage(operatorPercent);
        dimming()->setCurrentBrightnessPercentage(operatorPercent);
        dimming()->saveToFile();
        const QString values = dimmingValues();
        const QString file = fileText(dimming()->filePath());
        QVERIFY2(file.contains("CurrentBrightnessPercentage=" + QString::number(operatorPercent)), qPrintable(file));

        DimmingCommands sent;
        receiveMode(1);
        QVERIFY(central->standbyCover());
        auto* shown = NAMED_CHILD(QSlider, runtimePages(), "brightness_slider");
        QCOMPARE(shown->value(), int(window()->getCurrentBrightness()));
        if (coverLevel >= 0) {
            // The operator taps the cover and sets the standby level on its slider.
            QTest::mouseClick(central->standbyCover(), Qt::LeftButton);
            QWidget* levelPopup = NAMED_CHILD(QWidget, window(), "standby_dimming_slider_holder");
            QVERIFY(levelPopup->isVisible());
            NAMED_CHILD(QSlider, levelPopup, "brightness_slider")->setValue(coverLevel);
            QCOMPARE(int(window()->getCurrentBrightness()), coverLevel);
        }
        runtimePopupRunsOut();
        CoalescedSetupWriter::instance()->flush();

        QCOMPARE(dimmingValues(), values);
        QCOMPARE(fileText(dimming()->filePath()), file);
        QCOMPARE(sent.commands(), QStringList());

        // Woken, the runtime pages show the operator's level again.
        receiveMode(0);
        QCOMPARE(int(window()->getCurrentBrightness()), operatorLevel);
        QCOMPARE(shown->value(), operatorLevel);
        QCOMPARE(NAMED_CHILD(QLabel, runtimePages(), "brightness_value_label")->text(),
                 QString::number(operatorPercent) + "%");
        const QString shot = QString("woken-%1-percent-mode-%2%3.png")
                                 .arg(operatorPercent)
                                 .arg(operationMode)
                                 .arg(coverLevel >= 0 ? "-cover-level-set" : "");
        QVERIFY(window()->grab().save(shot));
    }

    void operatorsChangesRecorded_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("percent");

        QTest::newRow("runtime popup, down") << "runtime popup" << 64 << 25;
        QTest::newRow("runtime popup, up") << "runtime popup" << 230 << 90;
        QTest::newRow("dimming page") << "dimming page" << 230 << 90;
        // Full brightness reads 100 % but is kept and sent as 99 %, the most the dimming sentence takes.
        QTest::newRow("dimming page, full") << "dimming page" << 255 << 99;
    }
    // A level the operator sets is recorded, stored in the dimming file and sent as a dimming command.
    void operatorsChangesRecorded()
    {
        QFETCH(QString, where);
        QFETCH(int, level);
        QFETCH(int, percent);
        window()->setCurrentBrightness(128, false);
        runtimePopupRunsOut();
        dimming()->setDimmingPreset("D");
        dimming()->setColorPalette("D");
        dimming()->setCurrentBrightnessPercentage(50);
        QFile::remove(dimming()->filePath());

        DimmingCommands sent;
        if (where == "runtime popup") {
            NAMED_CHILD(QSlider, runtimePages(), "brightness_slider")->setValue(level);
            runtimePopupRunsOut();
        } else {
            auto* page = NAMED_CHILD(DimmingSetupScreen, window(), "dimming_setup_screen");
            turnTo(page);
            QVERIFY(page->isVisible());
            NAMED_CHILD(QSlider, page, "brightness_slider")->setValue(level);
            turnTo(runtimePages());
            QVERIFY(!page->isVisible());
        }
        QCOMPARE(int(window()->getCurrentBrightness()), level);

        QCOMPARE(dimming()->getCurrentBrightnessPercentage(), percent);
        QCOMPARE(dimming()->getBrightnessPercentage(), percent);
        const QString file = fileText(dimming()->filePath());
        QVERIFY2(file.contains(",BrightnessPercentage=" + QString::number(percent)), qPrintable(file));
        QVERIFY2(file.contains("CurrentBrightnessPercentage=" + QString::number(percent)), qPrintable(file));
        const QStringList commands = sent.commands();
        QCOMPARE(commands.size(), 1);
        QVERIFY2(commands.first().contains("," + QString::number(percent) + ","), qPrintable(commands.first()));
    }
};

QTEST_MAIN(TestCentralBaseStandbyDimming)
#include "tst_centralbasestandbydimming.moc"
