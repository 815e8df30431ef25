/*
 * Builds the tree of setup objects and brings it to its starting state inside the constructor.
 * Defaults are applied first, a few of them are recorded, and then the files are loaded over them.
 * If the loaded software version differs from the running one, the recorded defaults replace the
 * loaded values. Last, a fixed table of commands, counters and states is written by node and
 * property name. Each step builds on the one before, so their order matters.
 */
#include "data/ESSetup.h"

#include <QDebug>

#include "data/CommsLoggingSetup.h"
#include "data/ESAUXSetup.h"
#include "data/ESAlertSetup.h"
#include "data/ESAutoFunctionsSetup.h"
#include "data/ESCommunicationsSetup.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/EchoScopeSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/SnrCalibrationSetup.h"
#include "data/UnitSoftwareVersions.h"

namespace {

// One table row: the object name of a node below the root, a property of that node and the value
// to write.
struct TransientValue {
    const char* node;
    const char* property;
    QVariant value;
};

// Commands, counters and states that every start begins from, written in this order.
const QList<TransientValue>& transientValues()
{
    // The list is built once, on the first call, and reused after that.
    // BottomDetectionMaxStartingIndexAtLowRange is also among the recorded defaults, but this
    // table is written later, so it ends at 2000 whether or not a restore took place.
    static const QList<TransientValue> values = {
        {"KX70Setup", "SoftwareVersion", junctionBoxSoftwareVersion()},
        {"OtherSettings", "DateTimeReceivedCounter", 0},
        {"OtherSettings", "TimeReceived", 0},
        {"OptionsSetup", "SetupSave", QStringLiteral("_")},
        {"OptionsSetup", "SetupRestore", QStringLiteral("_")},
        {"OptionsSetup", "AvailableSetupsList", QStringLiteral("_")},
        {"OptionsSetup", "RequestAvailableSetupsList", 0},
        {"DiagnosticsSetup", "SimulateDepth", 0},
        {"DiagnosticsSetup", "NoiseSelfTest", 0},
        {"DiagnosticsSetup", "BottomDetectionMaxStartingIndexAtLowRange", 2000},
        {"DiagnosticsSetup", "TestAlarm", 0},
        {"OtherSettings", "HDX100WindowsConnectedCounter", 0},
        {"OtherSettings", "AutoTvgDialog", 0},
        {"HistorySetup", "NewFileReadyCounterCh1", 0},
        {"HistorySetup", "NewFileReadyCounterCh2", 0},
        {"OptionsSetup", "RequestDefaultAutoSensorSettings", 0},
        {"OptionsSetup", "AutoFunctions", 0},
        {"OptionsSetup", "PulseWidthAutoFunction", 0},
        {"SnrCalibSetup", "ManDepthCh1", 0.0},
        {"SnrCalibSetup", "ManDepthCh2", 0.0},
        {"SnrCalibSetup", "Status", 0},
        {"TransducerSetup1", "Range", 1},
        {"TransducerSetup2", "Range", 1},
        {"OptionsSetup", "PowerAt100Percent", 40000},
        {"TestScreenSetup", "SensorMute", 1},
        {"TestScreenSetup", "PingingUsingWaitState", 1},
        {"TestScreenSetup", "UseSensorMutedAlert", 0},
    };
    return values;
}

} // namespace

ESSetup::ESSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
    // The children have to exist before the start-up steps below, which reach them through these
    // pointers or by object name. Passing this as parent puts them in the tree that findChild()
    // searches.
    alertSetup = new ESAlertSetup(this, QStringLiteral("AlertSetup"));
    auxSetup = new ESAUXSetup(this, QStringLiteral("AUXSetup"));
    diagnosticsSetup = new ESDiagnosticsSetup(this, QStringLiteral("DiagnosticsSetup"));
    setupSetup = new ESSetupSetup(this, QStringLiteral("SetupSetup"));
    communicationsSetup = new ESCommunicationsSetup(this, QStringLiteral("CommunicationsSetup"));
    historySetup = new ESHistorySetup(this, QStringLiteral("HistorySetup"));
    kx70Setup = new ESKX70Setup(this, QStringLiteral("KX70Setup"));
    otherSettings = new ESOtherSettings(this, QStringLiteral("OtherSettings"));
    testScreenSetup = new ESTestScreenSetup(this, QStringLiteral("TestScreenSetup"));
    autoFunctionsSetup = new ESAutoFunctionsSetup(this, QStringLiteral("AutoFunctionsSetup"));
    scopeSetup = new EchoScopeSetup(this, QStringLiteral("ScopeSetup"));
    noiseSelfTest = new NoiseSelfTestContainer(this, QStringLiteral("NoiseSelfTest"));
    snrCalibSetup = new SnrCalibrationSetup(this, QStringLiteral("SnrCalibSetup"));
    communicationsLoggingSetup = new CommsLoggingSetup(this, QStringLiteral("CommunicationsLoggingSetup"));

    initPropertyValidity(true);
    setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    // Has to stand between the defaults and the files: earlier the properties would not hold their
    // defaults yet, later they would hold loaded values.
    storeVersionDependentDefaults();
    // From here on the SoftwareVersion property can hold the version from the file, which the next
    // check compares.
    loadAllFromFiles({});
    if (isSoftwareVersionChanged())
        restoreStoredPropertyValues();
    // Has to follow the version check, because it writes the running version into SoftwareVersion
    // and the comparison would then find no difference.
    resetTransientValues();
}

ESSetup::~ESSetup() = default;

// The properties declared by the root are all pointers to child setups, so it has no value of its
// own to set.
void ESSetup::setClassDefaults() {}

void ESSetup::storePropertyValues(QObject* node, const QList<QByteArray>& names)
{
    // Reads the current values by name. The node must not be null, and recording the same node
    // again replaces its earlier entry.
    StoredValues values;
    for (const QByteArray& name : names)
        values.append(qMakePair(name, node->property(name.constData())));
    storedPropertyValues.insert(node, values);
}

void ESSetup::storeVersionDependentDefaults()
{
    storedPropertyValues.clear();
    // findChild() searches all levels below the root, so nodes nested deeper than the direct
    // children are found by name too.
    for (const char* transducer : {"TransducerSetup1", "TransducerSetup2"})
        storePropertyValues(findChild<QObject*>(transducer), {"TvgPercentage"});
    storePropertyValues(diagnosticsSetup,
                        {"BottomDetectionWindowWidth", "BottomDetectionLostBottomLimit",
                         "BottomDetectionMinNumberOfNonZeroWindows", "BottomDetectionMaxStartingIndexAtLowRange"});
    for (const char* frequency : {"Freq24kSetup", "Freq30k33k38kSetup", "Freq50kSetup", "Freq100kSetup", "Freq200k210kSetup"})
        storePropertyValues(findChild<QObject*>(frequency),
                            {"PowerAtLessThan20m", "PowerAt20m", "PowerAt50m", "PowerAtMoreThan50m"});
}

bool ESSetup::isSoftwareVersionChanged() const
{
    // Any difference in the text counts, so going back to an older version also restores the
    // defaults.
    return kx70Setup->property("SoftwareVersion").toString() != junctionBoxSoftwareVersion();
}

void ESSetup::restoreStoredPropertyValues()
{
    // The map is ordered by pointer value, so the order of the nodes is not fixed. Within a node
    // the values go back in the order they were recorded.
    for (auto node = storedPropertyValues.constBegin(); node != storedPropertyValues.constEnd(); ++node) {
        for (const auto& pair : node.value())
            node.key()->setProperty(pair.first.constData(), pair.second);
    }
}

void ESSetup::resetTransientValues()
{
    for (const TransientValue& transient : transientValues()) {
        QObject* node = findChild<QObject*>(QLatin1String(transient.node));
        // setProperty() also returns false for a name the class does not declare. A failed row is
        // logged and the loop goes on with the next one.
        if (!node || !node->setProperty(transient.property, transient.value))
            qDebug().noquote() << QStringLiteral("ESSetup::resetTransientValues - cannot write %1 of %2")
                                      .arg(QLatin1String(transient.property), QLatin1String(transient.node));
    }
}
