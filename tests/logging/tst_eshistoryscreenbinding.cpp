#include <QPushButton>
#include <QtTest>

#include "HistoryViewFixture.h"
#include "NamedChild.h"
#include "core/DimmingController.h"
#include "logging/ESHistoryScreen.h"
#include "screens/BaseScreen.h"

using namespace HistoryView;

// The history screen inside the main window: the setup menu's binding pass gives its setting buttons the texts
// of their settings' values in place of the texts of the form.
class TestESHistoryScreenBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingButtonsShowValues_data();
    void settingButtonsShowValues();

private:
    std::unique_ptr<DimmingController> dimming;
    std::unique_ptr<BaseScreen> window;
};

// One window for every row: the descriptors keep the buttons they were bound to. Every setting is moved away
// from the value whose text the form carries before the window is built.
void TestESHistoryScreenBinding::initTestCase()
{
    ESDataClass::instance();
    resetSettings();
    localSettings()->setShowMarksOnHistoryScreen(1);
    localSettings()->setMarkTypeToShowOnHistoryScreen(2);
    localSettings()->setHistoryRange(2);
    localSettings()->setHistoryShowChannel(1);
    historySetup()->setRecording(1);
    dimming.reset(new DimmingController);
    window.reset(new BaseScreen(nullptr, dimming.get()));
}

void TestESHistoryScreenBinding::cleanupTestCase()
{
    window.reset();
    dimming.reset();
}

void TestESHistoryScreenBinding::settingButtonsShowValues_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("designText");
    QTest::addColumn<QString>("valueText");

    QTest::newRow("show marks") << "ls_st_ShowMarksOnHistoryScreen_OtherLocalSettings_btn" << "500 m" << "Lines ";
    QTest::newRow("mark type") << "ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn" << "None" << "Other ";
    QTest::newRow("range") << "ls_st_HistoryRange_OtherLocalSettings_btn" << "500 m" << "50 m";
    QTest::newRow("recording") << "es_st_Recording_HistorySetup_btn" << "ON" << "off ";
    QTest::newRow("show channel") << "ls_st_HistoryShowChannel_OtherLocalSettings_btn" << "Channel 1" << "Channel 2 ";
}

void TestESHistoryScreenBinding::settingButtonsShowValues()
{
    QFETCH(QString, button);
    QFETCH(QString, designText);
    QFETCH(QString, valueText);

    ESHistoryScreen* screen = window->getHistoryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QString("es_history_screen"));
    QCOMPARE(screen->parentWidget()->objectName(), QString("page_es_history_setup"));

    auto* found = NAMED_CHILD(QPushButton, screen, button);
    QCOMPARE(found->text(), valueText);
    QVERIFY(found->text() != designText);
}

QTEST_MAIN(TestESHistoryScreenBinding)
#include "tst_eshistoryscreenbinding.moc"
