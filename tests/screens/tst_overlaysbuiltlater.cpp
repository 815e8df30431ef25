#include <QAbstractItemModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "EventualWait.h"
#include "../diagnostics/CalibrationFixture.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "core/DimmingController.h"
#include "diagnostics/SnrCalibrationWidget.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "screens/BaseScreen.h"
#include "widgets/LaterOverlays.h"
#include "widgets/LongPressMenuScreen.h"
#include "widgets/ThemeColorSingleton.h"

using namespace CalibrationFixture;

// The main window builds the calibration wizard and the options overlay, which the first page does not show, with
// its setup menu after its first painting, or before it at their first use. Until then they are empty widgets in
// their places of the form; built, they show what they were given and received meanwhile as if built at once, and
// are styled and scaled as the window's other widgets. The one window is made in initTestCase and shown by the
// functions after lookupByNameBuildsThem; the overlays' own uses are shown on overlays made in place, as the
// window's form makes them.
class TestOverlaysBuiltLater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingOfThemBeforeThePainting();
    void calibrationStatusBeforeThePainting();
    void lookupByNameBuildsThem();
    void aUseBuildsThem_data();
    void aUseBuildsThem();
    void wizardShowsWhatCameBefore_data();
    void wizardShowsWhatCameBefore();
    void builtAfterTheFirstPainting();
    void endAsBuiltWithTheWindow();

private:
    DimmingController dimming;
    std::unique_ptr<BaseScreen> window;
};

namespace {

// An overlay made as the window's form makes it: below a parent, while the form is built; it waits.
template <typename T>
struct MadeInPlace {
    MadeInPlace()
    {
        LaterOverlays wait;
        overlay = new T(&home);
        overlay->setGeometry(0, 0, 800, 260);
    }
    QWidget home;
    T* overlay = nullptr;
};

// Everything the wizard shows of the calibration, as text.
QString shownBy(const SnrCalibrationWidget* wizard)
{
    if (!wizard->isBuilt())
        return QStringLiteral("not built");
    QStringList shown;
    shown << QString::number(wizard->findChild<QStackedWidget*>("stackedWidget")->currentIndex());
    for (const char* name : {"ch1_selection_label", "ch2_selection_label"})
        shown << wizard->findChild<QLabel*>(name)->text();
    for (const char* name : {"dpt_ch1_btn", "dpt_ch2_btn", "next_btn", "ch1_selection_btn", "ch2_selection_btn"}) {
        const QPushButton* button = wizard->findChild<QPushButton*>(name);
        shown << button->text() + (button->isEnabled() ? " on" : " off");
    }
    shown << (wizard->findChild<QLabel*>("finished_note_label")->isVisibleTo(wizard) ? "note" : "no note");
    shown << QString::number(wizard->findChild<QProgressBar*>("progressBar")->value());
    const QAbstractItemModel* results = wizard->findChild<QTableView*>("results_table_view")->model();
    for (int row = 0; row < results->rowCount(); ++row)
        for (int column = 0; column < results->columnCount(); ++column)
            shown << results->index(row, column).data().toString();
    return shown.join('|');
}

// The wizard's frames (its page, its channels' captions) and the queued results end now.
void endWizardFrames(QWidget* wizard)
{
    QCoreApplication::sendPostedEvents();
    for (QTimer* timer : wizard->findChildren<QTimer*>())
        if (timer->isActive())
            expire(timer);
}

// What the junction box and the crew may send before the wizard is built.
struct Before {
    const char* row;
    std::function<void()> send;
};

const QList<Before>& befores()
{
    static const QList<Before> all = {
        {"channel selection, channel 2 not connected",
         [] {
             placeTransducer(2, 4, 1, 0);
             calibration()->setCh2Selected(1);
             calibration()->setStatus(1);
         }},
        {"depth entered, then the position given back",
         [] {
             calibration()->setCh1Selected(0);
             calibration()->setManDepthCh1(12.5);
             placeTransducer(1, 1, 0, 1);
             calibration()->setStatus(2);
         }},
        {"running, a progress out of range",
         [] {
             calibration()->setStatus(4);
             calibration()->setProgress(40);
             calibration()->setProgress(140);
         }},
        {"finished with results, one channel taken out",
         [] {
             calibration()->setCh1Selected(0);
             calibration()->setCh2Selected(0);
             calibration()->setCh1LowResult("37.0_40.0_G_Ok");
             calibration()->setCh2HighResult("12.0_40.0_U_Ok");
             QCoreApplication::sendPostedEvents();
             calibration()->setCh2Selected(1);
             calibration()->setStatus(5);
         }},
        {"results dropped by Waiting, an unknown status after", [] {
             calibration()->setCh1LowResult("30.0_40.0_G_Ok");
             QCoreApplication::sendPostedEvents();
             calibration()->setStatus(0);
             calibration()->setStatus(9);
         }},
    };
    return all;
}

void resetCalibration()
{
    placeTransducer(1, 0, 0, 1);
    placeTransducer(2, 1, 1, 0);
    calibration()->setCh1Selected(0);
    calibration()->setCh2Selected(0);
    calibration()->setManDepthCh1(0);
    calibration()->setStatus(0);
    calibration()->setProgress(0);
}

} // namespace

void TestOverlaysBuiltLater::initTestCase()
{
    window = std::make_unique<BaseScreen>(nullptr, &dimming);
    window->initialize();
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
}

void TestOverlaysBuiltLater::nothingOfThemBeforeThePainting()
{
    if (window->isVisible() || window->areLaterOverlaysBuilt())
        QSKIP("an earlier function built them");
    auto* wizard = NAMED_CHILD(SnrCalibrationWidget, window.get(), "snr_calibration_widget");
    auto* options = NAMED_CHILD(LongPressMenuScreen, window.get(), "long_press_menu");
    for (QWidget* overlay : {static_cast<QWidget*>(wizard), static_cast<QWidget*>(options)}) {
        QVERIFY(overlay->isHidden());
        QVERIFY2(overlay->findChildren<QWidget*>().isEmpty(), qPrintable(overlay->objectName()));
    }
    QVERIFY(!wizard->isBuilt());
    QVERIFY(!options->isBuilt());
}

// A status that opens the calibration before the window has painted shows the wizard, built, as before: over
// the runtime pages, just under the dimming overlay, on the status's page.
void TestOverlaysBuiltLater::calibrationStatusBeforeThePainting()
{
    auto* wizard = NAMED_CHILD(SnrCalibrationWidget, window.get(), "snr_calibration_widget");
    calibration()->setStatus(1);
    endCalibrationFrames(*window);
    QVERIFY(wizard->isBuilt());
    QVERIFY(wizard->isVisibleTo(window.get()));
    QCOMPARE(NAMED_CHILD(QStackedWidget, wizard, "stackedWidget")->currentIndex(), 1);
    const QObjectList siblings = wizard->parent()->children();
    QCOMPARE(siblings.indexOf(wizard) + 1,
             siblings.indexOf(NAMED_CHILD(QWidget, window.get(), "brightness_widget")));
    calibration()->setStatus(0);
    endCalibrationFrames(*window);
    QVERIFY(wizard->isHidden());
}

void TestOverlaysBuiltLater::lookupByNameBuildsThem()
{
    QMetaObject::invokeMethod(window.get(), "navigateDirect", Q_ARG(QString, "option_1_btn"));
    QVERIFY(window->areLaterOverlaysBuilt());
    QVERIFY(NAMED_CHILD(QWidget, window.get(), "long_press_menu")->isHidden());
}

void TestOverlaysBuiltLater::aUseBuildsThem_data()
{
    QTest::addColumn<int>("use");
    QTest::newRow("wizard shown") << 0;
    QTest::newRow("options shown") << 1;
    QTest::newRow("options given") << 2;
}

void TestOverlaysBuiltLater::aUseBuildsThem()
{
    QFETCH(int, use);
    MadeInPlace<SnrCalibrationWidget> wizard;
    MadeInPlace<LongPressMenuScreen> options;
    QVERIFY(!wizard.overlay->isBuilt());
    QVERIFY(!options.overlay->isBuilt());
    QVERIFY(options.overlay->isHidden());

    if (use == 0)
        wizard.overlay->show();
    else if (use == 1)
        options.overlay->show();
    else
        options.overlay->setOptions("Change;Default:50", "Gain");
    QWidget* used = use == 0 ? static_cast<QWidget*>(wizard.overlay) : options.overlay;
    QCOMPARE(use == 0 ? wizard.overlay->isBuilt() : options.overlay->isBuilt(), true);
    // Built in its place: the form's sizing of its top widget does not move it.
    QCOMPARE(used->geometry(), QRect(0, 0, 800, 260));
    QCOMPARE(used->isHidden(), use == 2);
    if (use == 2)
        QCOMPARE(NAMED_CHILD(QLabel, used, "title_label")->text(), QString(" You have 2 options for Gain: "));
}

// Two wizards, one built at once and one waiting as the window's, follow the same calibration: built, the waiting
// one shows what the other does.
void TestOverlaysBuiltLater::wizardShowsWhatCameBefore_data()
{
    QTest::addColumn<int>("before");
    for (int i = 0; i < befores().size(); ++i)
        QTest::newRow(befores().at(i).row) << i;
}

void TestOverlaysBuiltLater::wizardShowsWhatCameBefore()
{
    QFETCH(int, before);
    resetCalibration();
    SnrCalibrationWidget atOnce;
    MadeInPlace<SnrCalibrationWidget> waiting;
    for (SnrCalibrationWidget* wizard : {&atOnce, waiting.overlay}) {
        wizard->setSnrCalibrationSetup(calibration());
        wizard->setTransducerSetups(transducers());
    }
    ESDataInfoClass::instance()->getSetupDataInfo()->updateAllGUIs();
    befores().at(before).send();
    endWizardFrames(&atOnce);
    endWizardFrames(waiting.overlay);
    QVERIFY(!waiting.overlay->isBuilt());

    waiting.overlay->build();
    QCOMPARE(shownBy(waiting.overlay), shownBy(&atOnce));
    // The settings' descriptors write on the buttons of the wizard built last, as when built in that order.
    SetupPropertyInfo* depth = ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo("ManDepthCh1",
                                                                                                     "SnrCalibSetup");
    QCOMPARE(depth->getButton(), waiting.overlay->findChild<QPushButton*>("dpt_ch1_btn"));
    resetCalibration();
}

void TestOverlaysBuiltLater::builtAfterTheFirstPainting()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->areLaterOverlaysBuilt(), eventualWaitMs);
    QVERIFY(window->isSetupMenuBuilt());
}

// Built, they lie where the form put them, scaled, styled and themed as the window's other widgets.
void TestOverlaysBuiltLater::endAsBuiltWithTheWindow()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(window->areLaterOverlaysBuilt(), eventualWaitMs);
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    const QString theme = window->findChild<QWidget*>("config_button")->property(ThemeColorSingleton::themeProperty).toString();
    QVERIFY(!theme.isEmpty());
    SnrCalibrationWidget builtAtOnce;
    LongPressMenuScreen optionsAtOnce;
    const struct {
        QWidget* overlay;
        QWidget* reference;
        QRect geometry;
    } overlays[] = {{NAMED_CHILD(QWidget, window.get(), "snr_calibration_widget"), &builtAtOnce, {10, 217, 800, 260}},
                    {NAMED_CHILD(QWidget, window.get(), "long_press_menu"), &optionsAtOnce, {0, 0, 800, 480}}};
    for (const auto& overlay : overlays) {
        QCOMPARE(window->size(), QSize(800, 480));
        QCOMPARE(overlay.overlay->geometry(), overlay.geometry);
        const QList<QWidget*> parts = overlay.overlay->findChildren<QWidget*>();
        QCOMPARE(parts.size(), overlay.reference->findChildren<QWidget*>().size());
        for (QWidget* part : parts) {
            if (part->objectName().isEmpty() || part->objectName().startsWith("qt_"))
                continue;
            const QString where = overlay.overlay->objectName() + "/" + part->objectName();
            QWidget* twin = overlay.reference->findChild<QWidget*>(part->objectName());
            QVERIFY2(twin, qPrintable(where));
            QVERIFY2(part->geometry() == twin->geometry(), qPrintable(where));
            QVERIFY2(part->focusPolicy() == Qt::NoFocus, qPrintable(where));
            QVERIFY2(!part->styleSheet().contains("/*theme"), qPrintable(where));
            QCOMPARE(part->property(ThemeColorSingleton::themeProperty).toString(), theme);
        }
    }
}

QTEST_MAIN(TestOverlaysBuiltLater)
#include "tst_overlaysbuiltlater.moc"
