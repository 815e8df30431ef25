/*
 * Drives the real main window through two data-driven tests of the transducer settings. One window
 * is built for the whole run and shared by all rows, so each row relies on the defaults restored
 * before it, and the page test also returns to the setup screen when it ends. The first test works
 * through button clicks, the second by writing settings directly and reading the page switches
 * back.
 */
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "NamedChild.h"
#include "core/SystemInformation.h"
#include "setup/ESSetupSetupScreen.h"
#include "widgets/CustomDialog.h"

// The transducer page of the echosounder setup screen on the one-channel product ("HDX100"): it opens on the
// channel in use, and page C, which this product does not show, is left alone.
class TestEchosounderSetupScreenHdx100 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void pageOpensOnTheChannelInUse_data();
    void pageOpensOnTheChannelInUse();
    void positionLeavesPageCAlone_data();
    void positionLeavesPageCAlone();

private:
    QPushButton* button(const QString& name) { return namedChild<QPushButton>(screen, name); }

    QScopedPointer<MainWindow> f;
    // Looked up in f's window, not owned here; not to be used once cleanupTestCase() has reset f.
    ESSetupSetupScreen* screen = nullptr;
};

void TestEchosounderSetupScreenHdx100::initTestCase()
{
    // Must come before the MainWindow is constructed, so that the window is built for this
    // product.
    QVERIFY(SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX100", "SD", "161")));
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    screen = FOUND(f->widget<ESSetupSetupScreen>("es_setup_setup"));
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    FOUND(f->button("es_es_setup_btn"))->click();
    QVERIFY(screen->isVisible());
}

void TestEchosounderSetupScreenHdx100::init()
{
    // Qt Test calls init() before every data row, so a position set by one row does not reach the
    // next.
    restoreTransducerDefaults();
}

void TestEchosounderSetupScreenHdx100::cleanupTestCase()
{
    f.reset();
}

void TestEchosounderSetupScreenHdx100::pageOpensOnTheChannelInUse_data()
{
    QTest::addColumn<int>("channelInUse");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("unchecked");
    // The channel number counts from 0: 1 means the second transducer, so pageB and
    // transducer_2_navigation_btn are expected.
    QTest::newRow("channel 2") << 1 << "pageB" << "transducer_2_navigation_btn" << "transducer_1_navigation_btn";
    QTest::newRow("channel 1") << 0 << "pageA" << "transducer_1_navigation_btn" << "transducer_2_navigation_btn";
}

void TestEchosounderSetupScreenHdx100::pageOpensOnTheChannelInUse()
{
    QFETCH(int, channelInUse);
    QFETCH(QString, checked);
    QFETCH(QString, unchecked);
    // Selects the wrong tab first, so the row cannot pass on a tab that was already chosen.
    button(unchecked)->click();
    testScreenSetup()->setSensorChannelNumber(channelInUse);
    FOUND(button("transducer_setup_btn"))->click();
    auto* channels = NAMED_CHILD(QStackedWidget, screen, "transducerStack");
    QTEST(channels->currentWidget()->objectName(), "page");
    QVERIFY(button(checked)->isChecked());
    QVERIFY(!button(unchecked)->isChecked());
    f->shortPressConfig();
    // Leaving the transducer page brings up this dialog; it is hidden so that the next row starts
    // without it.
    f->window.getCustomDialog()->hide();
}

void TestEchosounderSetupScreenHdx100::positionLeavesPageCAlone_data()
{
    QTest::addColumn<QString>("pageC");
    QTest::newRow("page C off") << "off";
    // Both start values are needed: a stray switch-on shows only from "off", a stray switch-off
    // only from "ON".
    QTest::newRow("page C on") << "ON";
}

void TestEchosounderSetupScreenHdx100::positionLeavesPageCAlone()
{
    QFETCH(QString, pageC);
    EnumPropertyInfo* showC = localEnum("ShowPage", "RuntimeScreenSetupC");
    EnumPropertyInfo* showB = localEnum("ShowPage", "RuntimeScreenSetupB");
    showC->setCurrentValueToDisplay(pageC);
    channelEnum("Position", 2)->setCurrentValueToDisplay("Not_Connected");
    QCOMPARE(showB->getCurrentValueToDisplay(), QString("off"));
    QCOMPARE(showC->getCurrentValueToDisplay(), pageC);
    channelEnum("Position", 2)->setCurrentValueToDisplay("Port");
    endPositionFrames();
    QCOMPARE(showB->getCurrentValueToDisplay(), QString("ON"));
    QCOMPARE(showC->getCurrentValueToDisplay(), pageC);
}

QTEST_MAIN(TestEchosounderSetupScreenHdx100)
#include "tst_essetupsetupscreenhdx100.moc"
