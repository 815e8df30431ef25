/*
 * Times one entry into the runtime-page setup together with the exit from it. The data is prepared
 * first, then the window is shown with page C current, and the setup stacks are brought to the
 * state the measured loop starts from. isInSetupPreview() tells on which side the runtime pages
 * are.
 */
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "screens/BaseScreen.h"
#include "screens/RuntimeScreens.h"

// Opening and leaving the runtime-page setup in the main window while the runtime display shows page C with
// two echogram views: the move of the pages into the preview, the colour bar, and the move back.
class BenchRuntimeSetupScreen : public QObject
{
    Q_OBJECT
private slots:
    void openAndLeave();
};

void BenchRuntimeSetupScreen::openAndLeave()
{
    // Page C gets its two views before the window is built.
    ESRuntimeScreenSetup* pageC = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup("C");
    pageC->setShowPage(0);
    pageC->setEchogram1(0);
    pageC->setEchogram2(1);
    DimmingController dimming;
    BaseScreen window(nullptr, &dimming);
    window.initialize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* screens = NAMED_CHILD(QStackedWidget, &window, "stacked_basescreen");
    screens->setCurrentWidget(window.getRuntimeScreens());
    window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(2);
    QWidget* setupPage = NAMED_CHILD(QWidget, &window, "page_es_runtime_setup");
    QStackedWidget* setupStack = NAMED_CHILD(QStackedWidget, &window, "stacked_es_setup");
    QStackedWidget* setupLevels =
        NAMED_CHILD(QStackedWidget, NAMED_CHILD(QWidget, &window, "setup_screens"), "stacked_systems");
    screens->setCurrentIndex(0);
    setupLevels->setCurrentIndex(1);
    setupStack->setCurrentWidget(setupPage);
    // One round is checked before the timing, so that the loop is known to move the pages both
    // ways.
    QVERIFY(window.getRuntimeScreens()->isInSetupPreview());
    setupStack->setCurrentIndex(8);
    QVERIFY(!window.getRuntimeScreens()->isInSetupPreview());
    // A pass ends on index 8, away from the setup page; setting a page that is already current
    // would do nothing, and the next pass would measure no entry.
    QBENCHMARK {
        setupStack->setCurrentWidget(setupPage);
        setupStack->setCurrentIndex(8);
    }
    setupLevels->setCurrentIndex(0);
    screens->setCurrentWidget(window.getRuntimeScreens());
    QVERIFY(!window.getRuntimeScreens()->isInSetupPreview());
}

QTEST_MAIN(BenchRuntimeSetupScreen)
#include "bench_runtimesetupscreen.moc"
