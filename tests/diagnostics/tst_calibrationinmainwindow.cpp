#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"

// The SNR calibration wizard in the real main window: where it stands, which page it shows, and the echogram
// views that stop holding their range during a bottom search while a calibration runs.
class TestCalibrationInMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void wizardShownOnChannelSelection();
    void viewsFollowTheCalibration_data();
    void viewsFollowTheCalibration();

private:
    SnrCalibrationSetup* calibration() { return ESDataClass::instance()->getSetup()->getSnrCalibSetup(); }
    QStackedWidget* wizardPages()
    {
        QWidget* wizard = f->widget("snr_calibration_widget");
        return wizard ? namedChild<QStackedWidget>(wizard, "stackedWidget") : nullptr;
    }
    QScopedPointer<MainWindow> f;
};

namespace {
ESSetupSetup* setupSetup()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup();
}
} // namespace

void TestCalibrationInMainWindow::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    // The junction box's setup has brought every view its first range, which a view shows whatever it searches;
    // the ranges below are later ones.
    EsTransducerSetup* first = setupSetup()->TransducerSelectSetup()->TransducerSetup1();
    first->setRange(first->Range());
}

void TestCalibrationInMainWindow::cleanup()
{
    calibration()->setStatus(0);
    endCalibrationFrames(f->window);
}

void TestCalibrationInMainWindow::wizardShownOnChannelSelection()
{
    QWidget* wizard = FOUND(f->widget("snr_calibration_widget"));
    calibration()->setStatus(1);
    endCalibrationFrames(f->window);
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->geometry(), QRect(10, 217, 800, 260));
    QCOMPARE(FOUND(wizardPages())->currentWidget()->objectName(), QString("page_channel_selection"));

    calibration()->setStatus(0);
    endCalibrationFrames(f->window);
    QVERIFY(wizard->isHidden());
    QCOMPARE(FOUND(wizardPages())->currentWidget()->objectName(), QString("page_waiting"));
}

void TestCalibrationInMainWindow::viewsFollowTheCalibration_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("rangeApplied");
    QTest::newRow("0 waiting") << 0 << false;
    for (int status = 1; status <= 4; ++status)
        QTest::newRow(qPrintable(QString("%1 running").arg(status))) << status << true;
    QTest::newRow("5 finished") << 5 << false;
}

// With the automatic functions on and no valid depth on either channel, a view holds a new range while it
// searches for the bottom, unless a calibration is running.
void TestCalibrationInMainWindow::viewsFollowTheCalibration()
{
    QFETCH(int, status);
    QFETCH(bool, rangeApplied);
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    runtime->setPropertyValid("DepthTransducerCh1", false);
    runtime->setPropertyValid("DepthTransducerCh2", false);
    setupSetup()->OptionsSetup()->setAutoFunctions(0);
    calibration()->setStatus(status);

    const auto views = f->window.findChildren<SingleES_TransducerRuntimeWidget*>();
    QVERIFY(!views.isEmpty());
    QList<QSharedPointer<QSignalSpy>> ranges;
    for (SingleES_TransducerRuntimeWidget* view : views)
        ranges << QSharedPointer<QSignalSpy>::create(view, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);
    EsTransducerSetup* first = setupSetup()->TransducerSelectSetup()->TransducerSetup1();
    EsTransducerSetup* second = setupSetup()->TransducerSelectSetup()->TransducerSetup2();
    const int range = first->Range() == 3 ? 4 : 3;
    first->setRange(range);
    second->setRange(range);
    endEchogramFrames(f->window);
    for (const auto& spy : ranges)
        QCOMPARE(!spy->isEmpty(), rangeApplied);
}

QTEST_MAIN(TestCalibrationInMainWindow)
#include "tst_calibrationinmainwindow.moc"
