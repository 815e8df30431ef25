/*
 * Drives EchoScopeWidget the way a user, the settings and arriving data do, and checks what it
 * shows, stores and sends. makeScope builds the widget, buttons are found by object name and
 * pressed or read through the fixture helpers, and EchoScopeProbe reaches the state that no button
 * shows. The settings objects outlive a single scope, which is why some functions set their own
 * starting value or put one back. Spies and record collectors are made just before the checked
 * action, so they hold only what that action caused.
 */
#include <QtTest>

#include <QPushButton>
#include <QScopeGuard>
#include <QWheelEvent>

#include "../widgets/TextRecordingDevice.h"
#include "ButtonFrames.h"
#include "EchoScopeFixtures.h"
#include "EchoScopeScreen.h"
#include "NamedChild.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/CustomLayout.h"
#include "widgets/TextFitting.h"
#include "ScreenChecks.h"

using namespace EchoScopeFixtures;
using namespace EchoScopeScreen;

namespace {

// Sends a purely vertical wheel event; Qt counts 120 as one notch of an ordinary mouse, positive
// when turned away from the user. sendEvent delivers the event before it returns, so a caller can
// check the range on its next line without running the event loop.
void turnWheel(QWidget& scope, int delta)
{
    QWheelEvent event(QPointF(300, 200), QPointF(300, 200), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&scope, &event);
}

// layout() and textsFollowTheScreenScale() loop over this list, so a new button has its size and
// text scaling checked only once its object name is added here.
const char* const allButtons[] = {"channelButton", "defaultSensorSettingsButton", "signalRangeButton",
                                  "autoSignalRangeButton", "otherChannelButton", "dataTypeButton",
                                  "showOptionsButton", "receiveDataButton", "depthRangeButton", "gainButton",
                                  "powerButton", "pulseWidthButton", "blankingDistanceButton", "lowFreqSnrButton",
                                  "highFreqSnrButton", "calibrateSnrButton"};

} // namespace

// QtTest runs the private slots as test functions in the order of their declaration. A slot ending
// in _data is not a test itself: it fills the table for the function of the same name, which then
// runs once per row.
class TestEchoScopeWidget : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void layout();
    void textsFollowTheScreenScale_data();
    void textsFollowTheScreenScale();
    void signalRangeFromSetting_data();
    void signalRangeFromSetting();
    void wheel_data();
    void wheel();
    void wheelSavesOnceASecondAfterTheLastNotch();
    void savedRangeComesBackUnchanged_data();
    void savedRangeComesBackUnchanged();
    void savedRangeIsKeptInTheSettingsFile();
    void dataTypeAndOtherChannel();
    void optionGroups();
    void snrButtonsFollowTheFrequencies();
    void togglesOfReceptionAndAutoRange();
    void taps_data();
    void taps();
    void showAndHide();
    void calibrateSnr_data();
    void calibrateSnr();
    void depthRangeTitleFollowsAutoFunctions_data();
    void depthRangeTitleFollowsAutoFunctions();
    void channelChange_data();
    void channelChange();
    void otherChannelNumbersAreIgnored_data();
    void otherChannelNumbersAreIgnored();
};

void TestEchoScopeWidget::construction()
{
    // Set up before the scope, so that a record sent while the widget is being built would be
    // caught too.
    SentRecords sent;
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    const QList<QPair<const char*, QString>> values = {
        {"channelButton", "1"}, {"dataTypeButton", "Raw"}, {"otherChannelButton", "Hide"},
        {"autoSignalRangeButton", "off"}, {"showOptionsButton", "Display"}, {"receiveDataButton", "Receive"},
        {"signalRangeButton", "20 mV"}};
    for (const auto& value : values)
        QCOMPARE(valueOf(*scope, value.first), value.second);
    const QList<QPair<const char*, QString>> titles = {
        {"channelButton", "Channel"}, {"defaultSensorSettingsButton", "Set Default\nSensor Settings"},
        {"signalRangeButton", "Signal Range"}, {"autoSignalRangeButton", "Auto Signal Range"},
        {"otherChannelButton", "Other Channel"}, {"dataTypeButton", "Data Type"},
        {"showOptionsButton", "Show Options"}, {"receiveDataButton", "Receive Data"},
        {"depthRangeButton", "Depth Range (A)"}, {"gainButton", "Gain"}, {"powerButton", "Power"},
        {"pulseWidthButton", "Pulse Width"}, {"blankingDistanceButton", "Blanking Distance"},
        {"lowFreqSnrButton", "Low Freq SNR"}, {"highFreqSnrButton", "High Freq SNR"},
        {"calibrateSnrButton", "Calibrate SNR"}};
    for (const auto& title : titles)
        QCOMPARE(titleOf(*scope, title.first), title.second);
    // The table of signalRangeFromSetting() fits 129366 counts for 10000 mV, or 12.9366 counts per
    // millivolt. The starting 20 mV are then 258.7, cut to 258 counts. Range and full scale agree
    // here because 20 mV is itself a value the button can show.
    QCOMPARE(probe.displayedRangeCounts(), 258);
    QCOMPARE(probe.fullScaleCounts(), 258);
    // The scope has not been shown yet, so isVisible() would be false for all its buttons.
    // isHidden() tells which of them were hidden themselves.
    for (const char* name : {"lowFreqSnrButton", "highFreqSnrButton", "calibrateSnrButton", "depthRangeButton",
                             "gainButton", "powerButton", "pulseWidthButton", "blankingDistanceButton"})
        QVERIFY2(FOUND(button(*scope, name))->isHidden(), name);
    for (const char* name : {"signalRangeButton", "autoSignalRangeButton", "otherChannelButton", "dataTypeButton",
                             "receiveDataButton"})
        QVERIFY2(!FOUND(button(*scope, name))->isHidden(), name);
    QCOMPARE(sent.records(), QStringList());
}

void TestEchoScopeWidget::layout()
{
    auto scope = makeScope();
    for (const char* name : allButtons)
        QCOMPARE(FOUND(button(*scope, name))->size(), QSize(133, 45));
    // The top row has a column every 134 pixels, 133 of button and 1 of gap. The last one ends at
    // 666 + 133 = 799, inside the 800 pixels of the image.
    QCOMPARE(FOUND(button(*scope, "channelButton"))->pos(), QPoint(398, 0));
    QCOMPARE(FOUND(button(*scope, "defaultSensorSettingsButton"))->pos(), QPoint(532, 0));
    QCOMPARE(FOUND(button(*scope, "showOptionsButton"))->pos(), QPoint(666, 0));
    // The three groups share the column under the Show Options button, in rows 46 pixels apart: 45
    // of button and 1 of gap, so row 0 is at y 46 and row 4 at 230. Buttons of different groups
    // lie on top of each other, which works as long as one group at most is visible;
    // optionGroups() checks that.
    const QList<QStringList> groups = {
        {"depthRangeButton", "gainButton", "powerButton", "pulseWidthButton", "blankingDistanceButton"},
        {"signalRangeButton", "autoSignalRangeButton", "otherChannelButton", "dataTypeButton", "receiveDataButton"},
        {"calibrateSnrButton", "lowFreqSnrButton", "highFreqSnrButton"}};
    for (const QStringList& group : groups) {
        for (int i = 0; i < group.size(); ++i)
            QCOMPARE(FOUND(button(*scope, group.at(i).toLatin1().constData()))->pos(), QPoint(666, 46 * (i + 1)));
    }
    EchoScopeProbe probe(*scope);
    QCOMPARE(probe.image().size(), QSize(800, 448));
    QCOMPARE(probe.image().format(), QImage::Format_RGB32);
}

void TestEchoScopeWidget::textsFollowTheScreenScale_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::newRow("800x480") << QSize(800, 480) << 1.0;
    QTest::newRow("1280x768") << QSize(1280, 768) << 1.6;
}

// The scope is laid out when the diagnostics screen is built, at the design size, on the window's scaling
// background; the window takes the screen's size later. Shown then, its captions and information box are as
// large as the screen's scale makes every other text: the design pixel sizes times the scale (their full fonts,
// from which a caption too long for its button is fitted smaller).
void TestEchoScopeWidget::textsFollowTheScreenScale()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    resetSettings();
    CustomLayout background(nullptr, 800, 480);
    // The background owns the scope as its child widget, so the scope is not deleted here.
    auto* scope = new EchoScopeWidget(&background);
    scope->resize(800, 448);
    scope->layoutButtons();
    scope->hide();
    background.show();
    background.resize(800, 480);
    // The scale factor is static in CustomLayout and outlasts this background. The guard is
    // declared after the background, so it runs while that still exists, also when a failed
    // QCOMPARE returns early, and brings the factor back to 1.0 for the functions that follow.
    const auto designScale = qScopeGuard([&background] { background.resize(800, 480); });
    background.resize(screen);
    QCOMPARE(CustomLayout::getScaleFactor(), scale);
    scope->show();

    // The buttons keep their captions and values whole with a fitter each; asked again, it is the same one.
    const auto fullPixels = [](QLabel* label) { return TextFitter::keepWhole(label)->fullFont().pixelSize(); };
    for (const char* name : allButtons) {
        // The int conversion cuts the fraction off. At scale 1.6 a caption gets 15 * 1.6 = 24
        // pixels and the calibration button 18 * 1.6 = 28.8, so 28; the value text below gets 22 *
        // 1.6 = 35.2, so 35. Rounding to the nearest pixel would give 29 for the calibration
        // button and fail.
        const int design = QByteArray(name) == "calibrateSnrButton" ? 18 : 15;
        QCOMPARE(fullPixels(NAMED_CHILD(QLabel, FOUND(button(*scope, name)), "text_label")), int(design * scale));
    }
    QCOMPARE(fullPixels(NAMED_CHILD(QLabel, FOUND(button(*scope, "showOptionsButton")), "value_label")), int(22 * scale));
    verifyTextsFit(scope);

    // The device records the drawn texts with their fonts. The painter is handed over with the
    // unscaled 15 pixel font, so at scale 1.6 the panel has to set 24 pixels itself; drawing with
    // the font it was given would fail.
    TextRecordingDevice device(scope->size());
    QPainter painter(&device);
    QFont plotFont = painter.font();
    plotFont.setPixelSize(15);
    painter.setFont(plotFont);
    EchoScopeProbe(*scope).drawInfoPanel(painter);
    painter.end();
    const QList<TextRecordingDevice::DrawnText> drawn = device.texts();
    // Checked before the loop, which would pass without a single comparison if nothing had been
    // drawn.
    QCOMPARE(drawn.size(), 8);
    for (const TextRecordingDevice::DrawnText& text : drawn)
        QCOMPARE(text.font.pixelSize(), int(15 * scale));
}

void TestEchoScopeWidget::signalRangeFromSetting_data()
{
    QTest::addColumn<double>("millivolts");
    QTest::addColumn<int>("counts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("fullScale");
    // 157 * 12.9366 = 2031.05, cut to 2031 counts. The button shows the round value above it, 160
    // mV, and the full scale belongs to that shown value: 160 * 12.9366 = 2069.9, cut to 2069.
    QTest::newRow("157 mV") << 157.0 << 2031 << "160 mV" << 2069;
    QTest::newRow("0.25 mV") << 0.25 << 3 << "0.25 mV" << 3;
    QTest::newRow("0.08 mV") << 0.08 << 1 << "0.08 mV" << 1;
    // Less than one count still shows one count.
    QTest::newRow("0.05 mV") << 0.05 << 1 << "0.08 mV" << 1;
    // 0.05 mV comes to 0.6 counts and 0.01 mV to 0.1. Both would be cut to 0 and are raised to 1,
    // which is about 0.077 mV and shown as 0.08 mV.
    QTest::newRow("0.01 mV") << 0.01 << 1 << "0.08 mV" << 1;
}

void TestEchoScopeWidget::signalRangeFromSetting()
{
    QFETCH(double, millivolts);
    QFETCH(int, counts);
    QFETCH(QString, shown);
    QFETCH(int, fullScale);
    auto scope = makeScope();
    scope->show();
    // Set only after the scope exists and is shown, so the value has to reach a running scope;
    // reading it at construction is not enough.
    localSettings()->setScopeRangeY(millivolts);
    EchoScopeProbe probe(*scope);
    QCOMPARE(probe.displayedRangeCounts(), counts);
    QCOMPARE(valueOf(*scope, "signalRangeButton"), shown);
    QCOMPARE(probe.fullScaleCounts(), fullScale);
}

void TestEchoScopeWidget::wheel_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("counts");
    QTest::addColumn<QString>("shown");
    // A notch moves the range by a tenth of itself with the fraction cut off: 258 gives 25, so 283
    // or 233 counts. The button shows a round value that is not below the range: 283 counts are
    // 21.9 mV, shown as 25 mV, and 233 counts are 18.0 mV, shown as 20 mV.
    QTest::newRow("forward") << 258 << 120 << 283 << "25 mV";
    QTest::newRow("back") << 258 << -120 << 233 << "20 mV";
    // 52 - 5 = 47 is held at the wheel's floor of 50 counts, 3.9 mV, shown as 4.0 mV. The floor
    // belongs to the wheel alone: a setting may bring the range down to one count.
    QTest::newRow("floor") << 52 << -120 << 50 << "4.0 mV";
    QTest::newRow("ceiling") << 129366 << 120 << 129366 << "10000 mV";
}

void TestEchoScopeWidget::wheel()
{
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, counts);
    QFETCH(QString, shown);
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    probe.setDisplayedRangeCounts(from);
    turnWheel(*scope, delta);
    QCOMPARE(probe.displayedRangeCounts(), counts);
    QCOMPARE(valueOf(*scope, "signalRangeButton"), shown);
}

void TestEchoScopeWidget::wheelSavesOnceASecondAfterTheLastNotch()
{
    auto scope = makeScope();
    QSignalSpy saved(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged);
    QTimer* save = NAMED_CHILD(QTimer, scope.get(), "rangeSaveTimer");
    QCOMPARE(save->interval(), 1000);
    QVERIFY(save->isSingleShot());
    // Every notch starts the second again; nothing is saved while the wheel turns.
    for (int notch = 0; notch < 3; ++notch) {
        // Stopped by hand, so that the isActive() check proves that this notch started the timer.
        // One still running from the notch before would pass it as well.
        save->stop();
        turnWheel(*scope, 120);
        QVERIFY(save->isActive());
        QCOMPARE(saved.count(), 0);
    }
    // Firing the timer by hand saves the second of waiting. Since it was stopped first, its being
    // inactive afterwards shows that the saved range, coming back through the setting, does not
    // start another save.
    save->stop();
    QMetaObject::invokeMethod(save, "timeout");
    QCOMPARE(saved.count(), 1);
    QVERIFY(!save->isActive());
    EchoScopeProbe probe(*scope);
    // A notch adds a tenth of the range reached so far, not of the first one: 283 / 10 = 28, then
    // 311 / 10 = 31, ending at 342.
    QCOMPARE(probe.displayedRangeCounts(), 258 + 25 + 28 + 31);
}

void TestEchoScopeWidget::savedRangeComesBackUnchanged_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("counts");
    QTest::newRow("258 forward") << 258 << 120 << 283;
    QTest::newRow("258 back") << 258 << -120 << 233;
    QTest::newRow("52 back") << 52 << -120 << 50;
}

void TestEchoScopeWidget::savedRangeComesBackUnchanged()
{
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, counts);
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    probe.setDisplayedRangeCounts(from);
    turnWheel(*scope, delta);
    // The save turns counts into millivolts, and the changed setting is turned back into counts
    // with the fraction cut off. A stored value a hair too small would bring 283 back as 282, so
    // the count is compared after the save.
    QVERIFY(expire(*scope, "rangeSaveTimer"));
    QCOMPARE(probe.displayedRangeCounts(), counts);
    // Every count from the wheel's floor to the widest range survives the trip through the setting.
    for (int each = 50; each <= 129366; each += 97) {
        probe.setDisplayedRangeCounts(each);
        // A delta of 0 must leave the count as it is. The value then goes out through the same
        // timer as after a notch.
        turnWheel(*scope, 0);
        QVERIFY(expire(*scope, "rangeSaveTimer"));
        QCOMPARE(probe.displayedRangeCounts(), each);
    }
}

// The range the engineer set with the wheel is in the local settings file once the save has run, so the next
// start shows it again.
void TestEchoScopeWidget::savedRangeIsKeptInTheSettingsFile()
{
    auto scope = makeScope();
    ESOtherLocalSettings* settings = localSettings();
    // A file left from before would hide a save that never happened. Once removed, it may come
    // back only when the timer fires, not with the wheel event.
    QFile::remove(settings->filePath());
    turnWheel(*scope, 240);
    QVERIFY(!QFile::exists(settings->filePath()));
    QVERIFY(expire(*scope, "rangeSaveTimer"));
    const double saved = settings->getScopeRangeY();
    // The range starts at 20 mV. A saved value close to that could not be told from a default when
    // it is read back below.
    QVERIFY(qAbs(saved - 20.0) > 1.0);

    // A second object under the same name plays the next start. It is filled by loadFromFile() and
    // not by the object that saved; two decimals must agree.
    ESOtherLocalSettings next(nullptr, settings->objectName());
    next.loadFromFile(QStringList());
    QCOMPARE(QString::number(next.getScopeRangeY(), 'f', 2), QString::number(saved, 'f', 2));
}

void TestEchoScopeWidget::dataTypeAndOtherChannel()
{
    auto scope = makeScope();
    release(*scope, "otherChannelButton");
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Show"));
    release(*scope, "dataTypeButton");
    QCOMPARE(valueOf(*scope, "dataTypeButton"), QStringLiteral("Filtered"));
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Show"));
    // Entering Both sets the other channel to Hide, and while it lasts a press on Other Channel
    // changes nothing. Going on to Raw does not bring the earlier Show back; that takes a press of
    // its own.
    release(*scope, "dataTypeButton");
    QCOMPARE(valueOf(*scope, "dataTypeButton"), QStringLiteral("Both"));
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Hide"));
    release(*scope, "otherChannelButton");
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Hide"));
    release(*scope, "dataTypeButton");
    QCOMPARE(valueOf(*scope, "dataTypeButton"), QStringLiteral("Raw"));
    release(*scope, "otherChannelButton");
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Show"));
    release(*scope, "otherChannelButton");
    QCOMPARE(valueOf(*scope, "otherChannelButton"), QStringLiteral("Hide"));
}

void TestEchoScopeWidget::optionGroups()
{
    auto scope = makeScope();
    // isVisible() is true only when the parent is shown too, so without this the list of visible
    // buttons would stay empty.
    scope->show();
    const QStringList transducer = {"depthRangeButton", "gainButton", "powerButton", "pulseWidthButton",
                                    "blankingDistanceButton"};
    const QStringList display = {"signalRangeButton", "autoSignalRangeButton", "otherChannelButton",
                                 "dataTypeButton", "receiveDataButton"};
    const QStringList snr = {"calibrateSnrButton", "lowFreqSnrButton"};
    // A new scope starts at Display, so the first press gives None and the fourth comes round to
    // Display again. The visible names are collected in the order of the lists joined below, and
    // the comparison depends on that order.
    const QList<QPair<QString, QStringList>> steps = {
        {"None", {}}, {"Transducer", transducer}, {"SNR", snr}, {"Display", display}};
    for (const auto& step : steps) {
        release(*scope, "showOptionsButton");
        QCOMPARE(valueOf(*scope, "showOptionsButton"), step.first);
        QStringList visible;
        // highFreqSnrButton is in none of the expected lists. It is asked for as well, to prove
        // that it stays hidden in the SNR step at the starting frequencies.
        for (const QString& name : transducer + display + snr + QStringList{"highFreqSnrButton"}) {
            if (FOUND(button(*scope, name.toLatin1().constData()))->isVisible())
                visible.append(name);
        }
        QCOMPARE(visible, step.second);
    }
}

void TestEchoScopeWidget::snrButtonsFollowTheFrequencies()
{
    auto scope = makeScope();
    scope->show();
    // From Display the presses lead over None and Transducer to SNR.
    for (int press = 0; press < 3; ++press)
        release(*scope, "showOptionsButton");
    QCOMPARE(valueOf(*scope, "showOptionsButton"), QStringLiteral("SNR"));
    PropertyInfo* low = ESDataInfoClass::instance()->getSetupPropertyInfo("es", "LowFreqMinSnr", "TransducerSetup1");
    QVERIFY(low);
    // False, with the test failed, when the button or its inner push button is missing.
    auto isDefault = [&](const char* name, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        // Default arguments are evaluated where the lambda is called, so a missing button is
        // reported at the line of the failing check and not in here.
        const ExtendedRuntimeScreenButton* outer = button(*scope, name, file, line);
        const QPushButton* single = outer ? namedChild<QPushButton>(outer, "single_btn", file, line) : nullptr;
        return single && single->isDefault();
    };
    QCOMPARE(titleOf(*scope, "lowFreqSnrButton"), QStringLiteral("SNR ") + low->getNameSuffix());
    QVERIFY(isDefault("lowFreqSnrButton"));
    QVERIFY(!FOUND(button(*scope, "highFreqSnrButton"))->isVisible());

    // With both frequencies at 4 the second button appears, the first one changes from its short
    // SNR title to the full property name, and the default mark moves from the low button to the
    // high one.
    transducer(1)->setSensorFrequencyHigh(4);
    transducer(1)->setSensorFrequency(4);
    QVERIFY(FOUND(button(*scope, "highFreqSnrButton"))->isVisible());
    QVERIFY(FOUND(button(*scope, "lowFreqSnrButton"))->isVisible());
    QCOMPARE(titleOf(*scope, "lowFreqSnrButton"), low->getDisplayedName());
    QVERIFY(isDefault("highFreqSnrButton"));
    QVERIFY(!isDefault("lowFreqSnrButton"));

    // The other channel's frequencies do not touch the shown channel's buttons.
    transducer(2)->setSensorFrequencyHigh(4);
    transducer(2)->setSensorFrequency(1);
    QVERIFY(isDefault("highFreqSnrButton"));
}

void TestEchoScopeWidget::togglesOfReceptionAndAutoRange()
{
    auto scope = makeScope();
    release(*scope, "receiveDataButton");
    QCOMPARE(valueOf(*scope, "receiveDataButton"), QStringLiteral("Pause"));
    release(*scope, "receiveDataButton");
    QCOMPARE(valueOf(*scope, "receiveDataButton"), QStringLiteral("Receive"));
    release(*scope, "autoSignalRangeButton");
    QCOMPARE(valueOf(*scope, "autoSignalRangeButton"), QStringLiteral("ON"));
    release(*scope, "autoSignalRangeButton");
    QCOMPARE(valueOf(*scope, "autoSignalRangeButton"), QStringLiteral("off"));
}

void TestEchoScopeWidget::taps_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("infoPanelFlips");
    QTest::addColumn<bool>("gridFlips");
    // At y 100 the information panel answers at x 300 but no longer at x 267, where the grid takes
    // the tap. A tap among the buttons at x 700 changes neither.
    QTest::newRow("upper half, plot right") << QPoint(300, 100) << true << false;
    QTest::newRow("upper half, left edge of the panel zone") << QPoint(267, 100) << false << true;
    QTest::newRow("lower half") << QPoint(300, 300) << false << true;
    QTest::newRow("button column") << QPoint(700, 100) << false << false;
}

void TestEchoScopeWidget::taps()
{
    QFETCH(QPoint, position);
    QFETCH(bool, infoPanelFlips);
    QFETCH(bool, gridFlips);
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    QTest::mousePress(scope.get(), Qt::LeftButton, Qt::NoModifier, position);
    // Panel and grid are both on in a new scope, so an expected flip means false: a tap at (300,
    // 100) must leave the panel off and the grid on.
    QCOMPARE(probe.showInfoPanel(), !infoPanelFlips);
    QCOMPARE(probe.showGrid(), !gridFlips);
}

void TestEchoScopeWidget::showAndHide()
{
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    // The first round fills the panel with received data, 210 kHz in its first line. Without it
    // the dashes expected after the second show would not prove that anything was cleared.
    scope->show();
    transducer(1)->setPowerPercentage(60);
    scope->setDataBuffer(RawRecipe().bytes(), infoText({}), 0);
    QCOMPARE(probe.infoPanelLines().at(0), QStringLiteral("Frequency: 210 kHz"));
    scope->hide();

    // Made after the first round, so the counts below belong to one show and one hide.
    QSignalSpy displayed(scope.get(), &EchoScopeWidget::scopeDisplayed);
    QSignalSpy back(scope.get(), &EchoScopeWidget::goBack);
    QSignalSpy open(setup()->getTestScreenSetup(), &ESTestScreenSetup::ScopeScreenOpenChanged);
    SentRecords sent;
    scope->show();
    QCOMPARE(displayed.count(), 1);
    QCOMPARE(displayed.at(0).at(0).toBool(), true);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toInt(), 1);
    QCOMPARE(sent.records(), QStringList{"Type_Setup,SingleProperty,ESSetup,TestScreenSetup,ScopeScreenOpen=1"});
    QCOMPARE(back.count(), 0);
    const QStringList lines = probe.infoPanelLines();
    QCOMPARE(lines.at(0), QStringLiteral("Frequency: -/- kHz"));
    // The power is taken from the transducer's settings, so it stands while the frequency and the
    // sampling resolution are back at their dashes.
    QCOMPARE(lines.at(2), QStringLiteral("Power: 60 %"));
    QCOMPARE(lines.at(6), QStringLiteral("Sampling resolution: -/- cm"));
    QCOMPARE(probe.samplingResolutionCm(), 0);
    // The transducer buttons operate the shown channel's settings.
    QCOMPARE(valueOf(*scope, "powerButton"),
             ESDataInfoClass::instance()->getSetupPropertyInfo("es", "PowerPercentage", "TransducerSetup1")->getText());

    displayed.clear();
    open.clear();
    sent.clear();
    scope->hide();
    QCOMPARE(displayed.count(), 1);
    QCOMPARE(displayed.at(0).at(0).toBool(), false);
    QCOMPARE(back.count(), 1);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toInt(), 0);
    QCOMPARE(sent.records(), QStringList{"Type_Setup,SingleProperty,ESSetup,TestScreenSetup,ScopeScreenOpen=0"});
}

void TestEchoScopeWidget::calibrateSnr_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("idle") << 0 << QStringList{"Type_Setup,SingleProperty,ESSetup,SnrCalibSetup,InitCalib=1"};
    QTest::newRow("under way") << 2 << QStringList();
}

void TestEchoScopeWidget::calibrateSnr()
{
    QFETCH(int, status);
    QFETCH(QStringList, records);
    auto scope = makeScope();
    SnrCalibrationSetup* calibration = setup()->getSnrCalibSetup();
    calibration->setStatus(status);
    QSignalSpy changed(calibration, &SnrCalibrationSetup::InitCalibChanged);
    QSignalSpy command(calibration, &SnrCalibrationSetup::InitCalibCommand);
    SentRecords sent;
    release(*scope, "calibrateSnrButton");
    QCOMPARE(sent.records(), records);
    // The request leaves as a record only: InitCalib stays 0 on this side and neither of its
    // signals is emitted. With status 2 not even the record is sent.
    QCOMPARE(calibration->getInitCalib(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(command.count(), 0);
}

// The scope is made with the setup menu, after the start has announced the settings: its depth range title
// shows the auto functions as they stand, then follows them.
void TestEchoScopeWidget::depthRangeTitleFollowsAutoFunctions_data()
{
    QTest::addColumn<int>("autoFunctions");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("switchedTitle");
    // The stored number runs against its name: 0 means the auto functions are on and adds (A) to
    // the title, 1 means off.
    QTest::newRow("on") << 0 << "Depth Range (A)" << "Depth Range";
    QTest::newRow("off") << 1 << "Depth Range" << "Depth Range (A)";
}

void TestEchoScopeWidget::depthRangeTitleFollowsAutoFunctions()
{
    QFETCH(int, autoFunctions);
    QFETCH(QString, title);
    QFETCH(QString, switchedTitle);
    // The other functions find the auto functions as stored: on.
    const auto storedAgain = qScopeGuard([] { options()->setAutoFunctions(0); });
    options()->setAutoFunctions(autoFunctions);
    auto scope = makeScope();
    QCOMPARE(titleOf(*scope, "depthRangeButton"), title);
    // The first title change of a frame is shown at once, later ones wait for its end. Ending the
    // frame the construction fell into makes the next switch a first one.
    ButtonFrames::end(scope.get());
    options()->setAutoFunctions(1 - autoFunctions);
    QCOMPARE(titleOf(*scope, "depthRangeButton"), switchedTitle);
    // Further switches within the frame are shown when it ends, the last one.
    for (int i = 0; i < 100; ++i)
        options()->setAutoFunctions(i % 2);
    // The option is back at its starting value here, yet the title keeps the switched text until
    // the frame ends.
    options()->setAutoFunctions(autoFunctions);
    QCOMPARE(titleOf(*scope, "depthRangeButton"), switchedTitle);
    ButtonFrames::end(scope.get());
    QCOMPARE(titleOf(*scope, "depthRangeButton"), title);
}

void TestEchoScopeWidget::channelChange_data()
{
    QTest::addColumn<bool>("fromTheJunctionBox");
    QTest::newRow("button") << false;
    QTest::newRow("test settings") << true;
}

void TestEchoScopeWidget::channelChange()
{
    QFETCH(bool, fromTheJunctionBox);
    // The test settings count channels from 0, while the button text and transducer() count from
    // 1. Starting from 0 makes the later 1 a real change in either row.
    setup()->getTestScreenSetup()->setSensorChannelNumber(0);
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    scope->show();
    RawRecipe second;
    second.code = 1003;
    second.samples = QVector<quint16>(2500, 77);
    // Data for the second channel arrives while the first is shown. Raw samples of 77 and filtered
    // ones of 55 make swapped buffers noticeable.
    scope->setDataBuffer(second.bytes(), infoText({}), 1);
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(QVector<quint16>(2500, 55)), QString(), 1);
    QSignalSpy range(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged);

    if (fromTheJunctionBox)
        setup()->getTestScreenSetup()->setSensorChannelNumber(1);
    else
        probe.changeChannelClicked();

    QCOMPARE(valueOf(*scope, "channelButton"), QStringLiteral("2"));
    QCOMPARE(probe.dataBuffer(), RawRecipe::sampleBytes(second.samples));
    QCOMPARE(probe.filteredDataBuffer(), RawRecipe::sampleBytes(QVector<quint16>(2500, 55)));
    // The first channel was given no data, so as the other channel it has to be empty now. Samples
    // found here would mean that the buffers did not change roles.
    QVERIFY(probe.otherChannelDataBuffer().isEmpty());
    QCOMPARE(range.count(), 1);
    QCOMPARE(probe.displayedRangeCounts(), 258);
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    QCOMPARE(titleOf(*scope, "gainButton"),
             descriptors->getSetupPropertyInfo("es", "CombinedGain", "TransducerSetup2")->getDisplayedName());
    // The first channel's power is set last, so a button still tied to that channel would end with
    // its value and fail.
    transducer(2)->setPowerPercentage(71);
    transducer(1)->setPowerPercentage(33);
    QCOMPARE(valueOf(*scope, "powerButton"),
             descriptors->getSetupPropertyInfo("es", "PowerPercentage", "TransducerSetup2")->getText());
    // The setting outlives this scope, so it is put back for the functions that follow.
    setup()->getTestScreenSetup()->setSensorChannelNumber(0);
}

void TestEchoScopeWidget::otherChannelNumbersAreIgnored_data()
{
    QTest::addColumn<int>("number");
    // 0 is a valid number but already shown; 2 and -1 lie outside the two channels 0 and 1.
    QTest::newRow("shown channel") << 0;
    QTest::newRow("third") << 2;
    QTest::newRow("negative") << -1;
}

void TestEchoScopeWidget::otherChannelNumbersAreIgnored()
{
    QFETCH(int, number);
    auto scope = makeScope();
    EchoScopeProbe probe(*scope);
    QSignalSpy range(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged);
    probe.setChannel(number);
    QCOMPARE(probe.channel(), 0);
    QCOMPARE(valueOf(*scope, "channelButton"), QStringLiteral("1"));
    // A real change of channel emits this signal once, as channelChange() checks, so its absence
    // shows that no switch took place.
    QCOMPARE(range.count(), 0);
}

QTEST_MAIN(TestEchoScopeWidget)
#include "tst_echoscopewidget.moc"
