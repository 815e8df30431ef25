#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"

// The logging page of the echosounder setup in the main window: its inner pages, their titles in the window's
// title bar, and the config button that leads back from an inner page before it leaves the setup.
class TestLoggingSetupScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startsOnTheNavigationPage();
    void historyPageAndTheWayBack();
    void communicationsKeepsItsSubPage();
    void secondPressOfAnInnerPageButton();

private:
    QStackedWidget* pages() { return f->stack("stacked_es_logging_setup"); }
    QStackedWidget* commsPages() { return f->stack("comms_stacked_widget"); }
    QString rightTitle() { return f->text("title_label_right"); }
    // The setup menu's own stack: 0 is the menu, anything else a setup page opened from it.
    // -1, with the test failed, when the setup menu has no stack of systems.
    int setupLevel()
    {
        const QStackedWidget* systems = f->setupSystems();
        return systems ? systems->currentIndex() : -1;
    }
    void expectStillOnTheLoggingPage();

    QScopedPointer<MainWindow> f;
};

void TestLoggingSetupScreen::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
}

void TestLoggingSetupScreen::cleanupTestCase()
{
    f.reset();
}

void TestLoggingSetupScreen::init()
{
    QCOMPARE(setupLevel(), 0);
    FOUND(f->button("es_logging_setup_btn"))->click();
    QVERIFY(setupLevel() != 0);
    QCOMPARE(FOUND(f->stack("stacked_es_setup"))->currentWidget()->objectName(), QString("page_es_logging_setup"));
}

void TestLoggingSetupScreen::expectStillOnTheLoggingPage()
{
    QVERIFY(setupLevel() != 0);
    QCOMPARE(FOUND(f->stack("stacked_es_setup"))->currentWidget()->objectName(), QString("page_es_logging_setup"));
}

void TestLoggingSetupScreen::startsOnTheNavigationPage()
{
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(FOUND(pages())->currentWidget()->accessibleDescription(), QString("Logging Setup"));
    QCOMPARE(FOUND(commsPages())->currentIndex(), 0);
    QVERIFY(FOUND(f->button("input_nav_btn"))->isChecked());
    // The menu titles the page by its accessible name, which the logging page leaves empty.
    QCOMPARE(rightTitle(), QString());
    f->shortPressConfig();
    QCOMPARE(setupLevel(), 0);
}

void TestLoggingSetupScreen::historyPageAndTheWayBack()
{
    QTest::mouseClick(FOUND(f->button("history_setup_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(pages())->currentIndex(), 1);
    QCOMPARE(rightTitle(), QString("History Logging"));

    // The inner page holds the config button: the first press only returns to the navigation page.
    f->shortPressConfig();
    expectStillOnTheLoggingPage();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(rightTitle(), QString("Logging Setup"));

    // Given back, the config button leaves for the setup start page.
    f->shortPressConfig();
    QCOMPARE(setupLevel(), 0);
    QCOMPARE(rightTitle(), QString("ES System Setup"));
}

void TestLoggingSetupScreen::communicationsKeepsItsSubPage()
{
    QTest::mouseClick(FOUND(f->button("communications_setup_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(pages())->currentIndex(), 2);
    QCOMPARE(rightTitle(), QString("Communications Logging"));
    QTest::mouseClick(FOUND(f->button("output_nav_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(commsPages())->currentIndex(), 1);
    QTest::mouseClick(FOUND(f->button("error_nav_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(commsPages())->currentIndex(), 2);

    f->shortPressConfig();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QTest::mouseClick(FOUND(f->button("communications_setup_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(commsPages())->currentIndex(), 2);
    QVERIFY(FOUND(f->button("error_nav_btn"))->isChecked());

    QTest::mouseClick(FOUND(f->button("input_nav_btn")), Qt::LeftButton);
    QCOMPARE(FOUND(commsPages())->currentIndex(), 0);
    f->shortPressConfig();
    f->shortPressConfig();
    QCOMPARE(setupLevel(), 0);
}

// Every press of an inner page button connects the way back again; one press of the config button still
// only returns, and the next one leaves.
void TestLoggingSetupScreen::secondPressOfAnInnerPageButton()
{
    FOUND(f->button("history_setup_btn"))->click();
    FOUND(f->button("history_setup_btn"))->click();
    QCOMPARE(FOUND(pages())->currentIndex(), 1);

    f->shortPressConfig();
    expectStillOnTheLoggingPage();
    QCOMPARE(FOUND(pages())->currentIndex(), 0);
    QCOMPARE(rightTitle(), QString("Logging Setup"));

    f->shortPressConfig();
    QCOMPARE(setupLevel(), 0);
    QCOMPARE(rightTitle(), QString("ES System Setup"));
}

QTEST_MAIN(TestLoggingSetupScreen)
#include "tst_loggingsetupscreen.moc"
