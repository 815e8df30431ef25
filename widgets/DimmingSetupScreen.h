#ifndef DIMMINGSETUPSCREEN_H
#define DIMMINGSETUPSCREEN_H

#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include "widgets/enum_ColorPalette.h"

class QAbstractButton;
class BrightnessSliderWrapper;
class ColorBar;
class EchogramColorPalettes;
class LocalDimmingSetup;
class LocalDimmingSetupContainer;
class RemoteDimmingSetup;

namespace Ui {
class DimmingSetupScreen;
}

// The page on which the Day, Twilight, Night and Off presets are edited: each keeps a brightness, a theme colour
// and the echogram colours of runtime pages A to C. The main window's DimmingPresetController keeps the display
// in step with the preset in force, shown or not; while the page shows, a received level moves its slider.
class DimmingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DimmingSetupScreen(QWidget* parent = nullptr);
    ~DimmingSetupScreen() override;

signals:
    // The preset being edited, as its letter.
    void currentTabChanged(QString preset);
    // "(Default)" or "(Adjusted)".
    void dimmingAdjustedOrDefaultChanged(QString dimming);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void reloadUpAndDownArrowIcons(enum_ColorPalette color_enum);
    void presetButtonClicked(QAbstractButton* button);
    void on_theme_list_clicked(QModelIndex index);
    void dimmingValueChanged(int value);
    void receivedLevelWhileShown(int level);
    void presetLevelWaiting(int level);

private:
    // The preset named by its full name or its letter; none for any other text.
    LocalDimmingSetup* presetNamed(const QString& text) const;
    // The preset's own level on the slider, applied as it asks; not an edit of the preset.
    void showPresetLevel(LocalDimmingSetup* preset, bool forceApply);
    void showPageColor(ColorBar* bar, int palette);
    void connectPageColorSignals();
    void fillThemeList();
    void recolourThemeRows(enum_ColorPalette color_enum);
    void updateColorBars();
    void selectPreset(QString preset);

    BrightnessSliderWrapper* brightnessSlider = nullptr;
    LocalDimmingSetupContainer* presets;
    RemoteDimmingSetup* remote;
    LocalDimmingSetup* currentPreset = nullptr;
    EchogramColorPalettes* palettes;
    bool remoteBrightnessPending = false;
    // While the page shows: the level it puts back when it is left, unless the operator changed the
    // brightness of the preset in force meanwhile. The level in force when it opened, or the level a
    // received command set since.
    int levelToPutBack = -1;
    // The presets whose brightness the operator changed since the page opened.
    QSet<const LocalDimmingSetup*> presetsEditedInVisit;
    bool showingPresetLevel = false;
    QString themeListStyle; // the form's style of theme_list
    Ui::DimmingSetupScreen* ui;
};

#endif // DIMMINGSETUPSCREEN_H
