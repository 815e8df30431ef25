/*
 * Holds the dimming state and tells listeners of its changes through signals. Letter and index of
 * a preset are kept in step by connections from the object to itself, which the constructor makes.
 * While a received command is being stored, the brightness in force changes silently, and
 * endReceivedCommand announces the net change.
 */
#include "data/RemoteDimmingSetup.h"

#include <QtGlobal>
#include <cmath>

namespace {

// A letter's position in this text is its index, so the order must match the enumList of both
// index properties.
const QString presetLetters = QStringLiteral("DKNO");

// "D" 0, "K" 1, "N" 2, "O" 3; any other text (case and length count) -1.
int presetIndex(const QString& letter)
{
    // The length check is needed because indexOf looks for a part of the text: "KN" would give 1
    // and an empty text 0.
    return letter.size() == 1 ? presetLetters.indexOf(letter) : -1;
}

// 0 "D", 1 "K", 2 "N", 3 "O"; any other index "U".
QString presetLetter(int index)
{
    return index >= 0 && index < presetLetters.size() ? QString(presetLetters.at(index)) : QStringLiteral("U");
}

} // namespace

// Each letter and its index follow one another; the change-only setters end the exchange after one round.
RemoteDimmingSetup::RemoteDimmingSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
    // From "D" and 0, the letter "N" sets index 2, which sets "N" again and stops there. The
    // letter "X" sets -1, which sets "U", and that gives -1 again and stops.
    connect(this, &RemoteDimmingSetup::DimmingPresetChanged, this,
            [this](const QString& letter) { setDimmingPresetEnum(presetIndex(letter)); });
    connect(this, &RemoteDimmingSetup::ColorPaletteChanged, this,
            [this](const QString& letter) { setColorPaletteEnum(presetIndex(letter)); });
    connect(this, &RemoteDimmingSetup::DimmingPresetEnumChanged, this,
            [this](int index) { setDimmingPreset(presetLetter(index)); });
    connect(this, &RemoteDimmingSetup::ColorPaletteEnumChanged, this,
            [this](int index) { setColorPalette(presetLetter(index)); });
}

int RemoteDimmingSetup::getOperationMode() const
{
    return m_OperationMode;
}

int RemoteDimmingSetup::getIgnorePercentageInDdc() const
{
    return m_IgnorePercentageInDdc;
}

QString RemoteDimmingSetup::getDimmingPreset() const
{
    return m_DimmingPreset;
}

int RemoteDimmingSetup::getBrightnessPercentage() const
{
    return m_BrightnessPercentage;
}

QString RemoteDimmingSetup::getColorPalette() const
{
    return m_ColorPalette;
}

int RemoteDimmingSetup::getCurrentBrightnessPercentage() const
{
    return m_CurrentBrightnessPercentage;
}

int RemoteDimmingSetup::getDimmingPresetEnum() const
{
    return m_DimmingPresetEnum;
}

int RemoteDimmingSetup::getColorPaletteEnum() const
{
    return m_ColorPaletteEnum;
}

// Level 128 gives 50; 255 gives 99.6, rounded to 100.
int RemoteDimmingSetup::shownPercentForLevel(int level)
{
    return int(std::lround(level / 2.56));
}

int RemoteDimmingSetup::percentForLevel(int level)
{
    return qBound(0, shownPercentForLevel(level), 99);
}

// Remembers the brightness so that endReceivedCommand can compare against it.
void RemoteDimmingSetup::beginReceivedCommand()
{
    storingReceivedCommand = true;
    brightnessBeforeCommand = m_CurrentBrightnessPercentage;
}

void RemoteDimmingSetup::endReceivedCommand()
{
    // Without a matching begin there is nothing to announce.
    if (!storingReceivedCommand)
        return;
    // Compares start and end only: 50 to 60 and back to 50 announces nothing.
    if (m_CurrentBrightnessPercentage != brightnessBeforeCommand)
        emit CurrentBrightnessPercentageChanged(m_CurrentBrightnessPercentage);
    // Cleared after the brightness signal, so its direct listeners still see a command being
    // stored, and before receivedCommandStored, whose listeners no longer do.
    storingReceivedCommand = false;
    emit receivedCommandStored();
}

bool RemoteDimmingSetup::isStoringReceivedCommand() const
{
    return storingReceivedCommand;
}

// Emits on every call, even for an unchanged value, unlike the setters that compare first.
void RemoteDimmingSetup::setOperationMode(int value)
{
    m_OperationMode = value;
    emit OperationModeChanged(value);
}

void RemoteDimmingSetup::setIgnorePercentageInDdc(int value)
{
    m_IgnorePercentageInDdc = value;
    emit IgnorePercentageInDdcChanged(value);
}

void RemoteDimmingSetup::setDimmingPreset(const QString& value)
{
    if (m_DimmingPreset == value)
        return;
    m_DimmingPreset = value;
    emit DimmingPresetChanged(value);
}

void RemoteDimmingSetup::setBrightnessPercentage(int value)
{
    if (m_BrightnessPercentage == value)
        return;
    m_BrightnessPercentage = value;
    emit BrightnessPercentageChanged(value);
}

void RemoteDimmingSetup::setColorPalette(const QString& value)
{
    if (m_ColorPalette == value)
        return;
    m_ColorPalette = value;
    emit ColorPaletteChanged(value);
}

void RemoteDimmingSetup::setCurrentBrightnessPercentage(int value)
{
    if (m_CurrentBrightnessPercentage == value)
        return;
    m_CurrentBrightnessPercentage = value;
    // The value is stored at once; only its signal waits for endReceivedCommand.
    if (!storingReceivedCommand)
        emit CurrentBrightnessPercentageChanged(value);
}

void RemoteDimmingSetup::setDimmingPresetEnum(int value)
{
    if (m_DimmingPresetEnum == value)
        return;
    m_DimmingPresetEnum = value;
    emit DimmingPresetEnumChanged(value);
}

void RemoteDimmingSetup::setColorPaletteEnum(int value)
{
    if (m_ColorPaletteEnum == value)
        return;
    m_ColorPaletteEnum = value;
    emit ColorPaletteEnumChanged(value);
}
