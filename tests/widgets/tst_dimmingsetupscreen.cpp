#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ImageSamples.h"
#include "MessageLines.h"
#include "NamedChild.h"
#include "WidgetChecks.h"
#include "core/ApplicationClock.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "screens/BaseScreen.h"
#include "widgets/ColorBar.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/DimmingPresetController.h"
#include "widgets/DimmingSetupScreen.h"
#include "widgets/ThemeColorSingleton.h"

// The dimming presets page and the window's dimming controller: the page's form, opening on the preset in force,
// editing and saving presets; the remote dimming commands while the page is hidden or shown, and the echo colours
// kept in the active preset. One main window serves the functions, each with a controller and a page of its own
// on it; init() puts the presets, the remote dimming record and the window's level back.
class TestDimmingSetupScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void formChildren_data();
    void formChildren();
    void themeListRows();
    void themeRowsRead_data();
    void themeRowsRead();
    void opensOnThePresetInForce();
    void adjustedOrDefault_data();
    void adjustedOrDefault();
    void editedPresetSavedOnPresetChange();
    void themeRowOnlyPreviewsUntilHidden();
    void themeBeyondOptionsReadAsFirst();
    void remoteBrightnessPercentage_data();
    void remoteBrightnessPercentage();
    void firstRemoteColourIgnored();
    void remotePresetWithValidPercentageKeepsBrightness();
    void echoColoursStoredInActivePreset_data();
    void echoColoursStoredInActivePreset();
    void pageCByProduct_data();
    void pageCByProduct();

private:
    std::unique_ptr<BaseScreen> window;
    // The level of the window as it is made.
    int initialBrightness = 0;
};

namespace {

ESLocalSetup* local()
{
    return ESDataClass::instance()->getLocalSetup();
}

RemoteDimmingSetup* remote()
{
    return local()->getDimmingSetup();
}

LocalDimmingSetupContainer* presets()
{
    return local()->getDimmingSetupContainer();
}

void setPreset(LocalDimmingSetup* preset, int brightness, int palette, int pageA, int pageB, int pageC)
{
    preset->setBrightness(brightness);
    preset->setColorPalette(palette);
    preset->setEchogramColorPageA(pageA);
    preset->setEchogramColorPageB(pageB);
    preset->setEchogramColorPageC(pageC);
}

QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString("(no file %1)").arg(path);
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The page on the main window that holds the brightness, with the window's dimming controller, which follows the
// remote dimming record from the page's making on; the page is hidden until show(). Both go with this object.
struct Page {
    BaseScreen& window;
    DimmingPresetController* controller;
    DimmingSetupScreen* screen;
    // Without a page, the controller alone: as the program is until its setup menu is built.
    explicit Page(BaseScreen& window, bool withPage = true)
        : window(window)
        , controller(new DimmingPresetController(&window))
        , screen(withPage ? new DimmingSetupScreen(&window) : nullptr)
    {
        if (screen)
            screen->hide();
    }
    ~Page()
    {
        delete screen;
        delete controller;
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    void show()
    {
        screen->show();
        window.show();
    }
    template <typename T>
    T* child(const QString& name) { return namedChild<T>(screen, name); }
};

// The window once a page on it was shown and left, and the row its theme list selected while it showed.
QImage windowAfterAVisit(BaseScreen& window, int* themeRow)
{
    Page page(window);
    page.show();
    auto* list = page.child<QListWidget>("theme_list");
    *themeRow = list ? list->currentRow() : -2;
    page.screen->hide();
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

QDateTime fixedUtc()
{
    return QDateTime(QDate(2024, 5, 6), QTime(5, 4, 30), Qt::UTC);
}

// An inner pixel of a bar: black while the bar has no table.
QRgb barPixel(ColorBar* bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}


} // namespace

void TestDimmingSetupScreen::initTestCase()
{
    window = std::make_unique<BaseScreen>();
    // The window's own dimming controller goes, so that only the one made with the page under test answers the
    // remote dimming record, the presets and the runtime pages' echo colours (and takes the product's page C rule
    // as pageCByProduct sets it). The window's own page, in the display setup, is cut off from them as well.
    delete FOUND(window->findChild<DimmingPresetController*>());
    const auto pages = window->findChildren<DimmingSetupScreen*>();
    const QList<QObject*> records{remote(),
                                  presets()->getDayDimmingSetup(),
                                  presets()->getTwilightDimmingSetup(),
                                  presets()->getNightDimmingSetup(),
                                  presets()->getOffDimmingSetup(),
                                  local()->getRuntimeScreenSetup("A"),
                                  local()->getRuntimeScreenSetup("B"),
                                  local()->getRuntimeScreenSetup("C")};
    for (DimmingSetupScreen* own : pages) {
        for (QObject* record : records)
            QObject::disconnect(record, nullptr, own, nullptr);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    initialBrightness = int(window->getCurrentBrightness());
}

void TestDimmingSetupScreen::cleanupTestCase()
{
    window.reset();
}

void TestDimmingSetupScreen::init()
{
    setPreset(presets()->getDayDimmingSetup(), 205, 4, 0, 0, 0);
    setPreset(presets()->getTwilightDimmingSetup(), 129, 2, 1, 1, 1);
    setPreset(presets()->getNightDimmingSetup(), 6, 5, 3, 3, 3);
    setPreset(presets()->getOffDimmingSetup(), 1, 5, 3, 3, 3);
    remote()->setDimmingPreset("D");
    remote()->setColorPalette("D");
    remote()->setCurrentBrightnessPercentage(50);
    remote()->setBrightnessPercentage(0);
    remote()->setPropertyValid("BrightnessPercentage", false);
    window->setCurrentBrightness(initialBrightness, false);
    QCOMPARE(int(window->getCurrentBrightness()), initialBrightness);
}

void TestDimmingSetupScreen::formChildren_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hidden");
    const QStringList buttons{"DayDimmingSetup_btn", "TwilightDimmingSetup_btn", "NightDimmingSetup_btn",
                              "OffDimmingSetup_btn", "brightness_inc_button", "brightness_red_button"};
    for (const QString& name : buttons)
        QTest::newRow(qPrintable(name)) << name << "QPushButton" << false;
    const QStringList labels{"title_label_2", "brightness_value_label", "arrow_up", "arrow_down", "brightnes_label",
                             "label_weak", "label_strong", "label_strength"};
    for (const QString& name : labels)
        QTest::newRow(qPrintable(name)) << name << "QLabel" << false;
    for (const QString& page : {"A", "B", "C"})
        QTest::newRow(qPrintable("label_page_" + page)) << "label_page_" + page + "_echocolor" << "QLabel" << true;
    QTest::newRow("Page_A_Color_Bar") << "Page_A_Color_Bar" << "ColorBar" << false;
    QTest::newRow("Page_B_Color_Bar") << "Page_B_Color_Bar" << "ColorBar" << true;
    QTest::newRow("Page_C_Color_Bar") << "Page_C_Color_Bar" << "ColorBar" << true;
    QTest::newRow("color_theme_widget") << "color_theme_widget" << "QWidget" << false;
    QTest::newRow("theme_list") << "theme_list" << "QListWidget" << false;
    QTest::newRow("brightness_slider") << "brightness_slider" << "QSlider" << false;
}

void TestDimmingSetupScreen::formChildren()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, hidden);
    DimmingSetupScreen screen;
    QCOMPARE(screen.size(), QSize(800, 450));
    auto* child = NAMED_CHILD(QWidget, &screen, name);
    QCOMPARE(QString(child->metaObject()->className()), kind);
    QCOMPARE(child->isHidden(), hidden);
    auto* group = NAMED_CHILD(QButtonGroup, &screen, "preset_btn_group");
    QVERIFY(group->exclusive());
    QCOMPARE(group->buttons().size(), 4);
}

void TestDimmingSetupScreen::themeListRows()
{
    DimmingSetupScreen screen;
    auto* list = NAMED_CHILD(QListWidget, &screen, "theme_list");
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    // The palette's names in its order, each "_" read as a space.
    QStringList themes;
    for (const QString& name : CustomColorDefinitions::colorNames)
        themes << QString(name).replace('_', ' ');
    QCOMPARE(themes.first(), QString("Bright Green"));
    QCOMPARE(rows, themes);
}

void TestDimmingSetupScreen::themeRowsRead_data()
{
    QTest::addColumn<int>("palette");
    for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
        QTest::newRow(qPrintable(CustomColorDefinitions::getColorName(palette))) << palette;
}

// Every row of the theme list writes its name in the theme's hue, with a contrast of at least 3 to 1 to the
// row's own grey: the selected row (200), the plain rows (145) and the alternate rows (120), in each of the six
// themes (the theme colour itself fell to 2 to 1 on the alternate rows, the white or theme-coloured text of
// the selected row to 1.7).
void TestDimmingSetupScreen::themeRowsRead()
{
    QFETCH(int, palette);
    setPreset(presets()->getDayDimmingSetup(), 205, palette, 0, 0, 0);
    Page page(*window);
    page.show();
    auto* list = FOUND(page.child<QListWidget>("theme_list"));
    QCOMPARE(list->currentRow(), palette);
    QImage image(list->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    list->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image.save(QString("theme_list_%1.png").arg(CustomColorDefinitions::getColorName(palette)));
    const QColor theme = CustomColorDefinitions::getColor(palette);
    for (int index = 0; index < list->count(); ++index) {
        const QRect rowRect =
            list->visualItemRect(list->item(index)).translated(list->viewport()->pos()) & image.rect();
        if (rowRect.height() < 10)
            continue; // scrolled out of the list
        const QColor row = index == palette ? QColor(200, 200, 200)
                                            : index % 2 ? QColor(120, 120, 120) : QColor(145, 145, 145);
        const QString which = QString("row %1").arg(index);
        QVERIFY2(image.pixelColor(rowRect.right() - 20, rowRect.center().y()) == row,
                 qPrintable(which + ": " + image.pixelColor(rowRect.right() - 20, rowRect.center().y()).name()));
        // The text's own colour: its pixel farthest from the row in contrast.
        QColor text = row;
        for (int y = rowRect.top(); y <= rowRect.bottom(); ++y)
            for (int x = rowRect.left(); x <= rowRect.right(); ++x)
                if (luminanceContrast(image.pixelColor(x, y), row) > luminanceContrast(text, row))
                    text = image.pixelColor(x, y);
        const double contrast = luminanceContrast(text, row);
        QVERIFY2(contrast >= 3.0, qPrintable(QString("%1: %2 on %3: %4").arg(which, text.name(), row.name()).arg(contrast)));
        QVERIFY2(std::abs(text.hslHue() - theme.hslHue()) <= 3,
                 qPrintable(QString("%1: %2, theme %3").arg(which, text.name(), theme.name())));
    }
}

void TestDimmingSetupScreen::opensOnThePresetInForce()
{
    remote()->setDimmingPreset("N");
    Page page(*window);
    page.window.setCurrentBrightness(6, false);
    QSignalSpy applied(&page.window, &BaseScreen::brightnessChanged);
    QSignalSpy preview(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged);
    QSignalSpy tabs(page.screen, &DimmingSetupScreen::currentTabChanged);
    page.show();
    QVERIFY(FOUND(page.child<QPushButton>("NightDimmingSetup_btn"))->isChecked());
    QCOMPARE(FOUND(page.child<QListWidget>("theme_list"))->currentRow(), 5);
    // The page opens the preset with the alert minimum kept: a Night level below it is shown at the minimum.
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 20);
    QCOMPARE(preview.count(), 1);
    QCOMPARE(preview.at(0).at(0).value<enum_ColorPalette>(), Pale_Yellow);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.at(0).at(0).toString(), QString("N"));
}

void TestDimmingSetupScreen::adjustedOrDefault_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current"); // the setting's percentage in force
    QTest::newRow("night 128") << "N" << 128 << "(Default)" << 50;
    QTest::newRow("night 127 rounds to 50") << "N" << 127 << "(Default)" << 50;
    QTest::newRow("day 205") << "D" << 205 << "(Adjusted)" << 50;
    // Full brightness is kept as 99 %, the most the setting and the dimming sentence take.
    QTest::newRow("day 255 kept as 99") << "D" << 255 << "(Default)" << 99;
}

void TestDimmingSetupScreen::adjustedOrDefault()
{
    QFETCH(QString, preset);
    QFETCH(int, brightness);
    QFETCH(QString, text);
    QFETCH(int, current);
    remote()->setCurrentBrightnessPercentage(current);
    remote()->setDimmingPreset(preset);
    (preset == "N" ? presets()->getNightDimmingSetup() : presets()->getDayDimmingSetup())->setBrightness(brightness);
    Page page(*window);
    QSignalSpy dimming(page.screen, &DimmingSetupScreen::dimmingAdjustedOrDefaultChanged);
    page.show();
    QCOMPARE(dimming.count(), 1);
    QCOMPARE(dimming.at(0).at(0).toString(), text);
}

void TestDimmingSetupScreen::editedPresetSavedOnPresetChange()
{
    Page page(*window);
    page.show();
    FOUND(page.child<QSlider>("brightness_slider"))->setValue(200);
    QCOMPARE(int(page.window.getCurrentBrightness()), 200);
    QSignalSpy tabs(page.screen, &DimmingSetupScreen::currentTabChanged);
    QTest::mouseClick(FOUND(page.child<QPushButton>("TwilightDimmingSetup_btn")), Qt::LeftButton);
    QCOMPARE(fileText("Setup_Files/HDX 200/CU_DayDimmingSetup.txt"),
             QString("ColorPalette=4,Brightness=200,EchogramColorPageA=0,EchogramColorPageB=0,EchogramColorPageC=0"));
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.at(0).at(0).toString(), QString("K"));
    QVERIFY(FOUND(page.child<QPushButton>("TwilightDimmingSetup_btn"))->isChecked());
    QCOMPARE(FOUND(page.child<QListWidget>("theme_list"))->currentRow(), 2);
    // The twilight preset's level is shown and applied; it is not stored as a change of that preset.
    QCOMPARE(FOUND(page.child<QSlider>("brightness_slider"))->value(), 129);
    QCOMPARE(int(page.window.getCurrentBrightness()), 129);
    QCOMPARE(presets()->getDayDimmingSetup()->getBrightness(), 200);
}

// A preset whose file holds a theme three past the palette's last ("ColorPalette=9" with six themes) is drawn in
// the first theme, Bright Green, as every reader of an option index reads such an index: the window equals that of
// a preset in Bright Green pixel for pixel, the theme list selects its first row, and one line names the value. The
// file keeps the value as it came. (Read as it was, the 9 named no theme: captions and numerals of the window
// turned black.)
void TestDimmingSetupScreen::themeBeyondOptionsReadAsFirst()
{
    // The window's clock and time marks stand still meanwhile.
    QTimer* clockTicks = FOUND(window->findChild<QTimer*>("clock_timer"));
    clockTicks->stop();
    setSystemUtcClock(&fixedUtc);
    const auto restore = qScopeGuard([clockTicks] {
        setSystemUtcClock(nullptr);
        clockTicks->start();
    });
    LocalDimmingSetup* day = presets()->getDayDimmingSetup();
    day->setColorPalette(Bright_Green);
    int row = -1;
    const QImage inFirstTheme = windowAfterAVisit(*window, &row);
    QCOMPARE(row, int(Bright_Green));
    QCOMPARE(ThemeColorSingleton::instance()->getColorEnum(), Bright_Green);
    // The window in another theme first, so that the next theme styles it again.
    ThemeColorSingleton::instance()->setPreviewColor(Yellow);
    ThemeColorSingleton::instance()->setColor(Yellow);
    day->saveToFile();
    QFile file(day->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QVERIFY(text.startsWith("ColorPalette=0,"));
    const int beyond = CustomColorDefinitions::colorNames.size() + 3;
    text.replace("ColorPalette=0,", "ColorPalette=" + QByteArray::number(beyond) + ",");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    day->loadFromFile(QStringList());
    QCOMPARE(day->getColorPalette(), beyond);

    MessageLines lines(QString("Option index %1 ").arg(beyond));
    const QImage shown = windowAfterAVisit(*window, &row);
    QCOMPARE(row, int(Bright_Green));
    QCOMPARE(ThemeColorSingleton::instance()->getColorEnum(), Bright_Green);
    shown.save(QString("window_in_theme_%1.png").arg(beyond));
    QCOMPARE(shown.size(), inFirstTheme.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != inFirstTheme.pixel(x, y);
    QCOMPARE(differing, 0);
    QCOMPARE(lines.lines, QStringList{QString("Option index %1 of ColorPalette outside its %2 options, read as option 0")
                                          .arg(beyond)
                                          .arg(CustomColorDefinitions::colorNames.size())});
    QCOMPARE(day->getColorPalette(), beyond);
    QVERIFY2(fileText(day->filePath()).startsWith(QString("ColorPalette=%1,").arg(beyond)),
             qPrintable(fileText(day->filePath())));
}

void TestDimmingSetupScreen::themeRowOnlyPreviewsUntilHidden()
{
    remote()->setColorPalette("N");
    Page page(*window);
    page.show();
    QStringList calls;
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged, page.screen,
            [&calls](enum_ColorPalette color) { calls.append(QString("preview %1").arg(int(color))); });
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, page.screen,
            [&calls](enum_ColorPalette color) { calls.append(QString("theme %1").arg(int(color))); });
    auto* list = FOUND(page.child<QListWidget>("theme_list"));
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(calls, QStringList{"preview 1"});
    QCOMPARE(presets()->getDayDimmingSetup()->getColorPalette(), 1);

    calls.clear();
    page.screen->hide();
    // The theme in force comes from the preset the remote colour letter names: Night's 5.
    QCOMPARE(calls, QStringList({"preview 5", "theme 5"}));
    QCOMPARE(fileText("Setup_Files/HDX 200/CU_DayDimmingSetup.txt"),
             QString("ColorPalette=1,Brightness=205,EchogramColorPageA=0,EchogramColorPageB=0,EchogramColorPageC=0"));
}

void TestDimmingSetupScreen::remoteBrightnessPercentage_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("withPage");
    QTest::addColumn<bool>("shown");
    QTest::newRow("50 hidden") << 50 << 128 << true << false;
    QTest::newRow("99 hidden") << 99 << 253 << true << false;
    QTest::newRow("50 shown") << 50 << 128 << true << true;
    QTest::newRow("50 no page") << 50 << 128 << false << false;
}

void TestDimmingSetupScreen::remoteBrightnessPercentage()
{
    QFETCH(int, percent);
    QFETCH(int, level);
    QFETCH(bool, withPage);
    QFETCH(bool, shown);
    Page page(*window, withPage);
    if (shown)
        page.show();
    // A level other than the one the percentage gives, so that applying it is a change.
    page.window.setCurrentBrightness(200, false);
    QSignalSpy applied(&page.window, &BaseScreen::brightnessChanged);
    remote()->setBrightnessPercentage(percent);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), level);
    QCOMPARE(presets()->getDayDimmingSetup()->getBrightness(), 205);
    QCOMPARE(presets()->getNightDimmingSetup()->getBrightness(), 6);
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), percent);
}

void TestDimmingSetupScreen::firstRemoteColourIgnored()
{
    Page page(*window);
    QSignalSpy theme(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged);
    remote()->setColorPalette("K");
    QCOMPARE(theme.count(), 0);
    remote()->setColorPalette("N");
    QCOMPARE(theme.count(), 1);
    QCOMPARE(theme.at(0).at(0).value<enum_ColorPalette>(), Pale_Yellow);
    remote()->setColorPalette("K");
    QCOMPARE(theme.count(), 2);
    QCOMPARE(theme.at(1).at(0).value<enum_ColorPalette>(), Pale_Green);
}

void TestDimmingSetupScreen::remotePresetWithValidPercentageKeepsBrightness()
{
    Page page(*window);
    QSignalSpy applied(&page.window, &BaseScreen::brightnessChanged);
    remote()->setPropertyValid("BrightnessPercentage", true);
    remote()->setDimmingPreset("N");
    QCOMPARE(applied.count(), 0);
    QCOMPARE(local()->getRuntimeScreenSetup("A")->getEchoColour(), 3);

    // Without a valid percentage the preset's level is applied as well.
    remote()->setPropertyValid("BrightnessPercentage", false);
    remote()->setDimmingPreset("K");
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 129);
    QCOMPARE(local()->getRuntimeScreenSetup("A")->getEchoColour(), 1);
    QCOMPARE(presets()->getTwilightDimmingSetup()->getBrightness(), 129);
}

void TestDimmingSetupScreen::echoColoursStoredInActivePreset_data()
{
    QTest::addColumn<bool>("withPage");
    QTest::newRow("page") << true;
    QTest::newRow("no page") << false;
}

void TestDimmingSetupScreen::echoColoursStoredInActivePreset()
{
    QFETCH(bool, withPage);
    remote()->setDimmingPreset("K");
    Page page(*window, withPage);
    local()->getRuntimeScreenSetup("A")->setEchoColour(2);
    LocalDimmingSetup* twilight = presets()->getTwilightDimmingSetup();
    QCOMPARE(twilight->getEchogramColorPageA(), 2);
    QCOMPARE(twilight->getEchogramColorPageB(), 2);
    QCOMPARE(twilight->getEchogramColorPageC(), 2);
    QCOMPARE(fileText("Setup_Files/HDX 200/CU_TwilightDimmingSetup.txt"),
             QString("ColorPalette=2,Brightness=129,EchogramColorPageA=2,EchogramColorPageB=2,EchogramColorPageC=2"));
    QCOMPARE(presets()->getDayDimmingSetup()->getEchogramColorPageA(), 0);

    // Set by the page itself from a preset whose pages differ, the colours stay as the preset has them.
    setPreset(presets()->getNightDimmingSetup(), 6, 5, 1, 3, 0);
    remote()->setPropertyValid("BrightnessPercentage", true);
    remote()->setDimmingPreset("N");
    QCOMPARE(local()->getRuntimeScreenSetup("C")->getEchoColour(), 1);
    LocalDimmingSetup* night = presets()->getNightDimmingSetup();
    QCOMPARE(night->getEchogramColorPageA(), 1);
    QCOMPARE(night->getEchogramColorPageB(), 3);
    QCOMPARE(night->getEchogramColorPageC(), 0);
}

void TestDimmingSetupScreen::pageCByProduct_data()
{
    QTest::addColumn<bool>("hdx100");
    QTest::newRow("HDX100") << true;
    QTest::newRow("HDX200") << false;
}

void TestDimmingSetupScreen::pageCByProduct()
{
    QFETCH(bool, hdx100);
    SystemInformation* identity = SystemInformation::instance();
    const bool was100 = identity->isHdx100;
    const bool was200 = identity->isHdx200;
    identity->isHdx100 = hdx100;
    identity->isHdx200 = !hdx100;
    {
        Page page(*window);
        page.show();
        auto* barC = FOUND(page.child<ColorBar>("Page_C_Color_Bar"));
        presets()->getDayDimmingSetup()->setEchogramColorPageA(2);
        QCOMPARE(presets()->getDayDimmingSetup()->getEchogramColorPageB(), 2);
        QCOMPARE(presets()->getDayDimmingSetup()->getEchogramColorPageC(), hdx100 ? 0 : 2);
        presets()->getDayDimmingSetup()->setEchogramColorPageC(3);
        QCOMPARE(barPixel(barC) != 0u, !hdx100);
        QVERIFY(barPixel(FOUND(page.child<ColorBar>("Page_A_Color_Bar"))) != 0u);
    }
    identity->isHdx100 = was100;
    identity->isHdx200 = was200;
}

QTEST_MAIN(TestDimmingSetupScreen)
#include "tst_dimmingsetupscreen.moc"
