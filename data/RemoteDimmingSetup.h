#ifndef REMOTEDIMMINGSETUP_H
#define REMOTEDIMMINGSETUP_H

#include "data/LocalSerializableClass.h"

// Dimming state exchanged with other bridge equipment by the DDC sentence. Each preset letter ("D" day,
// "K" dusk, "N" night, "O" backlight off) is coupled to its index (0 to 3); anything else reads "U" / -1.
// A received command is stored field by field; the brightness in force that it leads to is announced once
// the whole command is stored, so that the unit's own command and the saved file carry all of it.
class RemoteDimmingSetup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int OperationMode READ getOperationMode WRITE setOperationMode NOTIFY OperationModeChanged)
    Q_PROPERTY(int IgnorePercentageInDdc READ getIgnorePercentageInDdc WRITE setIgnorePercentageInDdc NOTIFY IgnorePercentageInDdcChanged)
    Q_PROPERTY(QString DimmingPreset READ getDimmingPreset WRITE setDimmingPreset NOTIFY DimmingPresetChanged)
    Q_PROPERTY(int BrightnessPercentage READ getBrightnessPercentage WRITE setBrightnessPercentage NOTIFY BrightnessPercentageChanged)
    Q_PROPERTY(QString ColorPalette READ getColorPalette WRITE setColorPalette NOTIFY ColorPaletteChanged)
    Q_PROPERTY(int CurrentBrightnessPercentage READ getCurrentBrightnessPercentage WRITE setCurrentBrightnessPercentage NOTIFY CurrentBrightnessPercentageChanged)
    Q_PROPERTY(int DimmingPresetEnum READ getDimmingPresetEnum WRITE setDimmingPresetEnum NOTIFY DimmingPresetEnumChanged)
    Q_PROPERTY(int ColorPaletteEnum READ getColorPaletteEnum WRITE setColorPaletteEnum NOTIFY ColorPaletteEnumChanged)

    Q_CLASSINFO("OperationMode", "type=enum name=OperationMode nameToDisplay=Operation_Mode enumList=RX;RX/TX;TX;off isLocal=true")
    Q_CLASSINFO("IgnorePercentageInDdc", "type=enum name=IgnorePercentageInDdc nameToDisplay=Ignore_%_In_DDC enumList=Yes;No defaultValue=1 isLocal=true")
    Q_CLASSINFO("DimmingPreset", "type=value name=DimmingPreset showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true")
    Q_CLASSINFO("BrightnessPercentage", "type=value name=BrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true")
    Q_CLASSINFO("ColorPalette", "type=value name=ColorPalette showStatus=true isNumeric=false defaultValue=D validator=regex;[DKNO] isLocal=true")
    Q_CLASSINFO("CurrentBrightnessPercentage", "type=value name=CurrentBrightnessPercentage showStatus=true validator=int;0;99 unit=% defaultValue=50 isLocal=true")
    Q_CLASSINFO("DimmingPresetEnum", "type=enum name=DimmingPresetEnum nameToDisplay=Dimming_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true")
    Q_CLASSINFO("ColorPaletteEnum", "type=enum name=ColorPaletteEnum nameToDisplay=Color_Preset enumList=Day;Twilight;Night;Off showStatus=true isNumeric=false isLocal=true")

public:
    explicit RemoteDimmingSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    int getOperationMode() const;
    int getIgnorePercentageInDdc() const;
    QString getDimmingPreset() const;
    int getBrightnessPercentage() const;
    QString getColorPalette() const;
    int getCurrentBrightnessPercentage() const;
    int getDimmingPresetEnum() const;
    int getColorPaletteEnum() const;

    // The percentage shown for a backlight level of 0 to 255: level / 2.56 rounded (255 reads 100).
    static int shownPercentForLevel(int level);
    // The percentage kept and sent for it: the shown one, at most 99.
    static int percentForLevel(int level);

    // Between the two calls a received command is stored: a change of CurrentBrightnessPercentage is kept
    // but announced only by endReceivedCommand, which then emits receivedCommandStored().
    void beginReceivedCommand();
    void endReceivedCommand();
    bool isStoringReceivedCommand() const;

public slots:
    void setOperationMode(int value);
    void setIgnorePercentageInDdc(int value);
    void setDimmingPreset(const QString& value);
    void setBrightnessPercentage(int value);
    void setColorPalette(const QString& value);
    void setCurrentBrightnessPercentage(int value);
    void setDimmingPresetEnum(int value);
    void setColorPaletteEnum(int value);

signals:
    void OperationModeChanged(int value);
    void IgnorePercentageInDdcChanged(int value);
    void DimmingPresetChanged(QString value);
    void BrightnessPercentageChanged(int value);
    void ColorPaletteChanged(QString value);
    void CurrentBrightnessPercentageChanged(int value);
    void DimmingPresetEnumChanged(int value);
    void ColorPaletteEnumChanged(int value);
    // A received command is stored whole, its brightness in force announced.
    void receivedCommandStored();

private:
    int m_OperationMode = 0;
    int m_IgnorePercentageInDdc = 0;
    QString m_DimmingPreset;
    int m_BrightnessPercentage = 0;
    QString m_ColorPalette;
    int m_CurrentBrightnessPercentage = 0;
    int m_DimmingPresetEnum = 0;
    int m_ColorPaletteEnum = 0;
    bool storingReceivedCommand = false;
    int brightnessBeforeCommand = 0;
};

#endif // REMOTEDIMMINGSETUP_H
