/*
 * Builds the data tree once, on first use, and carries out the factory resets on it. Construction
 * registers the pointer types, creates the objects in a fixed order and finally looks up the
 * objects whose settings a reset has to spare. The four public restore methods differ just in the
 * exclusion map they pass on: restoreLocal() resets and saves the display's settings, while
 * restoreJb() also sends the reset tree out. The maps hold raw pointers into the two setup trees,
 * so they are valid only as long as those trees live.
 */
#include "data/ESDataClass.h"

#include "core/SystemInformation.h"
#include "data/CommsErrorLoggingSetup.h"
#include "data/CommsLoggingCommonSetup.h"
#include "data/CommsLoggingSetup.h"
#include "data/CommsPortLoggingSetup.h"
#include "data/ESAUXSetup.h"
#include "data/ESAlertSetup.h"
#include "data/ESAutoFunctionsSetup.h"
#include "data/ESBottomBars.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESOtherSettings.h"
#include "data/ESRuntime.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerAutoFunctionsSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/ES_Alerts.h"
#include "data/EchoScopeSetup.h"
#include "data/GainAutoFunctionSetup.h"
#include "data/LocalDimmingSetup.h"
#include "data/LocalDimmingSetupContainer.h"
#include "data/MarkClass.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/NoiseSelfTestResults.h"
#include "data/RemoteDimmingSetup.h"
#include "data/SerializableAlertInfo.h"
#include "data/SnrCalibrationSetup.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/MultipleES_TransducersBuffer.h"

namespace {

// Looks through all levels below root, not just its direct children, and gives the first object of
// that name, or null if there is none. The names used below therefore have to match the object
// names in the tree exactly; a misspelt one would put a null key into the map and leave the
// intended object unprotected.
SerializableClass* node(QObject* root, const char* name)
{
    return root->findChild<SerializableClass*>(QLatin1String(name));
}

} // namespace

ESDataClass* ESDataClass::instance()
{
    static ESDataClass* root = nullptr;
    // The pointer is assigned after the constructor has returned. Code that runs while the tree is
    // being built must not call instance(), since it would still find null here and start a second
    // tree.
    if (!root)
        root = new ESDataClass;
    return root;
}

ESDataClass::ESDataClass()
    : AbstractDataClass(nullptr)
{
    // Registration comes first because the setup roots read their files while they are being
    // built, and by then the pointer types should be known to the meta type system.
    registerDataTypes();
    createDataObjects();
}

// Deletes the objects that were created without a parent. The alerts and the communication
// information have this object as their parent, so QObject deletes them after this body has run;
// deleting them here as well is not needed.
ESDataClass::~ESDataClass()
{
    delete setup;
    delete runtime;
    delete localSetup;
    delete bottomBars;
    delete markObject;
    delete transducersBuffer;
    delete colorPalettes;
}

// Pointer types only: properties holding data objects travel in QVariants as pointers, and a data object
// copied by value would have no name of its own and is refused.
void ESDataClass::registerDataTypes()
{
    qRegisterMetaType<ESAlertSetup*>("ESAlertSetup*");
    qRegisterMetaType<ESAUXSetup*>("ESAUXSetup*");
    qRegisterMetaType<ESCommunicationsSetup*>("ESCommunicationsSetup*");
    qRegisterMetaType<ESHistorySetup*>("ESHistorySetup*");
    qRegisterMetaType<ESDiagnosticsSetup*>("ESDiagnosticsSetup*");
    qRegisterMetaType<ESKX70Setup*>("ESKX70Setup*");
    // Qt normalises the name when it registers it, so the space has no effect and the type is
    // known as "ESSetup*".
    qRegisterMetaType<ESSetup*>("ESSetup *");
    qRegisterMetaType<ESSetupSetup*>("ESSetupSetup*");
    qRegisterMetaType<ESOtherSettings*>("ESOtherSettings*");
    qRegisterMetaType<ESRuntime*>("ESRuntime*");
    qRegisterMetaType<ESTransducerSelectSetup*>("ESTransducerSelectSetup*");
    qRegisterMetaType<ESAutoFunctionsSetup*>("ESAutoFunctionsSetup*");
    qRegisterMetaType<ESTransducerAutoFunctionsSetup*>("ESTransducerAutoFunctionsSetup*");
    qRegisterMetaType<GainAutoFunctionSetup*>("GainAutoFunctionSetup*");
    qRegisterMetaType<EchoScopeSetup*>("EchoScopeSetup*");
    qRegisterMetaType<SnrCalibrationSetup*>("SnrCalibrationSetup*");
    qRegisterMetaType<NoiseSelfTestResults*>("NoiseSelfTestResults*");
    qRegisterMetaType<NoiseSelfTestContainer*>("NoiseSelfTestContainer*");
    // Only these registrations depend on the kind of unit; createDataObjects() builds the local
    // setup in either case.
    if (SystemInformation::instance()->isSoftwareCU) {
        qRegisterMetaType<ESLocalSetup*>("ESLocalSetup*");
        qRegisterMetaType<ESRuntimeScreenSetup*>("ESRuntimeScreenSetup*");
        qRegisterMetaType<ESOtherLocalSettings*>("ESOtherLocalSettings*");
        qRegisterMetaType<LocalDimmingSetup*>("LocalDimmingSetup*");
        qRegisterMetaType<LocalDimmingSetupContainer*>("LocalDimmingSetupContainer*");
    }
    qRegisterMetaType<RemoteDimmingSetup*>("RemoteDimmingSetup*");
    qRegisterMetaType<SerializableAlertInfo*>("SerializableAlertInfo*");
    qRegisterMetaType<ES_Alerts*>("ES_Alerts*");
    qRegisterMetaType<MarkClass*>("MarkClass*");
    qRegisterMetaType<ESCommunicationInformation*>("ESCommunicationInformation*");
    qRegisterMetaType<CommsLoggingSetup*>("CommsLoggingSetup*");
    qRegisterMetaType<CommsPortLoggingSetup*>("CommsPortLoggingSetup*");
    qRegisterMetaType<CommsErrorLoggingSetup*>("CommsErrorLoggingSetup*");
    qRegisterMetaType<CommsLoggingCommonSetup*>("CommsLoggingCommonSetup*");
}

// Each object is stored before the next is built; the setup roots read their files as they are built,
// so the junction-box files are read before the display's.
void ESDataClass::createDataObjects()
{
    setup = new ESSetup(nullptr, QStringLiteral("ESSetup"));
    runtime = new ESRuntime(nullptr, QStringLiteral("ESRuntime"));
    // Done before the local setup is built, so the runtime values already carry their starting
    // validity while the later objects are constructed.
    runtime->initPropertyValidity(false);
    runtime->initPropertyReceivedValidity(true);
    localSetup = new ESLocalSetup(nullptr, QStringLiteral("ESLocalSetup"));
    bottomBars = new ESBottomBars(nullptr, QStringLiteral("ESBottomBars"));
    transducersBuffer = new MultipleES_TransducersBuffer(nullptr);
    colorPalettes = new EchogramColorPalettes();
    // Parented to this object, unlike its neighbours, and therefore absent from the destructor.
    alerts = new ES_Alerts(this, QStringLiteral("ESAlerts"));
    markObject = new MarkClass(nullptr, QStringLiteral("MarkObject"));
    communicationInformation = new ESCommunicationInformation(this, QStringLiteral("ComminicationInformation"));
    // Has to come after both setup trees exist, because the lookups search their children.
    buildRestoreExclusions();
}

// Fills four maps, two per setup tree. Each plain map lists what a full reset spares; its ExceptIO
// partner starts as a copy and spares some identity and network settings in addition.
void ESDataClass::buildRestoreExclusions()
{
    const QStringList kx70Kept = {"SoftwareVersion", "KX70SerialNumber", "IP", "MacAddress"};
    jbRestoreExclusions.insert(node(setup, "TransducerSetup2"), {"ApprovedPrimary"});
    // The empty list spares the whole object, so the measured noise results of both channels and
    // both frequencies survive a reset.
    for (const char* results : {"NoiseTestResultsCh1FreqLow", "NoiseTestResultsCh2FreqLow", "NoiseTestResultsCh1FreqHigh",
                                "NoiseTestResultsCh2FreqHigh"})
        jbRestoreExclusions.insert(node(setup, results), {});
    jbRestoreExclusions.insert(node(setup, "SnrCalibSetup"),
                               {"Ch1LowSavedRes", "Ch1HighSavedRes", "Ch2LowSavedRes", "Ch2HighSavedRes"});
    jbRestoreExclusions.insert(node(setup, "KX70Setup"), kx70Kept);
    jbRestoreExclusions.insert(node(setup, "OptionsSetup"),
                               {"TransceiverSerialNumber", "TranscieverHardwareVersion", "TranscieverFirmwareVersion",
                                "TranscieverCommunicationProtocolVersion"});
    jbRestoreExclusions.insert(node(setup, "OtherSettings"), {});
    // The copy must be taken after the last insert above, or the ExceptIO reset would lose the
    // entries added later.
    jbRestoreExclusionsExceptIO = jbRestoreExclusions;
    // Inserting under an existing key replaces its list, which is why the four basic names are
    // repeated: KX70Setup then keeps seven properties, not just the three new ones.
    jbRestoreExclusionsExceptIO.insert(node(setup, "KX70Setup"), kx70Kept + QStringList{"LocalSFI", "SystemName", "Group"});

    const QStringList displayKept = {"SoftwareVersion", "DisplaySerialNumber", "IP", "MacAddress"};
    localRestoreExclusions.insert(node(localSetup, "DisplaySetup"), displayKept);
    localRestoreExclusions.insert(node(localSetup, "OtherLocalSettings"),
                                  {"NmeaPort1Status", "NmeaPort2Status", "NmeaPort3Status"});
    localRestoreExclusionsExceptIO = localRestoreExclusions;
    // Replaces the copied DisplaySetup entry in the same way, going from four kept properties to
    // eight; the OtherLocalSettings entry stays as copied.
    localRestoreExclusionsExceptIO.insert(node(localSetup, "DisplaySetup"),
                                          displayKept + QStringList{"LocalSFI", "PairedSFI", "SystemName", "Group"});
}

SerializableClass* ESDataClass::setupData()
{
    return setup;
}

SerializableClass* ESDataClass::runtimeData()
{
    return runtime;
}

SerializableClass* ESDataClass::localSetupData()
{
    return localSetup;
}

void ESDataClass::restoreLocalSetupDefaults()
{
    restoreLocal(localRestoreExclusions);
}

void ESDataClass::restoreLocalSetupDefaultsExceptIO()
{
    restoreLocal(localRestoreExclusionsExceptIO);
}

void ESDataClass::restoreJbSetupDefaults()
{
    restoreJb(jbRestoreExclusions);
}

void ESDataClass::restoreJbSetupDefaultsExceptIO()
{
    restoreJb(jbRestoreExclusionsExceptIO);
}

// The defaults are set in memory first and then written, so the files hold the reset values
// together with the spared ones.
void ESDataClass::restoreLocal(const ExclusionMap& exclusions)
{
    localSetup->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(exclusions);
    localSetup->saveAllToFiles();
}

// The reset tree goes to every known unit before its files are written.
void ESDataClass::restoreJb(const ExclusionMap& exclusions)
{
    setup->setDefaultValuesFromClassInfo_RecursivelyForAllChildren(exclusions);
    setup->serializeForSending(QStringList());
    setup->saveAllToFiles();
}

void ESDataClass::initReceivedTimestampHashes()
{
    // The communication information is not part of the setup tree, so it needs a call of its own.
    setup->initReceivedTimestampHash();
    communicationInformation->initReceivedTimestampHash();
}
