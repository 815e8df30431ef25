/*
 * Lets the operator look at and edit the dimming presets, trying out level and theme while the
 * page is shown. Showing the page notes the level in force and selects the preset in force;
 * buttons, slider and theme list then work on currentPreset, which is saved when another is chosen
 * or the page is hidden. Hiding puts back the noted level, or the level of the preset in force if
 * that was edited, and applies theme and echogram colours again. Two flags tell
 * dimmingValueChanged whether a slider change came from the operator, from showing a preset or
 * from a received command.
 */
#include "widgets/DimmingSetupScreen.h"

#include <QMetaProperty>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "echogram/EchogramColorPalettes.h"
#include "ui_DimmingSetupScreen.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/DimmingPresetController.h"
#include "widgets/ThemeColorSingleton.h"
#include "widgets/TintedArrow.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/TextFitting.h"

namespace {

// The backgrounds of the theme list's rows as the form paints them: plain, alternate and selected.
const QColor plainThemeRow(145, 145, 145);
const QColor alternateThemeRow(120, 120, 120);
const QColor selectedThemeRow(200, 200, 200);

QList<LocalDimmingSetup*> presetList(LocalDimmingSetupContainer* presets)
{
    return {presets->getDayDimmingSetup(), presets->getTwilightDimmingSetup(), presets->getNightDimmingSetup(),
            presets->getOffDimmingSetup()};
}

} // namespace

DimmingSetupScreen::DimmingSetupScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DimmingSetupScreen)
{
    ui->setupUi(this);
    // Captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);

    // Only page A's bar is shown, without its page label.
    for (QWidget* widget : {static_cast<QWidget*>(ui->label_page_A_echocolor), static_cast<QWidget*>(ui->Page_B_Color_Bar),
                            static_cast<QWidget*>(ui->label_page_B_echocolor), static_cast<QWidget*>(ui->Page_C_Color_Bar),
                            static_cast<QWidget*>(ui->label_page_C_echocolor)})
        widget->hide();
    // The bar and its three captions move by the same 30 pixels, so they stay lined up with each
    // other.
    for (QWidget* widget : {static_cast<QWidget*>(ui->label_weak), static_cast<QWidget*>(ui->label_strength),
                            static_cast<QWidget*>(ui->label_strong), static_cast<QWidget*>(ui->Page_A_Color_Bar)})
        widget->move(widget->x() - 30, widget->y());

    reloadUpAndDownArrowIcons(Bright_Green);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged, this,
            &DimmingSetupScreen::reloadUpAndDownArrowIcons);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &DimmingSetupScreen::reloadUpAndDownArrowIcons);
    // Must be read before the first recolouring, which replaces the list's style sheet. Each
    // recolouring starts again from this text, so the added rules do not pile up.
    themeListStyle = ui->theme_list->styleSheet();
    recolourThemeRows(ThemeColorSingleton::instance()->getColorEnum());
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::previewColorChanged, this,
            &DimmingSetupScreen::recolourThemeRows);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &DimmingSetupScreen::recolourThemeRows);

    // The arrows let mouse events through, so a press on one of them reaches the widget
    // underneath.
    ui->arrow_down->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->arrow_up->setAttribute(Qt::WA_TransparentForMouseEvents);

    brightnessSlider = new BrightnessSliderWrapper(ui->brightness_slider, ui->brightness_inc_button,
                                                   ui->brightness_red_button, ui->brightness_value_label, true, this,
                                                   false);
    fillThemeList();

    ESDataClass* data = ESDataClass::instance();
    // The members are set before presetNamed and connectPageColorSignals, since both read presets.
    presets = data->getLocalSetup()->getDimmingSetupContainer();
    remote = data->getLocalSetup()->getDimmingSetup();
    palettes = data->getColorPalettes();
    currentPreset = presetNamed(remote->getColorPalette());

    connect(ui->preset_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &DimmingSetupScreen::presetButtonClicked);
    connect(brightnessSlider, &BrightnessSliderWrapper::valueChanged, this, &DimmingSetupScreen::dimmingValueChanged);
    connectPageColorSignals();
}

DimmingSetupScreen::~DimmingSetupScreen()
{
    // The form object is not a QObject, so the parent-child cleanup that removes the widgets does
    // not free it.
    delete ui;
}

LocalDimmingSetup* DimmingSetupScreen::presetNamed(const QString& text) const
{
    return DimmingPresetController::presetNamed(presets, text);
}

// Follows every preset, not only the selected one, and the connections last as long as the page;
// showPageColor decides whether a change is drawn.
void DimmingSetupScreen::connectPageColorSignals()
{
    for (LocalDimmingSetup* preset : presetList(presets)) {
        connect(preset, &LocalDimmingSetup::EchogramColorPageAChanged, this,
                [this](int value) { showPageColor(ui->Page_A_Color_Bar, value); });
        connect(preset, &LocalDimmingSetup::EchogramColorPageBChanged, this,
                [this](int value) { showPageColor(ui->Page_B_Color_Bar, value); });
        connect(preset, &LocalDimmingSetup::EchogramColorPageCChanged, this,
                [this](int value) { showPageColor(ui->Page_C_Color_Bar, value); });
    }
}

void DimmingSetupScreen::showPageColor(ColorBar* bar, int palette)
{
    // Changes are dropped while the page is hidden, because showEvent fills the bars anew through
    // selectPreset and updateColorBars.
    if (!isVisible())
        return;
    if (bar == ui->Page_C_Color_Bar && SystemInformation::instance()->isHdx100)
        return;
    bar->setColorsVector(palettes->getColorTable(palette));
}

// Reads the theme names from the class info of LocalDimmingSetup. Their order matters: a row
// number is cast directly to enum_ColorPalette when a theme is clicked, and a theme is used as the
// row to select.
void DimmingSetupScreen::fillThemeList()
{
    ui->theme_list->clear();
    const QMetaObject& meta = LocalDimmingSetup::staticMetaObject;
    const int index = meta.indexOfClassInfo("ColorPalette");
    if (index < 0)
        return;
    // Entries are separated by spaces, so names inside one entry carry underscores instead. An
    // entry "enumList=A_B;C" becomes the rows "A B" and "C".
    const QStringList items = QString(meta.classInfo(index).value()).split(" ");
    for (QString item : items) {
        if (!item.contains("enumList"))
            continue;
        item.replace("_", " ");
        ui->theme_list->addItems(item.split("=").value(1).split(";"));
    }
}

// Runs for both the preview and the final colour, so the arrows follow a theme that is only being
// tried out.
void DimmingSetupScreen::reloadUpAndDownArrowIcons(enum_ColorPalette color_enum)
{
    const QColor color = CustomColorDefinitions::getColor(color_enum);
    ui->arrow_up->setPixmap(tintedArrow(":/Resources/arrow_up", color));
    ui->arrow_down->setPixmap(tintedArrow(":/Resources/arrow_down", color));
}

// The theme list writes its rows in the theme colour; on the greys of its rows that colour (and the white the
// list would take on the selected row) often hardly shows, so each kind of row takes the theme's hue with its
// lightness moved until it reads on that row's grey.
void DimmingSetupScreen::recolourThemeRows(enum_ColorPalette color_enum)
{
    const QColor theme = CustomColorDefinitions::getColor(color_enum);
    const auto on = [&theme](const QColor& row) { return CustomColorDefinitions::readableOn(theme, row).name(); };
    // The new rules come after the form's own, so they win over equally specific ones there. The
    // call to arg covers only the added text, so a percent sign in the form's style sheet is not
    // touched.
    ui->theme_list->setStyleSheet(themeListStyle
                                  + QStringLiteral("\nQListWidget::item { color: %1; }"
                                                   "\nQListWidget::item:alternate { color: %2; }"
                                                   "\nQListWidget::item:selected { color: %3; }")
                                        .arg(on(plainThemeRow), on(alternateThemeRow), on(selectedThemeRow)));
}

void DimmingSetupScreen::updateColorBars()
{
    if (!currentPreset)
        return;
    ui->Page_A_Color_Bar->setColorsVector(palettes->getColorTable(currentPreset->getEchogramColorPageA()));
    ui->Page_B_Color_Bar->setColorsVector(palettes->getColorTable(currentPreset->getEchogramColorPageB()));
    if (!SystemInformation::instance()->isHdx100)
        ui->Page_C_Color_Bar->setColorsVector(palettes->getColorTable(currentPreset->getEchogramColorPageC()));
}

// An empty text stands for the preset in force according to the remote setup. A text that names no
// preset leaves currentPreset null and the slider, list and bars as they were, but the signal at
// the end is still sent.
void DimmingSetupScreen::selectPreset(QString preset)
{
    if (preset.isEmpty())
        preset = remote->getDimmingPreset();
    currentPreset = presetNamed(preset);
    // Keyed by letter; any other text finds no button here and leaves the checked one alone.
    // Checking a button from code does not emit buttonClicked, so presetButtonClicked does not run
    // as well.
    const QMap<QString, QAbstractButton*> buttons{{"D", ui->DayDimmingSetup_btn},
                                                  {"K", ui->TwilightDimmingSetup_btn},
                                                  {"N", ui->NightDimmingSetup_btn},
                                                  {"O", ui->OffDimmingSetup_btn}};
    if (QAbstractButton* button = buttons.value(preset))
        button->setChecked(true);
    if (currentPreset) {
        // currentPreset is already the new preset here, so the value the slider reports back is
        // stored in that one and not in the one shown before.
        showPresetLevel(currentPreset, true);
        ThemeColorSingleton::instance()->setPreviewColor(DimmingPresetController::themeOf(currentPreset));
        ui->theme_list->setCurrentRow(DimmingPresetController::themeOf(currentPreset));
        updateColorBars();
    }
    emit currentTabChanged(preset);
}

void DimmingSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Looked up at every show. The unique connections keep a second visit from delivering each
    // received level twice.
    if (DimmingPresetController* controller = DimmingPresetController::of(this)) {
        controller->setPageShown(true);
        connect(controller, &DimmingPresetController::receivedLevelWhilePageShown, this,
                &DimmingSetupScreen::receivedLevelWhileShown, Qt::UniqueConnection);
        connect(controller, &DimmingPresetController::presetLevelWaiting, this,
                &DimmingSetupScreen::presetLevelWaiting, Qt::UniqueConnection);
    }
    // Must be read before selectPreset, which moves the slider to the preset's own level.
    levelToPutBack = brightnessSlider->brightnessInForce();
    presetsEditedInVisit.clear();
    selectPreset(QString());
    if (!currentPreset)
        return;
    // Compared in percent because the remote setup keeps the level in force that way; levels that
    // come to the same percentage count as unchanged.
    const bool unchanged =
        RemoteDimmingSetup::percentForLevel(currentPreset->getBrightness()) == remote->getCurrentBrightnessPercentage();
    emit dimmingAdjustedOrDefaultChanged(unchanged ? "(Default)" : "(Adjusted)");
}

void DimmingSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // From here on the controller applies received levels to the window itself.
    if (DimmingPresetController* controller = DimmingPresetController::of(this))
        controller->setPageShown(false);
    if (currentPreset)
        currentPreset->saveToFile();
    // Cleared after the save and before the slider is moved, so that dimmingValueChanged does not
    // write the level being put back into the preset last looked at.
    currentPreset = nullptr;
    // A look at the presets leaves the level as it was: the preset in force's own level only when the
    // operator changed it here.
    if (LocalDimmingSetup* inForce = presetNamed(remote->getDimmingPreset())) {
        // Say the level was 90 on opening and the preset in force holds 40: after merely looking
        // at other presets 90 returns, but if that preset was edited to 60, 60 is applied. A
        // negative noted level also means the preset's own.
        const bool edited = presetsEditedInVisit.contains(inForce) || levelToPutBack < 0;
        brightnessSlider->setBrightness(edited ? inForce->getBrightness() : levelToPutBack, true, false);
    }
    presetsEditedInVisit.clear();
    // Ends the preview: the theme goes back to the preset named by the remote setup's palette,
    // including a theme picked for that preset during the visit.
    DimmingPresetController::applyPresetTheme(presetNamed(remote->getColorPalette()));
    brightnessSlider->updateSetupValue();
    DimmingPresetController::applyPresetEchogramColor();
}

void DimmingSetupScreen::showPresetLevel(LocalDimmingSetup* preset, bool forceApply)
{
    // Held only around the slider call, so that a change reported during it is not taken for an
    // edit by the operator.
    showingPresetLevel = true;
    brightnessSlider->setBrightness(preset->getBrightness(), forceApply, true);
    showingPresetLevel = false;
}

void DimmingSetupScreen::presetButtonClicked(QAbstractButton* button)
{
    // The preset being left is saved first, as currentPreset is about to point to another one.
    if (currentPreset)
        currentPreset->saveToFile();
    // "DayDimmingSetup_btn" gives "DayDimmingSetup", which the lookup knows; the button names in
    // the form therefore have to begin with a preset name. The signal below carries the letter,
    // here "D".
    const QString name = button->objectName().split("_").first();
    currentPreset = presetNamed(name);
    if (!currentPreset)
        return;
    showPresetLevel(currentPreset, false);
    ThemeColorSingleton::instance()->setPreviewColor(DimmingPresetController::themeOf(currentPreset));
    ui->theme_list->setCurrentRow(DimmingPresetController::themeOf(currentPreset));
    updateColorBars();
    emit currentTabChanged(DimmingPresetController::letterOf(name));
}

void DimmingSetupScreen::on_theme_list_clicked(QModelIndex index)
{
    if (currentPreset)
        currentPreset->setColorPalette(index.row());
    // Only the preview colour changes here; the theme in force is set when the page is hidden.
    ThemeColorSingleton::instance()->setPreviewColor(static_cast<enum_ColorPalette>(index.row()));
}

// A received level is shown but not stored in the preset. Other changes are stored, and one that
// differs from the preset's level while no preset is being shown also marks it as edited, which
// hideEvent reads.
void DimmingSetupScreen::dimmingValueChanged(int value)
{
    if (!remoteBrightnessPending && currentPreset) {
        if (!showingPresetLevel && value != currentPreset->getBrightness())
            presetsEditedInVisit.insert(currentPreset);
        currentPreset->setBrightness(value);
    }
    remoteBrightnessPending = false;
}

void DimmingSetupScreen::receivedLevelWhileShown(int level)
{
    // Set before the slider moves, because the slider's change signal can arrive during the call.
    remoteBrightnessPending = true;
    brightnessSlider->setBrightness(level, false, true);
    // The received level replaces the one noted on opening, so leaving the page does not undo the
    // command.
    levelToPutBack = level;
}

void DimmingSetupScreen::presetLevelWaiting(int level)
{
    // The slider stays where it is, so the operator's work is not disturbed; hideEvent applies
    // this level unless the preset then in force was edited here.
    levelToPutBack = level;
}
