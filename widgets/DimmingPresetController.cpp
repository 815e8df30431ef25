/*
 * Turns what the remote dimming setup announces into window brightness, theme and echogram
 * colours, and writes the operator's echo colours back into the preset in force. A received
 * percentage becomes a level that goes to the window or, while the dimming page is shown, out as a
 * signal for that page. Names and letters of presets are resolved by one table lookup, which the
 * page uses too. Colours travel both ways between presets and runtime pages, so a flag on the
 * pages and a map of last known colours keep applied values from being stored as choices.
 */
#include "widgets/DimmingPresetController.h"

#include <QDebug>
#include <QWidget>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/OptionIndex.h"
#include "screens/BaseScreen.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

// The rows below must stand in the same order as presetList, because presetNamed uses the row of a
// match as the index into that list.
struct PresetName {
    const char* name;
    const char* letter;
};

// In lookup order.
const PresetName presetNames[] = {
    {"DayDimmingSetup", "D"},
    {"TwilightDimmingSetup", "K"},
    {"NightDimmingSetup", "N"},
    {"OffDimmingSetup", "O"},
};

// The range of the dimming page's slider, within which a level is applied.
const int leastLevel = 0;
const int greatestLevel = 255;

QList<LocalDimmingSetup*> presetList(LocalDimmingSetupContainer* presets)
{
    return {presets->getDayDimmingSetup(), presets->getTwilightDimmingSetup(), presets->getNightDimmingSetup(),
            presets->getOffDimmingSetup()};
}

// The order is relied on: the constructor pairs it with the names A, B, C, and
// applyPresetEchogramColor takes the first entry as page A.
QList<ESRuntimeScreenSetup*> echogramPages()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    return {local->getRuntimeScreenSetup("A"), local->getRuntimeScreenSetup("B"), local->getRuntimeScreenSetup("C")};
}

} // namespace

DimmingPresetController::DimmingPresetController(BaseScreen* window)
    : QObject(window)
    , window(window)
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    presets = local->getDimmingSetupContainer();
    remote = local->getDimmingSetup();

    connect(remote, &RemoteDimmingSetup::DimmingPresetChanged, this, &DimmingPresetController::remotePresetChanged);
    connect(remote, &RemoteDimmingSetup::ColorPaletteChanged, this, &DimmingPresetController::remoteColorChanged);
    connect(remote, &RemoteDimmingSetup::BrightnessPercentageChanged, this,
            &DimmingPresetController::remoteBrightnessPercentageChanged);

    const QList<ESRuntimeScreenSetup*> pages = echogramPages();
    const QStringList pageNames{"A", "B", "C"};
    for (int i = 0; i < pages.size(); ++i) {
        const QString page = pageNames.at(i);
        // Learnt before the signal is connected, so that an announcement of this same value later
        // counts as no change.
        knownEchoColours.insert(page, pages.at(i)->getEchoColour());
        connect(pages.at(i), &ESRuntimeScreenSetup::EchoColourChanged, this,
                [this, page](int value) { echoColourChanged(value, page); });
    }
    const bool followPageC = SystemInformation::instance()->isHdx200;
    for (LocalDimmingSetup* preset : presetList(presets)) {
        connect(preset, &LocalDimmingSetup::EchogramColorPageAChanged, this, [preset, followPageC](int value) {
            preset->setEchogramColorPageB(value);
            if (followPageC)
                preset->setEchogramColorPageC(value);
        });
    }
}

// Works because the constructor makes the window the controller's direct parent; the search does
// not go deeper than the top-level widget's own children.
DimmingPresetController* DimmingPresetController::of(const QWidget* widget)
{
    QWidget* top = widget->window();
    return top ? top->findChild<DimmingPresetController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

LocalDimmingSetup* DimmingPresetController::presetNamed(LocalDimmingSetupContainer* presets, const QString& text)
{
    const QList<LocalDimmingSetup*> list = presetList(presets);
    for (int i = 0; i < list.size(); ++i) {
        if (text == QLatin1String(presetNames[i].name) || text == QLatin1String(presetNames[i].letter))
            return list.at(i);
    }
    qDebug() << "No dimming preset named" << text;
    return nullptr;
}

QString DimmingPresetController::letterOf(const QString& presetName)
{
    // "DayDimmingSetup_btn" contains "Day" and gives "D"; the bare letter "D" contains none of the
    // shortened names and gives an empty string.
    for (const PresetName& preset : presetNames) {
        if (presetName.contains(QString(preset.name).remove("DimmingSetup")))
            return preset.letter;
    }
    return QString();
}

enum_ColorPalette DimmingPresetController::themeOf(const LocalDimmingSetup* preset)
{
    return static_cast<enum_ColorPalette>(OptionIndex::read(preset, "ColorPalette"));
}

int DimmingPresetController::levelInForce() const
{
    return int(window->getCurrentBrightness());
}

void DimmingPresetController::applyLevel(int level)
{
    if (level != levelInForce())
        window->setCurrentBrightness(qBound(leastLevel, level, greatestLevel), false);
}

void DimmingPresetController::recordLevelInForce()
{
    remote->setCurrentBrightnessPercentage(RemoteDimmingSetup::percentForLevel(levelInForce()));
}

void DimmingPresetController::remoteBrightnessPercentageChanged(int percent)
{
    // 50 percent gives 128; 100 percent gives 256, which applyLevel limits to 255.
    const int level = int(percent * 2.56);
    if (pageOpen)
        emit receivedLevelWhilePageShown(level);
    else
        applyLevel(level);
    // Comes last, so that the percentage is worked out from the level the window really has, after
    // any limiting.
    recordLevelInForce();
}

void DimmingPresetController::remotePresetChanged(const QString& preset)
{
    // The echogram colours follow the preset even while the page is shown; only the level below
    // depends on the page and on a valid BrightnessPercentage.
    applyPresetEchogramColor();
    if (remote->isPropertyValid("BrightnessPercentage"))
        return;
    LocalDimmingSetup* named = presetNamed(presets, preset);
    if (!named)
        return;
    // While the page shows, the preset's level waits for the page to be left.
    if (pageOpen) {
        emit presetLevelWaiting(named->getBrightness());
        return;
    }
    applyLevel(named->getBrightness());
    recordLevelInForce();
}

void DimmingPresetController::remoteColorChanged(const QString& preset)
{
    if (pageOpen)
        return;
    // The page test comes first, so a palette announced while the page is shown does not use up
    // this one-time skip.
    if (ignoreNextRemoteColor) {
        ignoreNextRemoteColor = false;
        return;
    }
    applyPresetTheme(presetNamed(presets, preset));
}

// A null preset is accepted and changes nothing, so callers may pass the result of a lookup
// unchecked.
void DimmingPresetController::applyPresetTheme(LocalDimmingSetup* preset)
{
    if (!preset)
        return;
    ThemeColorSingleton::instance()->setPreviewColor(themeOf(preset));
    ThemeColorSingleton::instance()->setColor(themeOf(preset));
}

void DimmingPresetController::applyPresetEchogramColor()
{
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    LocalDimmingSetup* preset =
        presetNamed(local->getDimmingSetupContainer(), local->getDimmingSetup()->getDimmingPreset());
    if (!preset)
        return;
    const QList<ESRuntimeScreenSetup*> pages = echogramPages();
    // All three pages are flagged while page A is set, so that echoColourChanged does not store a
    // colour coming from the preset as the operator's choice.
    for (ESRuntimeScreenSetup* page : pages)
        page->changedByDimmingScreen = true;
    pages.at(0)->setEchoColour(preset->getEchogramColorPageA());
    for (ESRuntimeScreenSetup* page : pages)
        page->changedByDimmingScreen = false;
    pages.at(0)->saveToFile();
}

void DimmingPresetController::echoColourChanged(int value, const QString& page)
{
    ESRuntimeScreenSetup* pageSetup = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(page);
    if (!pageSetup)
        return;
    // A page without an entry yields the new value itself and so counts as unchanged. The map is
    // updated before the flag is tested, so colours applied from a preset are learnt too.
    const int known = knownEchoColours.value(page, value);
    knownEchoColours.insert(page, value);
    // Only a change of the page's colour is the operator's choice for the preset in force.
    if (pageSetup->changedByDimmingScreen || value == known)
        return;
    LocalDimmingSetup* preset = presetNamed(presets, remote->getDimmingPreset());
    if (!preset)
        return;
    // With page A going from 2 to 3, the preset's own change signal also sets page B to 3, and
    // page C on an Hdx200, before the single save below.
    if (page == "A")
        preset->setEchogramColorPageA(value);
    else if (page == "B")
        preset->setEchogramColorPageB(value);
    else if (page == "C")
        preset->setEchogramColorPageC(value);
    preset->saveToFile();
}
