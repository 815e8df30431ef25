#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "setup/ESSetupSetupScreen.h"
#include "setup/VesselPictures.h"
#include "widgets/CustomDialog.h"
#include "widgets/SetupLongPressScreen.h"
#include "widgets/SystemResetDialog.h"

// Pictures of the echosounder's own setup screen in the main window for review, with the delivered vessel
// pictures: written into the working folder and, when SCREENSHOT_DIR names a folder, there too.
class TestEchosounderSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pages();
    void transducerPages_data();
    void transducerPages();
    void savedSetupList();
    void resetDialog();
    void interferenceWarning();

private:
    QPushButton* button(const QString& name) { return screen->findChild<QPushButton*>(name); }

    QScopedPointer<MainWindow> f;
    ESSetupSetupScreen* screen = nullptr;
};

void TestEchosounderSetupScreenshots::initTestCase()
{
    VesselPictures::setFolder(QDir(TEST_DATA_DIR "/../../../Resources/vessel_pictures").absolutePath());
    QVERIFY(QFile::exists(VesselPictures::path("Tanker", "_plan.png")));
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    restoreTransducerDefaults();
    setupEnum("VesselImage", "OptionsSetup")->setCurrentValueToDisplay("Tanker");
    screen = f->widget<ESSetupSetupScreen>("es_setup_setup");
    if (f->stack("stacked_basescreen")->currentIndex() != 0)
        f->shortPressConfig();
    f->button("es_es_setup_btn")->click();
}

void TestEchosounderSetupScreenshots::cleanupTestCase()
{
    f.reset();
    VesselPictures::setFolder(QString());
}

void TestEchosounderSetupScreenshots::pages()
{
    saveWindowPicture(f->window, "es_setup_navigation");
    button("main_setup_btn")->click();
    saveWindowPicture(f->window, "es_setup_general_tanker");
    f->shortPressConfig();
}

void TestEchosounderSetupScreenshots::transducerPages_data()
{
    QTest::addColumn<QString>("channelButton");
    QTest::newRow("transducer_1") << "transducer_1_navigation_btn";
    QTest::newRow("transducer_2") << "transducer_2_navigation_btn";
}

void TestEchosounderSetupScreenshots::transducerPages()
{
    QFETCH(QString, channelButton);
    button("transducer_setup_btn")->click();
    button(channelButton)->click();
    saveWindowPicture(f->window, QString("es_setup_") + QTest::currentDataTag());
    f->shortPressConfig();
    f->window.getCustomDialog()->hide();
}

void TestEchosounderSetupScreenshots::savedSetupList()
{
    button("main_setup_btn")->click();
    button("SetupRestore_btn")->click();
    options()->setAvailableSetupsList("harbour?north_sea?winter");
    saveWindowPicture(f->window, "es_setup_saved_setup_list");
    f->window.getSetupLongPressScreen()->findChild<QPushButton*>("cancel_btn_2")->click();
    f->shortPressConfig();
}

void TestEchosounderSetupScreenshots::resetDialog()
{
    button("main_setup_btn")->click();
    button("reset_btn")->click();
    auto* dialog = f->window.findChild<SystemResetDialog*>();
    QVERIFY(dialog);
    saveWindowPicture(f->window, "es_setup_reset_dialog");
    dialog->findChild<QPushButton*>("cancel_btn")->click();
    f->shortPressConfig();
}

void TestEchosounderSetupScreenshots::interferenceWarning()
{
    button("transducer_setup_btn")->click();
    f->shortPressConfig();
    QVERIFY(f->window.getCustomDialog()->isVisible());
    saveWindowPicture(f->window, "es_setup_interference_warning");
}

QTEST_MAIN(TestEchosounderSetupScreenshots)
#include "tst_essetupsetupscreenshots.moc"
