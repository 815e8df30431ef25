/*
 * Holds the five integers of one dimming preset as Qt properties, whose names are also the keys of
 * their class-info texts. Through its base class a preset is a local setting: it is saved to a
 * file of its own, named after the object, and a changed value is not sent. The permitted values
 * and the brightness default are only described in the class info; the setters do not enforce
 * them.
 */
#ifndef LOCALDIMMINGSETUP_H
#define LOCALDIMMINGSETUP_H

#include "data/LocalSerializableClass.h"

// One dimming preset of the display: theme colour, backlight level and the echo colours of pages A to C.
class LocalDimmingSetup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int ColorPalette READ getColorPalette WRITE setColorPalette NOTIFY ColorPaletteChanged)
    Q_PROPERTY(int Brightness READ getBrightness WRITE setBrightness NOTIFY BrightnessChanged)
    Q_PROPERTY(int EchogramColorPageA READ getEchogramColorPageA WRITE setEchogramColorPageA NOTIFY EchogramColorPageAChanged)
    Q_PROPERTY(int EchogramColorPageB READ getEchogramColorPageB WRITE setEchogramColorPageB NOTIFY EchogramColorPageBChanged)
    Q_PROPERTY(int EchogramColorPageC READ getEchogramColorPageC WRITE setEchogramColorPageC NOTIFY EchogramColorPageCChanged)

    Q_CLASSINFO("ColorPalette", "type=enum name=ColorPalette enumList=Bright_Green;Green;Pale_Green;Bright_Yellow;Yellow;Pale_Yellow isLocal=true")
    Q_CLASSINFO("Brightness", "type=value name=Brightness validator=int;0;255 defaultValue=128")
    Q_CLASSINFO("EchogramColorPageA", "type=enum name=EchogramColorPageA enumList=Brown;Orange;Yellow;Grey isLocal=true")
    Q_CLASSINFO("EchogramColorPageB", "type=enum name=EchogramColorPageB enumList=Brown;Orange;Yellow;Grey isLocal=true")
    Q_CLASSINFO("EchogramColorPageC", "type=enum name=EchogramColorPageC enumList=Brown;Orange;Yellow;Grey isLocal=true")

public:
    // The name decides the settings file, "CU_" plus the name plus ".txt", so each instance needs
    // its own name; two left at the default would share one file.
    explicit LocalDimmingSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    int getColorPalette() const;
    int getBrightness() const;
    int getEchogramColorPageA() const;
    int getEchogramColorPageB() const;
    int getEchogramColorPageC() const;

public slots:
    // As slots, the setters can be connected directly to signals that carry an int, besides being
    // written through the property system.
    void setColorPalette(int value);
    void setBrightness(int value);
    void setEchogramColorPageA(int value);
    void setEchogramColorPageB(int value);
    void setEchogramColorPageC(int value);

signals:
    void ColorPaletteChanged(int value);
    void BrightnessChanged(int value);
    void EchogramColorPageAChanged(int value);
    void EchogramColorPageBChanged(int value);
    void EchogramColorPageCChanged(int value);

private:
    int m_ColorPalette = 0;
    // Starts at 0, the lowest level of the 0 to 255 range; the 128 in the class info is not
    // applied by this class.
    int m_Brightness = 0;
    int m_EchogramColorPageA = 0;
    int m_EchogramColorPageB = 0;
    int m_EchogramColorPageC = 0;
};

#endif // LOCALDIMMINGSETUP_H
