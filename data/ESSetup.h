/*
 * Declares the root object that owns the junction-box setup tree and offers its branches both as
 * constant Qt properties and through typed getters. The branches are made once in the constructor
 * and stay the same objects, while the values inside them change. The public start-up methods
 * share one map of recorded defaults: one fills it before loading and another writes it back.
 */
#ifndef ESSETUP_H
#define ESSETUP_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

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
#include "data/SetupSerializableClass.h"


// Root of the junction-box setup. Building it runs the start-up pass: every value valid, metadata
// defaults and class hooks, the version-dependent defaults recorded, the "JB_" files read, the recorded
// defaults put back after a software update, and the transient commands and counters reset.
class ESSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(ESAlertSetup* AlertSetup READ getAlertSetup CONSTANT)
    Q_PROPERTY(ESAUXSetup* AUXSetup READ getAUXSetup CONSTANT)
    Q_PROPERTY(ESDiagnosticsSetup* DiagnosticsSetup READ getDiagnosticsSetup CONSTANT)
    Q_PROPERTY(ESSetupSetup* SetupSetup READ getSetupSetup CONSTANT)
    Q_PROPERTY(ESCommunicationsSetup* CommunicationsSetup READ getCommunicationsSetup CONSTANT)
    Q_PROPERTY(ESHistorySetup* HistorySetup READ getHistorySetup CONSTANT)
    Q_PROPERTY(ESKX70Setup* KX70Setup READ getKX70Setup CONSTANT)
    Q_PROPERTY(ESOtherSettings* OtherSettings READ getOtherSettings CONSTANT)
    Q_PROPERTY(ESTestScreenSetup* TestScreenSetup READ getTestScreenSetup CONSTANT)
    Q_PROPERTY(ESAutoFunctionsSetup* AutoFunctionsSetup READ getAutoFunctionsSetup CONSTANT)
    Q_PROPERTY(EchoScopeSetup* ScopeSetup READ getScopeSetup CONSTANT)
    Q_PROPERTY(NoiseSelfTestContainer* NoiseSelfTest READ getNoiseSelfTest CONSTANT)
    Q_PROPERTY(SnrCalibrationSetup* SnrCalibSetup READ getSnrCalibSetup CONSTANT)
    Q_PROPERTY(CommsLoggingSetup* CommunicationsLoggingSetup READ getCommunicationsLoggingSetup CONSTANT)

public:
    using StoredValues = QList<QPair<QByteArray, QVariant>>;

    // Does the whole start-up before returning, file reading included, so the caller gets a tree
    // that is ready to use.
    explicit ESSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // The child setups need no delete here, since they are destroyed with their QObject parent.
    ~ESSetup() override;

    // This and the getters below return pointers that remain owned by the root, so callers must
    // not delete them or keep them beyond its lifetime.
    ESAlertSetup* getAlertSetup() const { return alertSetup; }
    ESAUXSetup* getAUXSetup() const { return auxSetup; }
    ESDiagnosticsSetup* getDiagnosticsSetup() const { return diagnosticsSetup; }
    ESSetupSetup* getSetupSetup() const { return setupSetup; }
    ESCommunicationsSetup* getCommunicationsSetup() const { return communicationsSetup; }
    ESHistorySetup* getHistorySetup() const { return historySetup; }
    ESKX70Setup* getKX70Setup() const { return kx70Setup; }
    ESOtherSettings* getOtherSettings() const { return otherSettings; }
    ESTestScreenSetup* getTestScreenSetup() const { return testScreenSetup; }
    ESAutoFunctionsSetup* getAutoFunctionsSetup() const { return autoFunctionsSetup; }
    EchoScopeSetup* getScopeSetup() const { return scopeSetup; }
    NoiseSelfTestContainer* getNoiseSelfTest() const { return noiseSelfTest; }
    SnrCalibrationSetup* getSnrCalibSetup() const { return snrCalibSetup; }
    CommsLoggingSetup* getCommunicationsLoggingSetup() const { return communicationsLoggingSetup; }

    void setClassDefaults() override;

    // Records the present values of the named properties for one node, so it has to be called
    // while they still hold their defaults.
    void storePropertyValues(QObject* node, const QList<QByteArray>& names);
    // Empties the map before filling it. A call after loading would record the loaded values as if
    // they were defaults.
    void storeVersionDependentDefaults();
    // Gives a useful answer only between loading and resetTransientValues(), which makes the two
    // versions equal.
    bool isSoftwareVersionChanged() const;
    // Overwrites the recorded properties alone; other loaded values stay. With an empty map it
    // does nothing.
    void restoreStoredPropertyValues();
    // Writes its table over whatever the files held, so a command saved as active does not run
    // again at the next start.
    void resetTransientValues();

    // Returns a reference to the live map, which a later storeVersionDependentDefaults() clears
    // and refills.
    const QMap<QObject*, StoredValues>& getStoredPropertyValues() const { return storedPropertyValues; }

private:
    // These pointers have no initial value and are set in the constructor body, so they must not
    // be used before that point.
    ESAlertSetup* alertSetup;
    ESAUXSetup* auxSetup;
    ESDiagnosticsSetup* diagnosticsSetup;
    ESSetupSetup* setupSetup;
    ESCommunicationsSetup* communicationsSetup;
    ESHistorySetup* historySetup;
    ESKX70Setup* kx70Setup;
    ESOtherSettings* otherSettings;
    ESTestScreenSetup* testScreenSetup;
    ESAutoFunctionsSetup* autoFunctionsSetup;
    EchoScopeSetup* scopeSetup;
    NoiseSelfTestContainer* noiseSelfTest;
    SnrCalibrationSetup* snrCalibSetup;
    CommsLoggingSetup* communicationsLoggingSetup;

    // The keys are plain pointers to nodes inside this tree. They stay valid because those nodes
    // live as long as the root.
    QMap<QObject*, StoredValues> storedPropertyValues;
};

#endif // ESSETUP_H
