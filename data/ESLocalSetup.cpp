#include "data/ESLocalSetup.h"

#include "data/UnitSoftwareVersions.h"

namespace {

struct PresetDefaults {
    int brightness;
    int colorPalette;
    int echogramColor;
};

void applyPresetDefaults(LocalDimmingSetup* preset, const PresetDefaults& values)
{
    preset->setBrightness(values.brightness);
    preset->setColorPalette(values.colorPalette);
    preset->setEchogramColorPageA(values.echogramColor);
    preset->setEchogramColorPageB(values.echogramColor);
    preset->setEchogramColorPageC(values.echogramColor);
}

} // namespace

ESLocalSetup::ESLocalSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
    , pageA(new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupA")))
    , pageB(new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupB")))
    , pageC(new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupC")))
    , pageD(new ESRuntimeScreenSetup(this, QStringLiteral("RuntimeScreenSetupD")))
    , displaySetup(new DU_R210_Setup(this, QStringLiteral("DisplaySetup")))
    , otherLocalSettings(new ESOtherLocalSettings(this, QStringLiteral("OtherLocalSettings")))
    , dimmingSetupContainer(new LocalDimmingSetupContainer(this, QStringLiteral("DimmingSetupContainer")))
    , dimmingSetup(new RemoteDimmingSetup(this, QStringLiteral("DimmingSetup")))
{
    initPropertyValidity(true);
    setDefaultValuesFromClassInfo_RecursivelyForAllChildren(QMap<SerializableClass*, QStringList>());
    loadAllFromFiles(QMap<SerializableClass*, QStringList>());

    // Start values of every run; they reach a file only when their object is saved for another reason.
    displaySetup->setSoftwareVersion(displayUnitSoftwareVersion());
    displaySetup->setCalibrateTouchScreen(0);
    pageB->setEchogram1(1);

    // A changed echo colour of page A, B or C goes round to the other two; page D stands alone.
    coupleEchoColour(pageA, pageB);
    coupleEchoColour(pageB, pageC);
    coupleEchoColour(pageC, pageA);
}

ESRuntimeScreenSetup* ESLocalSetup::getRuntimeScreenSetup(const QString& page) const
{
    if (page == QLatin1String("A"))
        return pageA;
    if (page == QLatin1String("B"))
        return pageB;
    if (page == QLatin1String("C"))
        return pageC;
    if (page == QLatin1String("D"))
        return pageD;
    return nullptr;
}

void ESLocalSetup::setClassDefaults()
{
    pageB->setEchogram1(1);
    pageB->setInformation5(17);

    applyPresetDefaults(dimmingSetupContainer->getDayDimmingSetup(), {205, 4, 0});
    applyPresetDefaults(dimmingSetupContainer->getTwilightDimmingSetup(), {129, 2, 1});
    applyPresetDefaults(dimmingSetupContainer->getNightDimmingSetup(), {6, 5, 3});
    applyPresetDefaults(dimmingSetupContainer->getOffDimmingSetup(), {1, 5, 3});
}

// The target takes a differing value, announces it and saves its file; an equal value ends the round.
void ESLocalSetup::coupleEchoColour(ESRuntimeScreenSetup* source, ESRuntimeScreenSetup* target)
{
    connect(source, &ESRuntimeScreenSetup::EchoColourChanged, this, [target](int value) {
        if (target->getEchoColour() == value)
            return;
        target->setEchoColour(value);
        target->saveToFile();
    });
}
