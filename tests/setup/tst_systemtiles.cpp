/*
 * Checks how system tiles look, report clicks and sit in their grid, largely by rendering a widget
 * and reading single pixels. The tile cases build their own tiles, while the grid cases share one
 * container made in initTestCase and reach its tiles through a static list. Qt Test runs the slots
 * in declaration order, so whatever one grid case leaves selected or changed is met by the next. A
 * click travels from the tile's signal to the container, which moves the selection and emits the
 * tile's index.
 */
#include <QSignalSpy>
#include <QTest>

#include "../widgets/TextRecordingDevice.h"
#include "NamedChild.h"
#include "RenderedWidget.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/DisplayButton.h"

// The tiles and the tile grid, at 541 x 440 and scale 1.
class TestSystemTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tileImage_data();
    void tileImage();
    void anyButtonReportsTheTile_data();
    void anyButtonReportsTheTile();
    void copy();

    void gridPlaces_data();
    void gridPlaces();
    void captionShowsTheWholeName_data();
    void captionShowsTheWholeName();
    // Has to run before the cases that select a tile: it expects no selected system, which holds
    // only until the first selection in the shared grid.
    void stateAfterConstruction();
    void pairedConnector();
    void clickSelectsAndDrawsDottedBlue();
    void disconnectedTileHasNoConnector();
    void strangerTileIsIgnored();

private:
    SystemSetupWidget* tile(int index) { return SystemSetupWidgetContainer::getSystemWidgets().at(index); }

    ShownHost window;
    SystemSetupWidgetContainer* grid = nullptr;
};

namespace {
const QColor grey(160, 160, 164);
const QColor pairedSelected(249, 249, 116);
const QColor repeaterSelected(97, 154, 219);
}

void TestSystemTiles::initTestCase()
{
    grid = new SystemSetupWidgetContainer(&window.host);
    grid->resize(541, 440);
    window.show();
}

// State picks the look only while the tile is selected: 0 paired, 1 repeater, 2 disconnected. The
// three unselected rows all expect the disconnected image.
void TestSystemTiles::tileImage_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("look");
    QTest::newRow("selected paired") << true << 0 << "_selected_Paired";
    QTest::newRow("selected repeater") << true << 1 << "_selected_Repeater";
    QTest::newRow("selected disconnected") << true << 2 << "_selected_Disconnected";
    QTest::newRow("unselected paired") << false << 0 << "_not_selected_Disconnected";
    QTest::newRow("unselected repeater") << false << 1 << "_not_selected_Disconnected";
    QTest::newRow("unselected disconnected") << false << 2 << "_not_selected_Disconnected";
}

void TestSystemTiles::tileImage()
{
    QFETCH(bool, selected);
    QFETCH(int, state);
    QFETCH(QString, look);
    const QString path = ":/Resources/ES SYS 1" + look + ".png";
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    const QColor expected = imageColour(path);
    // The four looks of a system have four colours, so one pixel tells which image was drawn.
    QStringList others = {"_selected_Paired", "_selected_Repeater", "_selected_Disconnected",
                          "_not_selected_Disconnected"};
    others.removeOne(look);
    for (const QString& other : others)
        QVERIFY(imageColour(":/Resources/ES SYS 1" + other + ".png") != expected);

    SystemSetupWidget tile(nullptr, 135, 96, "ES", "ES SYS 1", "1234", "172.22.247.250", state);
    tile.setSelected(selected);
    QCOMPARE(tile.getSystemPixmap().toImage().pixelColor(10, 10), expected);
    // (67, 48) is the middle of the 135 x 96 tile and lies above the caption strip, so the text
    // cannot colour it.
    QCOMPARE(rendered(&tile).pixelColor(67, 48), expected);
}

void TestSystemTiles::anyButtonReportsTheTile_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void TestSystemTiles::anyButtonReportsTheTile()
{
    QFETCH(int, button);
    SystemSetupWidget tile(nullptr, 135, 96, "VP1", "VP1 SYS 2", "1234", "172.22.247.250", 1);
    QSignalSpy reports(&tile, &SystemSetupWidget::signalSystemSelected);
    // Only a release is sent, with no press before it: the tile has to report on the release
    // alone, whichever button it is.
    QTest::mouseRelease(&tile, Qt::MouseButton(button), {}, QPoint(20, 20));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).value<SystemSetupWidget*>(), &tile);
}

void TestSystemTiles::copy()
{
    // The original gets a parent, a selection and state 2 so that the copy can be seen to take
    // over the state but neither of the other two.
    SystemSetupWidget original(&window.host, 135, 96, "VP2", "VP2 SYS 6", "77", "10.0.0.7", 2);
    original.setSelected(true);
    SystemSetupWidget copy(&original);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.metaObject(), original.metaObject());
    QCOMPARE(copy.getType(), QString("VP2"));
    QCOMPARE(copy.getName(), QString("VP2 SYS 6"));
    QCOMPARE(copy.getId(), QString("77"));
    QCOMPARE(copy.getIp(), QString("10.0.0.7"));
    QCOMPARE(copy.getState(), 2);
    QVERIFY(!copy.isSelected());
    QCOMPARE(copy.accessibleName(), QString("VP2 SYS 6"));
}

// Tiles stand 40 apart: the second column starts at 40 + 135 + 40 = 215, the second row at 40 + 96
// + 40 = 176. The list runs row by row and skips the middle cell, so index 3 is at (40, 176) and
// index 4 at (390, 176). The middle belongs to the display tile, marked by index -1.
void TestSystemTiles::gridPlaces_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    const QList<QPoint> places = {{40, 40},   {215, 40},  {390, 40},  {40, 176},
                                  {390, 176}, {40, 312}, {215, 312}, {390, 312}};
    const QStringList names = {"ES SYS 1", "VP1 SYS 2", "VP2 SYS 3", "ES SYS 4",
                               "ES SYS 5", "VP2 SYS 6", "VP1 SYS 7", "VP2 SYS 8"};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(names[i])) << i << names[i] << places[i];
    QTest::newRow("display tile") << -1 << "" << QPoint(215, 176);
}

void TestSystemTiles::gridPlaces()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QCOMPARE(SystemSetupWidgetContainer::getSystemCount(), 8);
    QWidget* widget = index < 0 ? static_cast<QWidget*>(FOUND(grid->findChild<DisplayButton*>())) : tile(index);
    QCOMPARE(widget->geometry(), QRect(place, QSize(135, 96)));
    QCOMPARE(widget->font().pointSizeF(), 13.5);
    if (index >= 0) {
        QCOMPARE(tile(index)->getName(), name);
        QCOMPARE(tile(index)->accessibleName(), name);
    }
}

void TestSystemTiles::captionShowsTheWholeName_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(tile(i)->getName())) << i;
}

void TestSystemTiles::captionShowsTheWholeName()
{
    QFETCH(int, index);
    SystemSetupWidget* system = tile(index);
    // The device records the text with the font it was drawn in, so a shortened name fails the
    // comparison with getName() below.
    TextRecordingDevice device(system->size());
    system->render(&device);
    const QList<TextRecordingDevice::DrawnText> texts = device.texts();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().text, system->getName());
    // The caption's strip: from a tenth of the tile's width, eight tenths wide, the lower three tenths high.
    const QSize strip(int(0.8 * system->width()), int(0.3 * system->height()));
    const QFont& font = texts.first().font;
    // Without a word-wrap flag the name stays on one line, so the rectangle can outgrow the 108 x
    // 28 strip, which is how a name that is too wide shows.
    const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(), strip), Qt::AlignLeft | Qt::AlignTop,
                                                         system->getName());
    QVERIFY2(needed.width() <= strip.width() && needed.height() <= strip.height(),
             qPrintable(QStringLiteral("%1 pt: %2 x %3").arg(font.pointSizeF()).arg(needed.width()).arg(needed.height())));
    // No smaller than it must be: the caption's own size unless the name does not fit in it.
    const auto fits = [&](const QFont& candidate) {
        const QRect size = QFontMetrics(candidate).boundingRect(QRect(QPoint(), strip), Qt::AlignLeft | Qt::AlignTop,
                                                                 system->getName());
        return size.width() <= strip.width() && size.height() <= strip.height();
    };
    QFont full = font;
    full.setPointSizeF(17.25);
    if (fits(full)) {
        QCOMPARE(font.pointSizeF(), 17.25);
    } else {
        // A reduced size must be the largest whole point size that fits: a name drawn at 12 passes
        // only if 13 would overflow the strip.
        QFont larger = font;
        larger.setPointSize(font.pointSize() + 1);
        QVERIFY(!fits(larger));
    }
}

void TestSystemTiles::stateAfterConstruction()
{
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(tile(i)->getState(), i == 0 ? 0 : 1);
        QVERIFY(!tile(i)->isSelected());
    }
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem(), nullptr);
    QVERIFY(!FOUND(grid->findChild<DisplayButton*>())->isSelected());
}

void TestSystemTiles::pairedConnector()
{
    // Tile 0 ends at y 135 and the second row begins at 176, so (166, 155) lies in the gap below
    // the tile, where its connector runs.
    QCOMPARE(rendered(grid).pixelColor(166, 155), grey);
    SystemSetupWidgetContainer::selectSystem(0);
    QCOMPARE(rendered(grid).pixelColor(166, 155), pairedSelected);
    // In the grid a selected tile wears the white frame over the grey one.
    QCOMPARE(rendered(tile(0)).pixelColor(1, 48), QColor(Qt::white));
    tile(0)->setSelected(false);
}

void TestSystemTiles::clickSelectsAndDrawsDottedBlue()
{
    // The spy is in place before selectSystem(2), so the count of 1 also shows that selecting from
    // code emits nothing and the click on tile 6 does.
    QSignalSpy selections(grid, &SystemSetupWidgetContainer::systemSelected);
    SystemSetupWidgetContainer::selectSystem(2);
    QTest::mouseRelease(tile(6), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(selections.count(), 1);
    QCOMPARE(selections.at(0).at(0).toInt(), 6);
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem(), tile(6));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(tile(i)->isSelected(), i == 6);

    // x 282 is the middle of the centre column (215 + 67), and y 272 to 311 is the whole gap
    // between the display tile and tile 6. A dotted line gives both colours there; a solid one
    // would leave other at 0.
    const QImage image = rendered(grid);
    int blue = 0;
    int other = 0;
    for (int y = 272; y <= 311; ++y)
        (image.pixelColor(282, y) == repeaterSelected ? blue : other)++;
    QVERIFY2(blue > 0 && other > 0, qPrintable(QString("%1 blue, %2 other").arg(blue).arg(other)));
    tile(6)->setSelected(false);
}

void TestSystemTiles::disconnectedTileHasNoConnector()
{
    // Counts the pixels that are not background black at mid-height of tile 3, between its right
    // edge at x 174 and the display tile's left edge at 215.
    auto connectorPixels = [this] {
        const QImage image = rendered(grid);
        int count = 0;
        for (int x = 176; x <= 213; ++x)
            count += image.pixelColor(x, 223) != QColor(Qt::black) ? 1 : 0;
        return count;
    };
    // Shows that the probe does meet a line while the tile is a repeater; without this, the later
    // count of 0 would prove nothing.
    QVERIFY(connectorPixels() > 0);
    SystemSetupWidgetContainer::setSystemState(3, 2);
    QCOMPARE(connectorPixels(), 0);
    SystemSetupWidgetContainer::setSystemState(3, 1);
}

void TestSystemTiles::strangerTileIsIgnored()
{
    SystemSetupWidget stranger(nullptr, 135, 96, "ES", "ES SYS 9", "1", "1.1.1.1", 1);
    // String-based connections are matched at run time and return false on a mismatch.
    // Unconnected, the stranger would be ignored for the wrong reason and the test would still
    // pass.
    QVERIFY(connect(&stranger, SIGNAL(signalSystemSelected(SystemSetupWidget*)), grid,
                    SLOT(slotSystemSelected(SystemSetupWidget*))));
    SystemSetupWidgetContainer::selectSystem(4);
    QSignalSpy selections(grid, &SystemSetupWidgetContainer::systemSelected);
    QTest::mouseRelease(&stranger, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(selections.count(), 0);
    QCOMPARE(SystemSetupWidgetContainer::getSelectedSystem(), tile(4));
    QVERIFY(!stranger.isSelected());
    tile(4)->setSelected(false);
}

QTEST_MAIN(TestSystemTiles)
#include "tst_systemtiles.moc"
