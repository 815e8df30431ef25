/*
 * Drives the runtime pages as the HDX100 product, where page and sensor channel follow each other
 * in both directions. Arrow clicks must move the page and write the channel into the test screen
 * setup, and a channel written there must move the page. The product has to be installed before
 * the pages are built; afterwards all tests share one set of pages.
 */
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "core/SystemInformation.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "screens/RuntimeWidgetES.h"

// The runtime pages of the single-channel product: no page C, and the shown page follows the junction box's
// current channel.
class TestRuntimeScreensHdx100 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pageCIsNeverShown();
    void navigationWritesTheChannel_data();
    void navigationWritesTheChannel();
    void channelChangeShowsItsPage();

private:
    QPushButton* arrow(const QString& side) { return namedChild<QPushButton>(&home, "navigate_" + side + "_button"); }
    ESTestScreenSetup* testSetup() { return ESDataClass::instance()->getSetup()->getTestScreenSetup(); }
    QStackedWidget home;
    // Not owned here: home becomes the parent in initTestCase() and deletes the pages.
    RuntimeScreens* pages = nullptr;
};

void TestRuntimeScreensHdx100::initTestCase()
{
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    pages = new RuntimeScreens;
    home.addWidget(pages);
}

void TestRuntimeScreensHdx100::init()
{
    // Runs before each test and each data row, so all start on page A; the channel is not reset
    // here.
    pages->getStackedEsRuntime()->setCurrentIndex(0);
}

void TestRuntimeScreensHdx100::pageCIsNeverShown()
{
    QVERIFY(NAMED_CHILD(RuntimeWidgetES, pages, "es_runtime_3")->isHidden());
    pageSetup(2)->setShowPage(0);
    // Two pages alternate, so four clicks go B, A, B, A and pass the wrap-around after page B
    // twice.
    for (int step = 0; step < 4; ++step) {
        QTest::mouseClick(FOUND(arrow("right")), Qt::LeftButton);
        QVERIFY(pages->getStackedEsRuntime()->currentIndex() != 2);
    }
    pages->showPageC();
    QVERIFY(pages->getStackedEsRuntime()->currentIndex() != 2);
}

void TestRuntimeScreensHdx100::navigationWritesTheChannel_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("channel");
    QTest::newRow("right from A") << "right" << 0 << 1;
    // With two pages, left from A wraps round to B, the same target as right.
    QTest::newRow("left from A") << "left" << 0 << 1;
    QTest::newRow("right from B") << "right" << 1 << 0;
}

void TestRuntimeScreensHdx100::navigationWritesTheChannel()
{
    QFETCH(QString, side);
    QFETCH(int, from);
    QFETCH(int, channel);
    pages->getStackedEsRuntime()->setCurrentIndex(from);
    // Page and channel start out equal, so the click has to change both. The spy is created
    // afterwards and records nothing of this preparation.
    testSetup()->setSensorChannelNumber(from);
    QSignalSpy changed(testSetup(), &ESTestScreenSetup::SensorChannelNumberChanged);
    QTest::mouseClick(arrow(side), Qt::LeftButton);
    QCOMPARE(pages->getStackedEsRuntime()->currentIndex(), channel);
    QCOMPARE(testSetup()->getSensorChannelNumber(), channel);
    // Repeated signals are tolerated; what counts is that the last one carries the new channel.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().at(0).toInt(), channel);
}

void TestRuntimeScreensHdx100::channelChangeShowsItsPage()
{
    // No click is involved: writing channel 1 alone must bring up page index 1, and writing 0 must
    // bring back page A.
    testSetup()->setSensorChannelNumber(1);
    QCOMPARE(pages->getStackedEsRuntime()->currentIndex(), 1);
    QCOMPARE(pages->getCurrentChannel(), 1);
    testSetup()->setSensorChannelNumber(0);
    QCOMPARE(pages->getStackedEsRuntime()->currentIndex(), 0);
}

QTEST_MAIN(TestRuntimeScreensHdx100)
#include "tst_runtimescreenshdx100.moc"
