/*
 * Plain getters and setters for one dimming preset; each setter stores the value unchecked and
 * emits its signal even when the value is the same as before.
 */
#include "data/LocalDimmingSetup.h"

LocalDimmingSetup::LocalDimmingSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

int LocalDimmingSetup::getColorPalette() const
{
    return m_ColorPalette;
}

int LocalDimmingSetup::getBrightness() const
{
    return m_Brightness;
}

int LocalDimmingSetup::getEchogramColorPageA() const
{
    return m_EchogramColorPageA;
}

int LocalDimmingSetup::getEchogramColorPageB() const
{
    return m_EchogramColorPageB;
}

int LocalDimmingSetup::getEchogramColorPageC() const
{
    return m_EchogramColorPageC;
}

// A slot directly connected to ColorPaletteChanged must not call this setter unconditionally,
// because no equality check ends the recursion.
void LocalDimmingSetup::setColorPalette(int value)
{
    m_ColorPalette = value;
    emit ColorPaletteChanged(value);
}

void LocalDimmingSetup::setBrightness(int value)
{
    // The field is set first, so a directly connected slot that calls getBrightness gets the new
    // level.
    m_Brightness = value;
    emit BrightnessChanged(value);
}

void LocalDimmingSetup::setEchogramColorPageA(int value)
{
    m_EchogramColorPageA = value;
    emit EchogramColorPageAChanged(value);
}

void LocalDimmingSetup::setEchogramColorPageB(int value)
{
    m_EchogramColorPageB = value;
    emit EchogramColorPageBChanged(value);
}

void LocalDimmingSetup::setEchogramColorPageC(int value)
{
    m_EchogramColorPageC = value;
    emit EchogramColorPageCChanged(value);
}
