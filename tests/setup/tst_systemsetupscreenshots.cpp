#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "NamedChild.h"
#include "RenderedWidget.h"
#include "ImageSamples.h"
#include "ScreenChecks.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/RemoteDimmingSetup.h"
#include "screens/BaseScreen.h"
#include "setup/DuR210Setup.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/DisplayButton.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

// A colour expected at a point of a named widget.
// The grey of the connectors, the light frame of every tile, the grey steps of the setting rows and of a
// disabled setting button.
const QColor connectorGrey(160, 160, 164);
const QColor tileFrame(200, 200, 200);
const QColor lightRow(206, 206, 206);
const QColor darkRow(149, 149, 149);
const QColor disabledButton(109, 109, 109);

// A tile of a picture of its container: its image colour in the middle, and its name as a white caption in
// its lower part.
void verifyTile(const QImage& image, const QWidget* container, const SystemSetupWidget* tile, const QString& look)
{
    const QRect area = areaIn(container, tile);
    const QColor expected = imageColour(":/Resources/" + tile->getName() + look + ".png");
    QVERIFY2(expected.isValid(), qPrintable(tile->getName() + look));
    const QColor drawn = image.pixelColor(area.center());
    QVERIFY2(drawn == expected, qPrintable(QString("%1: %2, expected %3")
                                               .arg(tile->getName(), rgbText(drawn), rgbText(expected))));
    const QRect caption(area.left() + area.width() / 10, area.top() + area.height() * 7 / 10, area.width() * 8 / 10,
                        area.height() * 3 / 10);
    const int white = pixelsNear(image, caption, Qt::white, 0);
    QVERIFY2(white > 50, qPrintable(QString("%1: %2 white pixels").arg(tile->getName()).arg(white)));
}

// The pixels of a vertical run of the picture that have the colour.
int pixelsOnColumn(const QImage& image, int x, int top, int bottom, const QColor& colour)
{
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace


// Pictures, kept to inspect, of the system tile grid, the system menu and the pages of the display unit's setup:
// written into the working folder and, when SCREENSHOT_DIR names a folder, there too. The grid and the menu
// are drawn on their own, before the main window (whose setup menu builds a grid of its own) exists. Each
// picture is also checked for what a crew member or service engineer must see on it.
class TestSystemSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void gridAndMenu();
    void controlUnitPages_data();
    void controlUnitPages();
    void remoteDimmingOwnArea();
    void tappedPresetAloneThemed_data();
    void tappedPresetAloneThemed();

private:
    static void save(const QImage& image, const QString& name);
    static void verifyGrid(const QImage& image, const SystemSetupWidgetContainer* grid, int selected);
    static void verifyMenu(const QImage& image, const SystemMenuWidgetContainer* menu);
    static void verifyControlUnitPage(MainWindow& f, const QImage& image, const QString& page,
                                      const QStringList& shown, const QStringList& hidden, const NamedSamples& probes,
                                      const QString& informationTable);
    static void verifyDimmingPresets(MainWindow& f, const QImage& image);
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
        grid->setObjectName("system_setup");
        grid->resize(541, 440);
        auto* menu = new SystemMenuWidgetContainer(&window.host);
        menu->setObjectName("system_select_widget");
        menu->setGeometry(560, 40, 390, 381);
        window.show();
        QCOMPARE(notShownWhole(&window.host, {"system_setup", "system_select_widget"}), QStringList());
        const QImage unselected = grid->grab().toImage();
        save(unselected, "system_grid");
        verifyTextsFit(grid);
        verifyGrid(unselected, grid, -1);
        QTest::mouseRelease(SystemSetupWidgetContainer::getSystemWidgets().at(6), Qt::LeftButton, {}, QPoint(10, 10));
        const QImage selected = grid->grab().toImage();
        save(selected, "system_grid_vp1_sys_7_selected");
        verifyGrid(selected, grid, 6);
        QCOMPARE(menu->size(), QSize(390, 381));
        const QImage menuImage = menu->grab().toImage();
        save(menuImage, "system_menu");
        verifyTextsFit(menu);
        verifyMenu(menuImage, menu);
    }
    QCOMPARE(SystemSetupWidgetContainer::getSystemCount(), 0);
}

// Eight tiles and the display tile inside the grid, each with its look: a selected tile its "selected" image
// inside a white frame and a coloured connector, every other one its "not selected" image inside the light
// frame and a grey connector (solid to the paired tile, dotted to a repeater).
void TestSystemSetupScreenshots::verifyGrid(const QImage& image, const SystemSetupWidgetContainer* grid, int selected)
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    QCOMPARE(tiles.size(), 8);
    const QWidget* display = grid->findChild<DisplayButton*>();
    QVERIFY(display && display->isVisible());
    QVERIFY(grid->rect().contains(display->geometry()));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::black));
    const QRect d = display->geometry();
    for (int i = 0; i < tiles.size(); ++i) {
        const SystemSetupWidget* tile = tiles.at(i);
        QVERIFY2(tile->isVisible() && grid->rect().contains(tile->geometry()), qPrintable(tile->getName()));
        QCOMPARE(tile->isSelected(), i == selected);
        verifyTile(image, grid, tile, i == selected ? "_selected_Repeater" : "_not_selected_Disconnected");
        const QPoint edge = tile->geometry().topLeft() + QPoint(1, tile->height() / 2);
        QCOMPARE(image.pixelColor(edge), i == selected ? QColor(Qt::white) : tileFrame);
    }
    // The paired tile, top left, gets a solid grey line: up from the display tile, across, and up into it.
    const QRect paired = tiles.at(0)->geometry();
    const int pairedX = (paired.left() + paired.right()) / 2;
    const int pairedMid = (d.top() + paired.bottom()) / 2;
    QCOMPARE(pixelsOnColumn(image, pairedX, paired.bottom() + 4, pairedMid - 4, connectorGrey),
             pairedMid - paired.bottom() - 7);
    // Tile 1 above and tile 6 below the display tile are repeaters: dotted lines, grey while unselected and
    // rgb(97, 154, 219) while selected.
    const int middle = (d.left() + d.right()) / 2;
    const QColor selectedRepeater(97, 154, 219);
    const int above = pixelsOnColumn(image, middle, tiles.at(1)->geometry().bottom() + 1, d.top() - 1, connectorGrey);
    QVERIFY2(above > 0 && above < d.top() - tiles.at(1)->geometry().bottom() - 1, qPrintable(QString::number(above)));
    const int belowTop = d.bottom() + 1;
    const int belowBottom = tiles.at(6)->geometry().top() - 1;
    const int grey = pixelsOnColumn(image, middle, belowTop, belowBottom, connectorGrey);
    const int blue = pixelsOnColumn(image, middle, belowTop, belowBottom, selectedRepeater);
    QVERIFY2(selected == 6 ? blue > 0 && grey == 0 : grey > 0 && blue == 0,
             qPrintable(QString("%1 grey, %2 blue").arg(grey).arg(blue)));
}

// The paired system at the top left under "Paired:" with its selected image, the display tile below it joined
// by a grey line, the repeaters in the column under "Repeaters:".
void TestSystemSetupScreenshots::verifyMenu(const QImage& image, const SystemMenuWidgetContainer* menu)
{
    QCOMPARE(menu->getSystemCount(), 8);
    const SystemSetupWidget* paired = menu->getSystem(0);
    QVERIFY(paired->isSelected());
    QVERIFY(menu->rect().contains(paired->geometry()));
    verifyTile(image, menu, paired, "_selected_Paired");
    // In the menu a selected tile keeps the light frame.
    QCOMPARE(image.pixelColor(paired->geometry().topLeft() + QPoint(1, paired->height() / 2)), tileFrame);
    const QWidget* display = menu->findChild<DisplayButton*>();
    QVERIFY(display && display->isVisible() && menu->rect().contains(display->geometry()));
    const int middle = (display->geometry().left() + display->geometry().right() + 1) / 2;
    QCOMPARE(pixelsOnColumn(image, middle, paired->geometry().bottom() + 4, display->geometry().top() - 4,
                            connectorGrey),
             display->geometry().top() - paired->geometry().bottom() - 7);
    // The first repeaters show whole in the column, each with its "not selected" image.
    for (int i = 1; i <= 3; ++i) {
        const SystemSetupWidget* repeater = menu->getSystem(i);
        QVERIFY2(!repeater->isSelected() && repeater->isVisible(), qPrintable(repeater->getName()));
        const QRect area = areaIn(menu, repeater);
        if (i < 3)
            QVERIFY2(menu->rect().contains(area), qPrintable(repeater->getName()));
        if (menu->rect().contains(area.center()))
            verifyTile(image, menu, repeater, "_not_selected_Disconnected");
    }
    // The two captions in grey.
    const QList<QLabel*> captions = menu->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(captions.size(), 2);
    for (const QLabel* caption : captions) {
        QVERIFY(caption->isVisible() && menu->rect().contains(caption->geometry()));
        const int grey = pixelsNear(image, caption->geometry(), QColor(128, 128, 128), 8);
        QVERIFY2(grey > 20, qPrintable(QString("%1: %2").arg(caption->text()).arg(grey)));
    }
}

void TestSystemSetupScreenshots::controlUnitPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<NamedSamples>("probes");
    QTest::addColumn<QString>("informationTable");
    QTest::newRow("navigation") << ""
                                << "page_navigate"
                                << QStringList{"cu_setup_setup_btn", "cu_remotedimming_setup_btn",
                                               "cu_network_setup_btn"}
                                << QStringList{}
                                << NamedSamples{{"cu_setup_setup_btn", {6, 6}, lightRow},
                                          {"cu_remotedimming_setup_btn", {6, 6}, darkRow},
                                          {"cu_network_setup_btn", {6, 6}, lightRow}}
                                << "";
    // On this platform the loop test and the touch calibration are greyed out.
    QTest::newRow("general") << "cu_setup_setup_btn" << "page_cu_setup_setup"
                             << QStringList{"info_widget_display", "ls_st_Language_DisplaySetup_btn",
                                            "ls_st_AlarmSounder_DisplaySetup_btn", "ls_st_ButtonBeep_DisplaySetup_btn",
                                            "ls_st_NMEALoopTest_OtherLocalSettings_btn",
                                            "ls_st_SounderTest_DisplaySetup_btn", "AlarmSFI_alternative_btn",
                                            "ls_st_CalibrateTouchScreen_DisplaySetup_btn"}
                             << QStringList{}
                             << NamedSamples{{"label_69", {150, 4}, lightRow},
                                       {"label_65", {150, 4}, darkRow},
                                       {"label_70", {150, 4}, lightRow},
                                       {"ls_st_Language_DisplaySetup_btn", {4, 4}, lightRow},
                                       {"ls_st_NMEALoopTest_OtherLocalSettings_btn", {4, 4}, disabledButton},
                                       {"ls_st_CalibrateTouchScreen_DisplaySetup_btn", {4, 4}, disabledButton}}
                             << "info_widget_display";
    // The presets offer one echogram colour, page A's; the three read-outs of the remote dimming are greyed out.
    QTest::newRow("remote_dimming")
        << "cu_remotedimming_setup_btn" << "page_cu_remotedimming_setup"
        << QStringList{"theme_list", "brightness_slider", "brightness_value_label", "DayDimmingSetup_btn",
                       "TwilightDimmingSetup_btn", "NightDimmingSetup_btn", "OffDimmingSetup_btn",
                       "ls_st_OperationMode_DimmingSetup_btn", "ls_st_IgnorePercentageInDdc_DimmingSetup_btn",
                       "ls_st_DimmingPresetEnum_DimmingSetup_btn", "ls_st_ColorPaletteEnum_DimmingSetup_btn",
                       "ls_st_CurrentBrightnessPercentage_DimmingSetup_btn",
                       "ls_st_EchogramColorPageA_DayDimmingSetup_btn"}
        << QStringList{"ls_st_EchogramColorPageB_DayDimmingSetup_btn", "ls_st_EchogramColorPageC_DayDimmingSetup_btn",
                       "Label_Page_B_EchogramColor_Day", "Label_Page_C_EchogramColor_Day"}
        << NamedSamples{{"label_76", {150, 4}, darkRow},
                  {"label_79", {150, 4}, lightRow},
                  {"Label_Page_A_EchogramColor_Day", {150, 4}, lightRow},
                  {"ls_st_OperationMode_DimmingSetup_btn", {4, 4}, lightRow},
                  {"ls_st_DimmingPresetEnum_DimmingSetup_btn", {4, 4}, disabledButton},
                  {"ls_st_ColorPaletteEnum_DimmingSetup_btn", {4, 4}, disabledButton},
                  {"ls_st_CurrentBrightnessPercentage_DimmingSetup_btn", {4, 4}, disabledButton}}
        << "";
    // On a product other than the smallest the network page edits the display's own settings.
    QTest::newRow("network") << "cu_network_setup_btn" << "page_cu_network_setup"
                             << QStringList{"info_widget_network", "ls_st_IP_DisplaySetup_btn",
                                            "ls_st_LocalSFI_DisplaySetup_btn", "ls_st_PairedSFI_DisplaySetup_btn",
                                            "ls_st_Group_DisplaySetup_btn", "label_SystemName"}
                             << QStringList{}
                             << NamedSamples{{"label_25", {150, 4}, lightRow},
                                       {"label_26", {150, 4}, darkRow},
                                       {"label_SystemName", {150, 4}, lightRow},
                                       {"label_27", {150, 4}, darkRow}}
                             << "info_widget_network";
}

void TestSystemSetupScreenshots::controlUnitPages()
{
    QFETCH(QString, button);
    QFETCH(QString, page);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(NamedSamples, probes);
    QFETCH(QString, informationTable);
    MainWindow f;
    f.show();
    f.window.initialize();
    // As the operator comes: from the runtime pages by the config button to the setup menu.
    if (FOUND(f.stack("stacked_basescreen"))->currentIndex() != 0)
        f.shortPressConfig();
    QCOMPARE(FOUND(f.stack("stacked_basescreen"))->currentIndex(), 0);
    FOUND(f.button("dur210_setup_screens_btn"))->click();
    if (!button.isEmpty())
        QTest::mouseClick(FOUND(f.button(button)), Qt::LeftButton);
    const QImage image = f.window.grab().toImage();
    QCOMPARE(image.size(), QSize(800, 480));
    save(image, QString("control_unit_") + QTest::currentDataTag());
    verifyTextsFit(&f.window);
    verifyControlUnitPage(f, image, page, shown, hidden, probes, informationTable);
    if (page == "page_cu_remotedimming_setup")
        verifyDimmingPresets(f, image);
}

void TestSystemSetupScreenshots::verifyControlUnitPage(MainWindow& f, const QImage& image, const QString& page,
                                                       const QStringList& shown, const QStringList& hidden,
                                                       const NamedSamples& probes, const QString& informationTable)
{
    const QWidget* screen = FOUND(f.widget("dur210_setup_screens"));
    const QWidget* current = screen->findChild<QWidget*>(page);
    QVERIFY(current && current->isVisible());
    QCOMPARE(f.text("title_label_right"), QString("Display Setup"));
    QCOMPARE(FOUND(f.button("config_button"))->text(), QString("Back"));
    // The runtime pages' header buttons make way for the setup page.
    QCOMPARE(notShownWhole(&f.window, {"transducer_button", "unit_button"}),
             QStringList({"transducer_button: hidden", "unit_button: hidden"}));
    VERIFY_SHOWN_WHOLE(&f.window, shown, current);
    for (const QString& name : hidden)
        QCOMPARE(notShownWhole(current, {name}), QStringList{name + ": hidden"});
    // Labels of these pages reuse names of other forms, so the samples look below the page.
    verifySamples(image, &f.window, samplesBelow(&f.window, current, probes));
    if (page == "page_navigate")
        QCOMPARE(image.pixelColor(200, 300), QColor(Qt::black));
    if (page == "page_cu_network_setup")
        QCOMPARE(f.text("label_SystemName"), QString("Paired SFI"));
    // The information list is written in the theme colour in force.
    if (!informationTable.isEmpty()) {
        const int themed = pixelsNear(image, areaIn(&f.window, FOUND(f.widget(informationTable))),
                                      ThemeColorSingleton::instance()->getColor(), 8);
        QVERIFY2(themed > 100, qPrintable(QString::number(themed)));
    }
}

// The page opens on the preset in force, Day: its button checked and filled with the preset's theme colour,
// which the page's captions preview, and the theme list's light row on that colour.
void TestSystemSetupScreenshots::verifyDimmingPresets(MainWindow& f, const QImage& image)
{
    const QWidget* page = FOUND(f.widget("dimming_setup_screen"));
    const LocalDimmingSetup* day =
        ESDataClass::instance()->getLocalSetup()->getDimmingSetupContainer()->getDayDimmingSetup();
    const QColor preview = CustomColorDefinitions::getColor(day->getColorPalette());
    QVERIFY(NAMED_CHILD(QPushButton, page, "DayDimmingSetup_btn")->isChecked());
    QCOMPARE(image.pixelColor(NAMED_CHILD(QWidget, page, "DayDimmingSetup_btn")->mapTo(&f.window, QPoint(6, 20))),
             preview);
    for (const char* name : {"title_label_2", "brightnes_label"}) {
        const int themed = pixelsNear(image, areaIn(&f.window, NAMED_CHILD(QWidget, page, name)), preview, 8);
        QVERIFY2(themed > 20, qPrintable(QString("%1: %2").arg(name).arg(themed)));
    }
    // The dimming value's row says whether the preset's brightness is the one in force.
    const QString value = f.text("lbl_current_dimming_value");
    QVERIFY2(value == "Current Dimming \nValue (Default)" || value == "Current Dimming \nValue (Adjusted)",
             qPrintable(value));
    const QListWidget* themes = NAMED_CHILD(QListWidget, page, "theme_list");
    QCOMPARE(themes->count(), CustomColorDefinitions::colorNames.size());
    QCOMPARE(themes->currentRow(), day->getColorPalette());
    const QRect row = themes->visualItemRect(themes->currentItem());
    QVERIFY(themes->viewport()->rect().contains(row));
    const QPoint right = themes->viewport()->mapTo(&f.window, QPoint(row.right() - 4, row.center().y()));
    QCOMPARE(image.pixelColor(right), QColor(200, 200, 200));
}

// The remote-dimming page shows the dimming presets screen only left of its settings column: the presets
// screen's colour bar and its "Weak" caption, which lie under the column, do not peek out between the two.
void TestSystemSetupScreenshots::remoteDimmingOwnArea()
{
    MainWindow f;
    f.show();
    f.window.initialize();
    if (FOUND(f.stack("stacked_basescreen"))->currentIndex() != 0)
        f.shortPressConfig();
    FOUND(f.button("dur210_setup_screens_btn"))->click();
    QTest::mouseClick(FOUND(f.button("cu_remotedimming_setup_btn")), Qt::LeftButton);
    const QImage image = f.window.grab().toImage();
    save(image, "control_unit_remote_dimming_own_area");

    const QRect column = areaIn(&f.window, FOUND(f.widget("scrollarea_dimming_screen")));
    const QWidget* presets = FOUND(f.widget("dimming_setup_screen"));
    // From the right edge of the presets screen's value and arrow buttons to the settings column.
    const int right = qMax(areaIn(&f.window, NAMED_CHILD(QWidget, presets, "brightness_value_label")).right(),
                           areaIn(&f.window, NAMED_CHILD(QWidget, presets, "brightness_inc_button")).right());
    const QRect between =
        QRect(right + 1, column.top(), column.left() - right - 1, column.height()).intersected(image.rect());
    QVERIFY2(between.width() >= 10, qPrintable(QString::number(between.width())));
    const int black = pixelsNear(image, between, Qt::black, 0);
    QVERIFY2(black == between.width() * between.height(),
             qPrintable(QString("%1 of %2 pixels between x %3 and %4 are not black")
                            .arg(between.width() * between.height() - black)
                            .arg(between.width() * between.height())
                            .arg(between.left())
                            .arg(between.right())));
}

void TestSystemSetupScreenshots::tappedPresetAloneThemed_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("overlayAlpha"); // of the dimming overlay once the preset's brightness applies
    // Brightness 200, 128, 10 and 1. Below 50 the overlay darkens the window by 210 - 4.2 x level; while the
    // page is open a preset's level is held at the alert minimum, 20, at least.
    QTest::newRow("day") << "Day" << 0;
    QTest::newRow("twilight") << "Twilight" << 0;
    QTest::newRow("night") << "Night" << 126;
    QTest::newRow("off") << "Off" << 126;
}

// The preset being edited is the one button in the theme colour (the preset's own, as the page previews it);
// the other three keep their light grey, in the page's own picture. When the preset dims the display, the
// overlay darkens the four buttons alike over that picture, and the tapped one still stands apart.
void TestSystemSetupScreenshots::tappedPresetAloneThemed()
{
    QFETCH(QString, preset);
    QFETCH(int, overlayAlpha);
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    LocalDimmingSetupContainer* presets = local->getDimmingSetupContainer();
    const QList<QPair<QString, LocalDimmingSetup*>> all{{"Day", presets->getDayDimmingSetup()},
                                                        {"Twilight", presets->getTwilightDimmingSetup()},
                                                        {"Night", presets->getNightDimmingSetup()},
                                                        {"Off", presets->getOffDimmingSetup()}};
    const QList<int> levels{200, 128, 10, 1};
    const QList<int> palettes{4, 1, 3, 5};
    for (int i = 0; i < all.size(); ++i) {
        all[i].second->setBrightness(levels[i]);
        all[i].second->setColorPalette(palettes[i]);
    }
    local->getDimmingSetup()->setDimmingPreset("D");
    MainWindow f;
    f.show();
    f.window.initialize();
    if (FOUND(f.stack("stacked_basescreen"))->currentIndex() != 0)
        f.shortPressConfig();
    FOUND(f.button("dur210_setup_screens_btn"))->click();
    QTest::mouseClick(FOUND(f.button("cu_remotedimming_setup_btn")), Qt::LeftButton);
    QWidget* page = FOUND(f.widget("dimming_setup_screen"));
    QTest::mouseClick(NAMED_CHILD(QPushButton, page, preset + "DimmingSetup_btn"), Qt::LeftButton);

    const QImage own = page->grab().toImage();
    const QImage window = f.window.grab().toImage();
    save(window, "control_unit_dimming_preset_" + preset.toLower());
    QColor tappedShown;
    QStringList faults;
    for (int i = 0; i < all.size(); ++i) {
        const auto* button = NAMED_CHILD(QPushButton, page, all[i].first + "DimmingSetup_btn");
        QCOMPARE(button->isChecked(), all[i].first == preset);
        // Inside the rounded border, left of the text.
        const QPoint inside(6, button->height() / 2);
        const QColor face = own.pixelColor(button->mapTo(page, inside));
        const QColor expected =
            button->isChecked() ? CustomColorDefinitions::getColor(palettes[i]) : QColor(195, 195, 195);
        if (face != expected)
            faults << QString("%1 in the page's picture: %2, expected %3")
                          .arg(button->text(), rgbText(face), rgbText(expected));
        const QColor shown = window.pixelColor(button->mapTo(&f.window, inside));
        const QColor dimmed = blendedOver(QColor(0, 0, 0, overlayAlpha), face);
        if (!colourNear(shown, dimmed, 2))
            faults << QString("%1 on the display: %2, expected %3 (%4 under the overlay)")
                          .arg(button->text(), rgbText(shown), rgbText(dimmed), rgbText(face));
        if (button->isChecked())
            tappedShown = shown;
    }
    for (int i = 0; i < all.size(); ++i) {
        const auto* button = NAMED_CHILD(QPushButton, page, all[i].first + "DimmingSetup_btn");
        const QColor shown = window.pixelColor(button->mapTo(&f.window, QPoint(6, button->height() / 2)));
        if (!button->isChecked() && colourNear(shown, tappedShown, 8))
            faults << button->text() + " looks like the tapped preset on the display";
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

QTEST_MAIN(TestSystemSetupScreenshots)
#include "tst_systemsetupscreenshots.moc"
