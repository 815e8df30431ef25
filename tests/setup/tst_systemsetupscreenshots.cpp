#include <QDir>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "RenderedWidget.h"
#include "screens/BaseScreen.h"
#include "setup/DuR210Setup.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"

// Pictures for review of the system tile grid, the system menu and the pages of the display unit's setup:
// written into the working folder and, when SCREENSHOT_DIR names a folder, there too. The grid and the menu
// are drawn on their own, before the main window (whose setup menu builds a grid of its own) exists.
class TestSystemSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void gridAndMenu();
    void controlUnitPages_data();
    void controlUnitPages();

private:
    static void save(const QImage& image, const QString& name);
};

void TestSystemSetupScreenshots::save(const QImage& image, const QString& name)
{
    QVERIFY(!image.isNull());
    QVERIFY(image.save(name + ".png"));
    const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!extra.isEmpty())
        QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
}

void TestSystemSetupScreenshots::gridAndMenu()
{
    BaseScreen::setCurrentSystemIndex("0");
    {
        ShownHost window(QSize(960, 480));
        window.host.setStyleSheet("background-color: black;");
        auto* grid = new SystemSetupWidgetContainer(&window.host);
        grid->resize(541, 440);
        auto* menu = new SystemMenuWidgetContainer(&window.host);
        menu->setGeometry(560, 40, 390, 381);
        window.show();
        save(grid->grab().toImage(), "system_grid");
        QTest::mouseRelease(SystemSetupWidgetContainer::getSystemWidgets().at(6), Qt::LeftButton, {}, QPoint(10, 10));
        save(grid->grab().toImage(), "system_grid_vp1_sys_7_selected");
        QCOMPARE(menu->size(), QSize(390, 381));
        save(menu->grab().toImage(), "system_menu");
    }
    QCOMPARE(SystemSetupWidgetContainer::getSystemCount(), 0);
}

void TestSystemSetupScreenshots::controlUnitPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("navigation") << "";
    QTest::newRow("general") << "cu_setup_setup_btn";
    QTest::newRow("remote_dimming") << "cu_remotedimming_setup_btn";
    QTest::newRow("network") << "cu_network_setup_btn";
}

void TestSystemSetupScreenshots::controlUnitPages()
{
    QFETCH(QString, button);
    MainWindow f;
    f.show();
    f.window.initialize();
    f.stack("stacked_basescreen")->setCurrentIndex(0);
    f.button("dur210_setup_screens_btn")->click();
    if (!button.isEmpty())
        QTest::mouseClick(f.button(button), Qt::LeftButton);
    const QImage image = f.window.grab().toImage();
    QCOMPARE(image.size(), QSize(800, 480));
    save(image, QString("control_unit_") + QTest::currentDataTag());
}

QTEST_MAIN(TestSystemSetupScreenshots)
#include "tst_systemsetupscreenshots.moc"
