#ifndef ESDATACLASS_H
#define ESDATACLASS_H

#include <QMap>
#include <QStringList>

#include "data/AbstractDataClass.h"

class ESSetup;
class ESRuntime;
class ESLocalSetup;
class ESBottomBars;
class ES_Alerts;
class MarkClass;
class ESCommunicationInformation;
class MultipleES_TransducersBuffer;
class EchogramColorPalettes;

// Root of the whole data tree of the echosounder display, built on the first instance() call: the
// junction-box setup (its "JB_" files read first), the runtime values (all invalid until received), the
// display's local settings ("CU_" files), the bottom-bar lists, the echo-data hub, the colour palettes, the
// alert table, the mark object and the communication information. It also owns the factory resets, with
// the settings each reset keeps.
class ESDataClass : public AbstractDataClass
{
    Q_OBJECT
public:
    // Per object, the properties a reset keeps; an empty list keeps the whole object.
    using ExclusionMap = QMap<SerializableClass*, QStringList>;

    static ESDataClass* instance();
    ~ESDataClass() override;

    void createDataObjects() override;
    SerializableClass* setupData() override;
    SerializableClass* runtimeData() override;
    SerializableClass* localSetupData() override;

    ESSetup* getSetup() const { return setup; }
    ESRuntime* getRuntime() const { return runtime; }
    ESLocalSetup* getLocalSetup() const { return localSetup; }
    ESBottomBars* getBottomBars() const { return bottomBars; }
    MultipleES_TransducersBuffer* getTransducersBuffer() const { return transducersBuffer; }
    MarkClass* getMarkObject() const { return markObject; }
    EchogramColorPalettes* getColorPalettes() const { return colorPalettes; }
    ExclusionMap getJbRestoreExclusionsExceptIO() const { return jbRestoreExclusionsExceptIO; }

    void restoreLocalSetupDefaults();
    void restoreLocalSetupDefaultsExceptIO();
    void restoreJbSetupDefaults();
    void restoreJbSetupDefaultsExceptIO();

    // Forgets the received timestamps of the junction-box setup and of the communication information.
    void initReceivedTimestampHashes();

private:
    ESDataClass();
    void registerDataTypes();
    void buildRestoreExclusions();
    void restoreLocal(const ExclusionMap& exclusions);
    void restoreJb(const ExclusionMap& exclusions);

    ESSetup* setup = nullptr;
    ESRuntime* runtime = nullptr;
    ESLocalSetup* localSetup = nullptr;
    MultipleES_TransducersBuffer* transducersBuffer = nullptr;

public:
    ES_Alerts* alerts = nullptr;

private:
    ESBottomBars* bottomBars = nullptr;
    MarkClass* markObject = nullptr;
    EchogramColorPalettes* colorPalettes = nullptr;
    ExclusionMap localRestoreExclusions;
    ExclusionMap jbRestoreExclusions;
    ExclusionMap localRestoreExclusionsExceptIO;
    ExclusionMap jbRestoreExclusionsExceptIO;

public:
    ESCommunicationInformation* communicationInformation = nullptr;
};

#endif // ESDATACLASS_H
