/*
 * Plays both ends of a link around one real main window: text records fed to the deserializer act
 * as incoming settings, and mouse clicks act as the operator. Outgoing records are caught by a spy
 * on the shared signal emitter, and the result is read back from the widgets and the setup
 * objects. The window is built once and its settings carry over from test to test. The speed rows
 * therefore begin by receiving their own start value, while the logging test needs the button
 * still in its initial state.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/SerializableClass.h"
#include "data/SerializationController.h"
#include "nmea/SignalEmitter.h"

// The simulation strip of the main window, shown as the simulation option shows it: what it sends to the
// junction box and what it shows of the settings received from it.
class TestSimulationStrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void speedButtons_data();
    void speedButtons();
    void loggingButton();
    void stripStaysAboveTheDimmingOverlay();

private:
    QWidget* strip() { return f->widget("simulation_control_widget"); }
    QString speedText() { return f->text("lbl_speed"); }
    static QStringList texts(const QSignalSpy& spy);

    QScopedPointer<MainWindow> f;
    // Both setup objects are fetched from the ESDataClass singleton in initTestCase and are not
    // owned here.
    ESDiagnosticsSetup* diagnostics = nullptr;
    ESTestScreenSetup* testScreen = nullptr;
};

namespace {
// Prefixes of a record up to the value. The same prefix is used for receiving and for the expected
// output, so both directions must use the same path.
const QString speedRecord = "Type_Setup,SingleProperty,ESSetup,DiagnosticsSetup,SimulationSpeed=";
const QString loggingRecord = "Type_Setup,SingleProperty,ESSetup,TestScreenSetup,LoggingToDisk=";

void receive(const QString& record)
{
    SerializationController::instance()->deserializeData(record);
}
} // namespace

void TestSimulationStrip::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    f->window.showSimulationControl();
    diagnostics = ESDataClass::instance()->getSetup()->getDiagnosticsSetup();
    testScreen = ESDataClass::instance()->getSetup()->getTestScreenSetup();
    QVERIFY(FOUND(strip())->isVisible());
}

void TestSimulationStrip::cleanupTestCase()
{
    f.reset();
}

// Takes the first argument of every caught emission, in order of sending; an empty list means
// nothing was sent.
QStringList TestSimulationStrip::texts(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.first().toString();
    return list;
}

void TestSimulationStrip::speedButtons_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("receivedText");
    // The three lists run in parallel: press i must give label text i and sent value i.
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("sentValues");

    // From 3 the fourth press gives 48; the fifth would give 96 and is held at 50, and the sixth
    // stays there. Halving then starts from the held value: 25.
    QTest::newRow("doubling up to the limit, then halving")
        << "3" << "3.0" << QStringList{"btn_speedUp", "btn_speedUp", "btn_speedUp", "btn_speedUp", "btn_speedUp", "btn_speedUp", "btn_slowDown"}
        << QStringList{"6.0", "12.0", "24.0", "48.0", "50.0", "50.0", "25.0"}
        << QStringList{"6", "12", "24", "48", "50", "50", "25"};
    // Halving 1 would give 0.5, so 1 is the lower limit.
    QTest::newRow("fixed speeds and halving at the bottom")
        << "3" << "3.0" << QStringList{"btn_1x", "btn_slowDown", "btn_50x"} << QStringList{"1.0", "1.0", "50.0"}
        << QStringList{"1", "1", "50"};
    // 3.3 as a float is slightly below 3.3; doubled and written with double digits it becomes
    // 6.599999904632568, while the label rounds to 6.6.
    QTest::newRow("doubling in single precision")
        << "3.3" << "3.3" << QStringList{"btn_speedUp"} << QStringList{"6.6"} << QStringList{"6.599999904632568"};
}

void TestSimulationStrip::speedButtons()
{
    QFETCH(QString, received);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sentValues);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);

    receive(speedRecord + received);
    QTEST(speedText(), "receivedText");
    // A received value must not be sent back. The spy exists before the record arrives, so an echo
    // would be caught.
    QCOMPARE(texts(sent), QStringList());

    for (int i = 0; i < presses.size(); ++i) {
        sent.clear();
        // A new spy for each press makes the count per press. One change signal is expected even
        // when the limit keeps the value at 50 or 1.
        QSignalSpy changed(diagnostics, &ESDiagnosticsSetup::SimulationSpeedChanged);
        QTest::mouseClick(FOUND(f->button(presses.at(i))), Qt::LeftButton);
        QCOMPARE(speedText(), shown.at(i));
        QCOMPARE(texts(sent), QStringList{speedRecord + sentValues.at(i)});
        QCOMPARE(changed.count(), 1);
    }
}

void TestSimulationStrip::loggingButton()
{
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    // This neutral text holds until a logging record has arrived, so the check must come before
    // the first receive.
    QCOMPARE(FOUND(f->button("btn_logOnOff"))->text(), QString("LOG ON/OFF"));

    receive(loggingRecord + "1");
    // The text names what the next press does, not the present state: with logging at 1 it offers
    // OFF.
    QCOMPARE(FOUND(f->button("btn_logOnOff"))->text(), QString("Log OFF"));
    QCOMPARE(texts(sent), QStringList());

    QTest::mouseClick(FOUND(f->button("btn_logOnOff")), Qt::LeftButton);
    QCOMPARE(texts(sent), QStringList{loggingRecord + "0"});
    QCOMPARE(FOUND(f->button("btn_logOnOff"))->text(), QString("Log ON"));
    QCOMPARE(testScreen->getLoggingToDisk(), 0);

    sent.clear();
    QTest::mouseClick(FOUND(f->button("btn_logOnOff")), Qt::LeftButton);
    QCOMPARE(texts(sent), QStringList{loggingRecord + "1"});
    QCOMPARE(FOUND(f->button("btn_logOnOff"))->text(), QString("Log OFF"));
}

void TestSimulationStrip::stripStaysAboveTheDimmingOverlay()
{
    QWidget* overlay = FOUND(f->widget("brightness_widget"));
    // Stacking order is comparable only between children of one parent, so this must hold before
    // the indexes below mean anything.
    QCOMPARE(overlay->parentWidget(), FOUND(strip())->parentWidget());
    // Puts the overlay on top first, so the strip can only end above it if raiseBrightnessWidget
    // restores the order.
    overlay->raise();
    f->window.raiseBrightnessWidget();
    // Qt keeps later children above earlier ones and raise() moves a widget to the end, so a
    // higher index means nearer the viewer. The list is a copy and must be taken after the
    // raising.
    const QObjectList siblings = FOUND(strip())->parentWidget()->children();
    QVERIFY(siblings.indexOf(FOUND(strip())) > siblings.indexOf(overlay));
    QVERIFY(FOUND(strip())->isVisible());
}

QTEST_MAIN(TestSimulationStrip)
#include "tst_simulationstrip.moc"
