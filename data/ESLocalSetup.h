#ifndef ESLOCALSETUP_H
#define ESLOCALSETUP_H

#include "data/DU_R210_Setup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/LocalSerializableClass.h"
#include "data/RemoteDimmingSetup.h"

// Root of the settings that belong to this display unit alone ("CU_" files): the four runtime pages,
// the display setup, other display-side choices, the dimming presets and the remote dimming state.
// Built once; the constructor fills the tree with its defaults and reads the settings files.
class ESLocalSetup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(ESRuntimeScreenSetup* RuntimeScreenSetupA READ getRuntimeScreenSetupA CONSTANT)
    Q_PROPERTY(ESRuntimeScreenSetup* RuntimeScreenSetupB READ getRuntimeScreenSetupB CONSTANT)
    Q_PROPERTY(ESRuntimeScreenSetup* RuntimeScreenSetupC READ getRuntimeScreenSetupC CONSTANT)
    Q_PROPERTY(ESRuntimeScreenSetup* RuntimeScreenSetupD READ getRuntimeScreenSetupD CONSTANT)
    Q_PROPERTY(DU_R210_Setup* DisplaySetup READ getDisplaySetup CONSTANT)
    Q_PROPERTY(ESOtherLocalSettings* OtherLocalSettings READ getOtherLocalSettings CONSTANT)
    Q_PROPERTY(LocalDimmingSetupContainer* DimmingSetupContainer READ getDimmingSetupContainer CONSTANT)
    Q_PROPERTY(RemoteDimmingSetup* DimmingSetup READ getDimmingSetup CONSTANT)

public:
    explicit ESLocalSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    ESRuntimeScreenSetup* getRuntimeScreenSetupA() const { return pageA; }
    ESRuntimeScreenSetup* getRuntimeScreenSetupB() const { return pageB; }
    ESRuntimeScreenSetup* getRuntimeScreenSetupC() const { return pageC; }
    ESRuntimeScreenSetup* getRuntimeScreenSetupD() const { return pageD; }
    DU_R210_Setup* getDisplaySetup() const { return displaySetup; }
    ESOtherLocalSettings* getOtherLocalSettings() const { return otherLocalSettings; }
    LocalDimmingSetupContainer* getDimmingSetupContainer() const { return dimmingSetupContainer; }
    RemoteDimmingSetup* getDimmingSetup() const { return dimmingSetup; }

    // "A" to "D" (exactly); null for any other text.
    ESRuntimeScreenSetup* getRuntimeScreenSetup(const QString& page) const;

    void setClassDefaults() override;

private:
    void coupleEchoColour(ESRuntimeScreenSetup* source, ESRuntimeScreenSetup* target);

    ESRuntimeScreenSetup* pageA;
    ESRuntimeScreenSetup* pageB;
    ESRuntimeScreenSetup* pageC;
    ESRuntimeScreenSetup* pageD;
    DU_R210_Setup* displaySetup;
    ESOtherLocalSettings* otherLocalSettings;
    LocalDimmingSetupContainer* dimmingSetupContainer;
    RemoteDimmingSetup* dimmingSetup;
};

#endif // ESLOCALSETUP_H
