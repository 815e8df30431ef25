/*
 * Drives the tile container, and then the system menu, with bad indexes and a shrinking list, and
 * checks the shared static list through snapshots, counts and the selected tile. The cases build
 * on each other: the first needs all eight tiles, the second leaves seven and the third removes
 * the rest.
 */
#include <QTest>

#include "RenderedWidget.h"
#include "screens/BaseScreen.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"

// The grid and the system menu with indexes outside the list and with fewer tiles than places, down to none.
class TestSystemTilesRemoved : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void indexOutsideTheListChangesNothing_data();
    void indexOutsideTheListChangesNothing();
    void removingTheSelectedTileSelectsTileZero();
    void emptiedList();

private:
    // Name, state and selection of every tile of the list.
    static QStringList snapshot();

    ShownHost window;
    SystemSetupWidgetContainer* grid = nullptr;
};

void TestSystemTilesRemoved::initTestCase()
{
    grid = new SystemSetupWidgetContainer(&window.host);
    grid->resize(541, 440);
    window.show();
}

QStringList TestSystemTilesRemoved::snapshot()
{
    QStringList tiles;
    for (SystemSetupWidget* tile : SystemSetupWidgetContainer::getSystemWidgets())
        tiles << QString("%1 %2 %3").arg(tile->getName()).arg(tile->getState()).arg(tile->isSelected());
    return tiles;
}

void TestSystemTilesRemoved::indexOutsideTheListChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("8") << 8;
}

void TestSystemTilesRemoved::indexOutsideTheListChangesNothing()
{
    QFETCH(int, index);
    // The selected tile, and state 2 below, which no tile starts with, give a stray write
    // something to change, so the two snapshots would differ.
    SystemSetupWidgetContainer::selectSystem(5);
    const QStringList before = snapshot();
    QCOMPARE(before.size(), 8);
    SystemSetupWidgetContainer::selectSystem(index);
    SystemSetupWidgetContainer::setSystemState(index, 2);
    grid->removeSystem(index);
    QCOMPARE(snapshot(), before);
}

void TestSystemTilesRemoved::removingTheSelectedTileSelectsTileZero()
{
    // The selection must be on the tile about to go, so that its move to tile 0 comes from the
    // removal.
    SystemSetupWidgetContainer::selectSystem(2);
    grid->removeSystem(2);
    QCOMPARE(SystemSetupWidgetContainer::getSystemCount(), 7);
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem(), SystemSetupWidgetContainer::getSystemWidgets().first());
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem()->getName(), QString("ES SYS 1"));
    QVERIFY(!snapshot().join(",").contains("VP2 SYS 3"));
    // The tiles left move up into the places of the list.
    QCOMPARE(SystemSetupWidgetContainer::getSystemWidgets().at(2)->pos(), QPoint(390, 40));
}

void TestSystemTilesRemoved::emptiedList()
{
    // Seven tiles are left here. Each pass selects the last and removes the first, so the selected
    // tile itself goes only in the final pass, when both are index 0.
    while (SystemSetupWidgetContainer::getSystemCount() > 0) {
        SystemSetupWidgetContainer::selectSystem(SystemSetupWidgetContainer::getSystemCount() - 1);
        grid->removeSystem(0);
        // Qt sends a resize event only when the size changes, hence one pixel more each time.
        grid->resize(grid->width() + 1, grid->height());
        rendered(grid);
    }
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem(), nullptr);
    grid->resize(600, 500);
    rendered(grid);

    // Index 0 names no system now, so the menu is built and drawn with a current index that finds
    // nothing.
    BaseScreen::setCurrentSystemIndex("0");
    auto* menu = new SystemMenuWidgetContainer(&window.host);
    menu->resize(390, 381);
    menu->show();
    rendered(menu);
    QCOMPARE(menu->getSystemCount(), 0);
    QCOMPARE(menu->getCurrentSystem(), nullptr);
    menu->selectSystem(0);
    menu->removeSystem(0);
    QCOMPARE(menu->getSystem(0), nullptr);
    QCOMPARE(menu->getCurrentSystem(), nullptr);
}

QTEST_MAIN(TestSystemTilesRemoved)
#include "tst_systemtilesremoved.moc"
