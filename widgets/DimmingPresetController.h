#ifndef DIMMINGPRESETCONTROLLER_H
#define DIMMINGPRESETCONTROLLER_H

#include <QMap>
#include <QObject>
#include <QString>

#include "widgets/enum_ColorPalette.h"

class BaseScreen;
class QWidget;
class LocalDimmingSetup;
class LocalDimmingSetupContainer;
class RemoteDimmingSetup;

// Keeps the display in step with the dimming preset in force, from the start and whether the dimming page is
// built or not: a received dimming command applies its brightness, theme and echogram colours, a change of a
// runtime page's echo colour is stored in the preset in force, and page A's colour of a preset is taken by its
// other pages. The main window makes one as its child; the dimming page finds it there, tells it when it is
// shown and hidden, and while it shows leaves a received level to the page's slider.
class DimmingPresetController : public QObject
{
    Q_OBJECT
public:
    explicit DimmingPresetController(BaseScreen* window);

    // The controller of the main window the widget is in; null outside one.
    static DimmingPresetController* of(const QWidget* widget);
    // The preset of the container that a preset name or letter ("DayDimmingSetup" or "D", ...) names; null for
    // any other text.
    static LocalDimmingSetup* presetNamed(LocalDimmingSetupContainer* presets, const QString& text);
    // The letter of the preset whose name ("Day", "DayDimmingSetup_btn", ...) the text holds; empty for none.
    static QString letterOf(const QString& presetName);
    // The theme of the preset: its "ColorPalette" within the six themes, an index beyond them read as theme 0
    // (Bright_Green) with one line; the preset keeps the value as it came.
    static enum_ColorPalette themeOf(const LocalDimmingSetup* preset);

    void setPageShown(bool shown) { pageOpen = shown; }

    static void applyPresetTheme(LocalDimmingSetup* preset);
    // The echogram colours of the preset in force on the runtime pages.
    static void applyPresetEchogramColor();
    // Records the level in force, in percent.
    void recordLevelInForce();

signals:
    // While the page shows: a received level, which the page's slider shows and applies.
    void receivedLevelWhilePageShown(int level);
    // While the page shows: the level of a received preset, which waits for the page to be left.
    void presetLevelWaiting(int level);

private:
    void remoteBrightnessPercentageChanged(int percent);
    void remotePresetChanged(const QString& preset);
    void remoteColorChanged(const QString& preset);
    void echoColourChanged(int value, const QString& page);
    // As the page's slider applies a level: the window's level is set when the level differs from it.
    void applyLevel(int level);
    int levelInForce() const;

    BaseScreen* window;
    LocalDimmingSetupContainer* presets;
    RemoteDimmingSetup* remote;
    bool pageOpen = false;
    // The start announces the palette the window was built in: that first one changes nothing.
    bool ignoreNextRemoteColor = true;
    // The echo colour of runtime pages A, B and C as last learnt: a page that announces the colour it has (as
    // the start does with every value it read) changes nothing.
    QMap<QString, int> knownEchoColours;
};

#endif // DIMMINGPRESETCONTROLLER_H
