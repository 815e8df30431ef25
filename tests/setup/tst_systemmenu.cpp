/*
 * Exercises a menu that builds its own tiles from two shared sources: the static tile list filled
 * by a grid, and the global system index held by BaseScreen. It reads both when it is shown, so a
 * test changes one of them and then hides and shows the menu to see the effect. Before each test
 * and each data row, init sets index 0 and rebuilds, which gives a common start. Results are
 * checked through geometry, selection flags, signals and pixels of the rendered menu.
 */
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "RenderedWidget.h"
#include "screens/BaseScreen.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/DisplayButton.h"

// The system menu at 390 x 381 and scale 1, over the list of a grid that is never shown. Tests that change
// states in the list put them back.
class TestSystemMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void beforeTheFirstShow();
    void header_data();
    void header();
    void tilesAfterTheFirstShow();
    void connectorToThePairedTile();
    void clicksReportWithoutSelecting();
    void selectionSwaps();
    void connectorStubAtTheColumnTop();
    void disconnectedTilesAreLeftOut();
    void currentTileFromTheGlobalIndex_data();
    void currentTileFromTheGlobalIndex();
    void indexOutsideTheListChangesNothing_data();
    void indexOutsideTheListChangesNothing();
    void resizeRebuildsOnceAndSettles();

private:
    // Hidden and shown again: the menu rebuilds its tiles from the list.
    void reshow();
    DisplayButton* displayTile() { return menu->findChild<DisplayButton*>(); }
    QScrollArea* column() { return menu->findChild<QScrollArea*>(); }
    QLabel* caption(const QString& text);

    // Members are destroyed in reverse order, so the window and the menu inside it go before the
    // grid whose tiles fill the static list.
    SystemSetupWidgetContainer grid;
    ShownHost window;
    // Owned by its parent, the host widget of the window.
    SystemMenuWidgetContainer* menu = nullptr;
};

namespace {
const QColor grey(160, 160, 164);

// Counts the paint events of a widget and the system tiles added to it.
class EventCounter : public QObject
{
public:
    int paints = 0;
    int tilesAdded = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched)
        if (event->type() == QEvent::Paint)
            ++paints;
        // Counts a tile only if it is reparented after construction: while a base constructor is
        // still running, the cast to the tile class fails. Tiles placed in the column are children
        // of another widget and do not reach this filter.
        if (event->type() == QEvent::ChildAdded
            && qobject_cast<SystemSetupWidget*>(static_cast<QChildEvent*>(event)->child()))
            ++tilesAdded;
        // Returning false lets the event go on to the widget, so counting does not alter its
        // behaviour.
        return false;
    }
};
} // namespace

void TestSystemMenu::initTestCase()
{
    // Set before the menu is first shown, because the first build reads the index.
    BaseScreen::setCurrentSystemIndex("0");
    menu = new SystemMenuWidgetContainer(&window.host);
    menu->resize(390, 381);
    window.show();
}

void TestSystemMenu::init()
{
    BaseScreen::setCurrentSystemIndex("0");
    reshow();
}

void TestSystemMenu::reshow()
{
    // Calling show() on a visible widget does nothing, so it has to be hidden first to get a new
    // show event.
    menu->hide();
    menu->show();
}

QLabel* TestSystemMenu::caption(const QString& text)
{
    // Looks at direct children only, so labels inside tiles or the column cannot match.
    for (QLabel* label : menu->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->text() == text)
            return label;
    return nullptr;
}

void TestSystemMenu::beforeTheFirstShow()
{
    // Without a show there are no tiles. Every call below must cope with that and leave the
    // display tile unselected.
    SystemMenuWidgetContainer unshown;
    QCOMPARE(unshown.getSystemCount(), 0);
    QCOMPARE(unshown.getCurrentSystem(), nullptr);
    try {
        // With no current tile the index getter throws a C string, unlike getCurrentSystem, which
        // returns null.
        unshown.getCurrentSystemIndex();
        QFAIL("no exception");
    } catch (const char* failure) {
        QCOMPARE(QString(failure), QString("No system selected!"));
    }
    auto* display = unshown.findChild<DisplayButton*>();
    unshown.selectSystem(1);
    unshown.selectDisplayTile();
    QVERIFY(!display->isSelected());
    unshown.restoreSelectedSystem();
    QVERIFY(!display->isSelected());
    QCOMPARE(unshown.getCurrentSystem(), nullptr);
    QCOMPARE(unshown.getSystemCount(), 0);
}

void TestSystemMenu::header_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("paired") << "Paired:" << QPoint(0, 0);
    QTest::newRow("repeaters") << "Repeaters:" << QPoint(234, 0);
}

void TestSystemMenu::header()
{
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    QLabel* label = caption(text);
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(place, QSize(136, 38)));
    QCOMPARE(label->styleSheet(), QString("color : gray"));
    QCOMPARE(label->font().pointSize(), 15);
    // The mask drops the vertical alignment bits, which are not under test.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

void TestSystemMenu::tilesAfterTheFirstShow()
{
    QCOMPARE(displayTile()->geometry(), QRect(0, 190, 136, 95));
    QVERIFY(!displayTile()->isSelected());
    QCOMPARE(column()->geometry(), QRect(204, 41, 163, 297));
    QCOMPARE(column()->frameShape(), QFrame::NoFrame);
    QCOMPARE(column()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Seven repeaters at a pitch of 98, a tile of 95 plus a gap of 3, give 686. The column is 297
    // high, so the rest is reached by scrolling.
    QCOMPARE(column()->widget()->size(), QSize(136, 686));

    QCOMPARE(menu->getSystemCount(), 8);
    SystemSetupWidget* paired = menu->getSystem(0);
    QCOMPARE(paired->getName(), QString("ES SYS 1"));
    // The tile at index 0 sits directly in the menu; the others are placed in the scrolled widget.
    QCOMPARE(paired->parentWidget(), menu);
    QCOMPARE(paired->geometry(), QRect(0, 41, 136, 95));
    QVERIFY(paired->isSelected());
    QCOMPARE(menu->getCurrentSystem(), paired);
    QCOMPARE(menu->getCurrentSystemIndex(), 0);
    // In the menu a selected tile shows only its image under the light frame.
    QCOMPARE(rendered(paired).pixelColor(1, 48), QColor(200, 200, 200));

    for (int i = 1; i < 8; ++i) {
        SystemSetupWidget* copy = menu->getSystem(i);
        QCOMPARE(copy->getName(), SystemSetupWidgetContainer::getSystemWidgets().at(i)->getName());
        QCOMPARE(copy->parentWidget(), column()->widget());
        QCOMPARE(copy->geometry(), QRect(0, 98 * (i - 1), 136, 95));
        // Qt also calls a tile visible when it is merely scrolled out of view, so this holds for
        // the lower ones too.
        QVERIFY(copy->isVisible());
        QVERIFY(!copy->isSelected());
    }
}

void TestSystemMenu::connectorToThePairedTile()
{
    // x 68 is the middle of the 136 wide tiles; y 160 lies in the gap between the paired tile,
    // which ends at 135, and the display tile, which starts at 190.
    QCOMPARE(rendered(menu).pixelColor(68, 160), grey);
}

void TestSystemMenu::clicksReportWithoutSelecting()
{
    QSignalSpy systems(menu, &SystemMenuWidgetContainer::systemSelected);
    QSignalSpy display(menu, &SystemMenuWidgetContainer::displaySelected);
    // A release without a press is enough for a tile to report. The signal carries name and index,
    // and the selection stays put until selectSystem or selectDisplayTile is called.
    QTest::mouseRelease(menu->getSystem(7), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(systems.count(), 1);
    QCOMPARE(systems.at(0).at(0).toString(), QString("VP2 SYS 8"));
    QCOMPARE(systems.at(0).at(1).toInt(), 7);
    QCOMPARE(display.count(), 0);
    QCOMPARE(menu->getCurrentSystem(), menu->getSystem(0));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(menu->getSystem(i)->isSelected(), i == 0);

    QTest::mouseRelease(displayTile(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(display.count(), 1);
    QCOMPARE(systems.count(), 1);
    QVERIFY(!displayTile()->isSelected());
}

void TestSystemMenu::selectionSwaps()
{
    // Starts from the display tile so that selectSystem has to take the selection away from it.
    menu->selectDisplayTile();
    menu->selectSystem(4);
    SystemSetupWidget* chosen = menu->getSystem(4);
    QCOMPARE(chosen->getName(), QString("ES SYS 5"));
    QCOMPARE(menu->getCurrentSystem(), chosen);
    QVERIFY(chosen->isSelected());
    QVERIFY(!menu->getSystem(0)->isSelected());
    QVERIFY(!displayTile()->isSelected());

    // Two rounds show that the menu still remembers the system after it has been restored once.
    for (int round = 0; round < 2; ++round) {
        menu->selectDisplayTile();
        QVERIFY(displayTile()->isSelected());
        QVERIFY(!chosen->isSelected());
        menu->restoreSelectedSystem();
        QVERIFY(!displayTile()->isSelected());
        QVERIFY(chosen->isSelected());
    }
    QCOMPARE(menu->getCurrentSystemIndex(), 4);
}

void TestSystemMenu::connectorStubAtTheColumnTop()
{
    QScrollBar* bar = column()->verticalScrollBar();
    // At the bottom the bar stands at 686 - 297 = 389, so tile 3, at 196 in the column, lies at 41
    // + 196 - 389 = -152 in the menu. Its connector must then stop near the column top instead of
    // following it.
    bar->setValue(bar->maximum());
    QVERIFY(bar->value() > 0);
    menu->selectSystem(3);
    const QImage image = rendered(menu);
    QCOMPARE(image.pixelColor(174, 36), grey);
    // The line runs from the display tile to the column's edge and no further up.
    QCOMPARE(image.pixelColor(169, 20), QColor(Qt::black));
    // Puts the scroll position back for the tests that follow.
    bar->setValue(0);
}

void TestSystemMenu::disconnectedTilesAreLeftOut()
{
    // The vector holds pointers to the grid's own tiles, so setState changes the source list, and
    // the menu follows at the next rebuild.
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    for (int i = 1; i < 8; ++i)
        tiles[i]->setState(2);
    reshow();
    QVERIFY(menu->getSystem(0)->isVisible());
    for (int i = 1; i < 8; ++i) {
        // A tile left out keeps its place in the menu's numbering but has no parent, so indexes
        // still match the list.
        QCOMPARE(menu->getSystem(i)->parent(), nullptr);
        QVERIFY(!menu->getSystem(i)->isVisible());
    }
    QCOMPARE(column()->widget()->height(), 0);
    for (int i = 1; i < 8; ++i)
        tiles[i]->setState(1);
    // The rebuild after restoring the states also proves that the tiles return: 7 x 98 = 686.
    reshow();
    QCOMPARE(column()->widget()->height(), 686);
}

void TestSystemMenu::currentTileFromTheGlobalIndex_data()
{
    QTest::addColumn<QString>("globalIndex");
    QTest::addColumn<QString>("current");
    QTest::newRow("2") << "2" << "VP2 SYS 3";
    QTest::newRow("7") << "7" << "VP2 SYS 8";
    // An empty name stands for no current tile. With eight systems the last valid index is 7, so 8
    // is the first one beyond.
    QTest::newRow("beyond the list") << "8" << "";
    QTest::newRow("negative") << "-1" << "";
}

void TestSystemMenu::currentTileFromTheGlobalIndex()
{
    QFETCH(QString, globalIndex);
    QFETCH(QString, current);
    // Must precede reshow(), since the index takes effect in the rebuild.
    BaseScreen::setCurrentSystemIndex(globalIndex);
    reshow();
    SystemSetupWidget* tile = menu->getCurrentSystem();
    if (current.isEmpty()) {
        QCOMPARE(tile, nullptr);
        bool thrown = false;
        try {
            menu->getCurrentSystemIndex();
        } catch (const char*) {
            thrown = true;
        }
        QVERIFY(thrown);
        for (int i = 0; i < menu->getSystemCount(); ++i)
            QVERIFY(!menu->getSystem(i)->isSelected());
        // The picture is not examined; painting just has to get through without a current tile.
        rendered(menu);
        return;
    }
    QCOMPARE(tile->getName(), current);
    QVERIFY(tile->isSelected());
    QCOMPARE(menu->getCurrentSystemIndex(), globalIndex.toInt());
}

void TestSystemMenu::indexOutsideTheListChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("8") << 8;
}

void TestSystemMenu::indexOutsideTheListChangesNothing()
{
    QFETCH(int, index);
    // The getter answers null, while selecting and removing must leave count, current index and
    // selection as init set them.
    QCOMPARE(menu->getSystem(index), nullptr);
    menu->selectSystem(index);
    menu->removeSystem(index);
    QCOMPARE(menu->getSystemCount(), 8);
    QCOMPARE(menu->getCurrentSystemIndex(), 0);
    QVERIFY(menu->getSystem(0)->isSelected());
}

void TestSystemMenu::resizeRebuildsOnceAndSettles()
{
    // Handles events still pending from the rebuild in init, so that their paints are not counted.
    QCoreApplication::processEvents();
    EventCounter counter;
    menu->installEventFilter(&counter);
    menu->resize(400, 381);
    // Several rounds give a rebuild that triggers another one the chance to show itself in the
    // counts.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    // Removed before the size is put back, so that the second resize is not counted.
    menu->removeEventFilter(&counter);
    // One rebuild adds one tile to the menu itself, the paired one, so a second rebuild would make
    // this 2.
    QCOMPARE(counter.tilesAdded, 1);
    QVERIFY2(counter.paints >= 1 && counter.paints <= 2, qPrintable(QString::number(counter.paints)));
    // The geometry expected by the other tests holds for this size.
    menu->resize(390, 381);
}

QTEST_MAIN(TestSystemMenu)
#include "tst_systemmenu.moc"
