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
// and the echogram colours of runtime pages A to C. While hidden, the page keeps the display in step with the
// preset in force: remote dimming commands apply its brightness, theme and echogram colours, and echo colour
// changes of the runtime pages are stored in it.
class DimmingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DimmingSetupScreen(QWidget* parent = nullptr);
    ~DimmingSetupScreen() override;

    // The preset of the container that a preset name or letter ("DayDimmingSetup" or "D", ...) names; null for
    // any other text.
    static LocalDimmingSetup* presetNamed(LocalDimmingSetupContainer* presets, const QString& text);
    // The theme of the preset: its "ColorPalette" within the six themes, an index beyond them read as theme 0
    // (Bright_Green) with one line; the preset keeps the value as it came.
    static enum_ColorPalette themeOf(const LocalDimmingSetup* preset);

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
    void remoteSetupForDimmingChanged(QString preset);
    void remoteSetupForColorChanged(QString preset);
    void remoteSetupForBrightnessPercentageChanged(int v);
    void echogramColorChanged_FromRuntimeScreenSetup(int value, QString page);

private:
    // The preset named by its full name or its letter; none for any other text.
    LocalDimmingSetup* presetNamed(const QString& text) const;
    void applyPresetTheme(LocalDimmingSetup* preset);
    // The preset's own level on the slider, applied as it asks; not an edit of the preset.
    void showPresetLevel(LocalDimmingSetup* preset, bool forceApply);
    void showPageColor(ColorBar* bar, int palette);
    void connectPageColorSignals();
    void fillThemeList();
    void recolourThemeRows(enum_ColorPalette color_enum);
    void updateColorBars();
    void selectPreset(QString preset);
    void applyPresetEchogramColor();

    BrightnessSliderWrapper* brightnessSlider = nullptr;
    LocalDimmingSetupContainer* presets;
    RemoteDimmingSetup* remote;
    LocalDimmingSetup* currentPreset = nullptr;
    EchogramColorPalettes* palettes;
    bool ignoreNextRemoteColor = true;
    bool remoteBrightnessPending = false;
    // While the page shows: the level it puts back when it is left, unless the operator changed the
    // brightness of the preset in force meanwhile. The level in force when it opened, or the level a
    // received command set since.
    int levelToPutBack = -1;
    // The presets whose brightness the operator changed since the page opened.
    QSet<const LocalDimmingSetup*> presetsEditedInVisit;
    bool showingPresetLevel = false;
    // The echo colour of runtime pages A, B and C as this page last learnt it: a page that announces the
    // colour it has (as the start does with every value it read) changes nothing.
    QMap<QString, int> knownEchoColours;
    QString themeListStyle; // the form's style of theme_list
    Ui::DimmingSetupScreen* ui;
};

#endif // DIMMINGSETUPSCREEN_H
