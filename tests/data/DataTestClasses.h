/*
 * Builds small trees of settings objects whose values tests can read, write and watch through Qt
 * properties. Each value lives in a member made by TEST_VALUE, whose setter stores first and then
 * emits. Nodes create their children in their constructors, so a tree is complete once the root's
 * constructor returns. The Q_CLASSINFO strings are metadata and set nothing during construction:
 * values start from the member initializers and constructor bodies. Three of the setup classes can
 * write to one shared list, which then shows the order in which setClassDefaults() reached them.
 */
#ifndef DATATESTCLASSES_H
#define DATATESTCLASSES_H

// Small data classes shaped like the real settings, used by the data-model tests.

#include <QList>
#include <QStringList>

#include "data/AbstractDataClass.h"
#include "data/LocalSerializableClass.h"
#include "data/RuntimeSerializableClass.h"
#include "data/SetupSerializableClass.h"

// TEST_VALUE(int, Mode) yields getMode(), setMode(), and m_Mode starting at 0; the class itself
// must declare the signal ModeChanged. The setter does not compare, so writing 3 twice emits
// twice. The value is stored before the emit, so a slot that reads the property back gets the new
// value. The macro ends in a private section, hence the "public:" that follows its uses.
#define TEST_VALUE(Type, Name)                                                                                   \
public:                                                                                                          \
    Type get##Name() const { return m_##Name; }                                                                  \
    void set##Name(Type v)                                                                                       \
    {                                                                                                            \
        m_##Name = v;                                                                                            \
        emit Name##Changed(v);                                                                                   \
    }                                                                                                            \
                                                                                                                 \
private:                                                                                                         \
    Type m_##Name {};

// A leaf of the setup kind: SpeedOfSound=0,TvgAt100Percent=20.00,SetupSave=_
class TestOptions : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int SpeedOfSound READ getSpeedOfSound WRITE setSpeedOfSound NOTIFY SpeedOfSoundChanged)
    Q_PROPERTY(double TvgAt100Percent READ getTvgAt100Percent WRITE setTvgAt100Percent NOTIFY TvgAt100PercentChanged)
    Q_PROPERTY(QString SetupSave READ getSetupSave WRITE setSetupSave NOTIFY SetupSaveChanged)
    Q_CLASSINFO("SpeedOfSound", "type=value name=SpeedOfSound validator=int;1400;1600 defaultValue=1500")
    Q_CLASSINFO("TvgAt100Percent", "type=value name=TvgAt100Percent validator=int;1;50 defaultValue=20")
    Q_CLASSINFO("SetupSave", "type=value name=SetupSave isNumeric=false defaultValue=_ validator=regex;[A-z0-9]{2,20}")
    TEST_VALUE(int, SpeedOfSound)
    TEST_VALUE(double, TvgAt100Percent)
    TEST_VALUE(QString, SetupSave)
public:
    explicit TestOptions(QObject* parent, const QString& name = "OptionsSetup") : SetupSerializableClass(parent, name)
    {
        // Assigned directly and not through the setters, so construction emits no change signal.
        // SpeedOfSound is left at 0, which differs from its declared default of 1500: a freshly
        // built object can be told from one that has had its declared defaults applied.
        m_TvgAt100Percent = 20;
        m_SetupSave = "_";
    }
    // Counts the calls of setClassDefaults() on this object, whether or not a log is attached.
    int hookRuns = 0;
    // Borrowed, not owned: the list must outlive every hook call made while it is set. Null turns
    // logging off.
    QStringList* hookLog = nullptr;
    // Replaces the inherited hook without calling it, and changes no property, so whatever values
    // a test sees afterwards come from elsewhere.
    void setClassDefaults() override
    {
        ++hookRuns;
        if (hookLog)
            hookLog->append(objectName());
    }
signals:
    void SpeedOfSoundChanged(int);
    void TvgAt100PercentChanged(double);
    void SetupSaveChanged(QString);
};

// An inner node holding a leaf and a further value.
class TestSetupSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(TestOptions* OptionsSetup READ getOptionsSetup NOTIFY OptionsSetupChanged)
public:
    explicit TestSetupSetup(QObject* parent) : SetupSerializableClass(parent, "SetupSetup")
    {
        // The leaf is created after the base constructor has finished, so nothing the base does
        // while constructing can see it. Work on the whole subtree has to start after
        // construction.
        m_options = new TestOptions(this);
    }
    TestOptions* getOptionsSetup() const { return m_options; }
    // Set separately on each node; it is not passed on to the leaf. With one list given to the
    // root, this node and the leaf, a parents-first pass logs ESSetup, SetupSetup, OptionsSetup,
    // and a children-first pass ends with ESSetup.
    QStringList* hookLog = nullptr;
    void setClassDefaults() override
    {
        if (hookLog)
            hookLog->append(objectName());
    }
signals:
    void OptionsSetupChanged();

private:
    // Set once in the constructor and never replaced; the property has no WRITE, so it cannot be
    // exchanged through the property system either.
    TestOptions* m_options;
};

// A second leaf beside the inner node, with a list and a uint.
class TestUnit : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Mode READ getMode WRITE setMode NOTIFY ModeChanged)
    Q_PROPERTY(uint Serial READ getSerial WRITE setSerial NOTIFY SerialChanged)
    Q_PROPERTY(QString LocalSFI READ getLocalSFI WRITE setLocalSFI NOTIFY LocalSFIChanged)
    Q_PROPERTY(QList<int> Channels READ getChannels WRITE setChannels NOTIFY ChannelsChanged)
    Q_CLASSINFO("Mode", "type=enum name=Mode enumList=A;B;C")
    Q_CLASSINFO("Serial", "type=value name=Serial defaultValue=99999")
    Q_CLASSINFO("LocalSFI", "type=value name=LocalSFI isNumeric=false")
    TEST_VALUE(int, Mode)
    TEST_VALUE(uint, Serial)
    TEST_VALUE(QString, LocalSFI)
    TEST_VALUE(QList<int>, Channels)
public:
    // Sets nothing itself: Mode and Serial start at 0, LocalSFI and Channels empty. Serial
    // therefore differs from its declared default of 99999 until that is applied. The class has no
    // hook of its own and never adds itself to a hook log.
    explicit TestUnit(QObject* parent, const QString& name = "UnitSetup") : SetupSerializableClass(parent, name) {}
signals:
    void ModeChanged(int);
    void SerialChanged(uint);
    void LocalSFIChanged(QString);
    void ChannelsChanged(QList<int>);
};

// Three levels: ESSetup -> SetupSetup -> OptionsSetup, and ESSetup -> UnitSetup.
class TestSetupRoot : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(TestSetupSetup* SetupSetup READ getSetupSetup NOTIFY SetupSetupChanged)
    Q_PROPERTY(TestUnit* UnitSetup READ getUnitSetup NOTIFY UnitSetupChanged)
public:
    explicit TestSetupRoot(QObject* parent = nullptr, const QString& name = "ESSetup")
        : SetupSerializableClass(parent, name)
    {
        // SetupSetup is created before UnitSetup, the same order as the properties above. Keep the
        // two in step, since a test that compares order may depend on either.
        m_setupSetup = new TestSetupSetup(this);
        m_unit = new TestUnit(this);
    }
    TestSetupSetup* getSetupSetup() const { return m_setupSetup; }
    TestUnit* getUnitSetup() const { return m_unit; }
    QStringList* hookLog = nullptr;
    void setClassDefaults() override
    {
        if (hookLog)
            hookLog->append(objectName());
    }
signals:
    void SetupSetupChanged();
    void UnitSetupChanged();

private:
    TestSetupSetup* m_setupSetup;
    TestUnit* m_unit;
};

// A display setting of the local kind.
class TestLocal : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Brightness READ getBrightness WRITE setBrightness NOTIFY BrightnessChanged)
    Q_PROPERTY(QString Name READ getName WRITE setName NOTIFY NameChanged)
    TEST_VALUE(int, Brightness)
    TEST_VALUE(QString, Name)
public:
    explicit TestLocal(QObject* parent, const QString& name = "DisplaySetup") : LocalSerializableClass(parent, name) {}
signals:
    void BrightnessChanged(int);
    void NameChanged(QString);
};

// Two levels of the local kind: ESLocalSetup -> DisplaySetup.
class TestLocalRoot : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(TestLocal* DisplaySetup READ getDisplaySetup NOTIFY DisplaySetupChanged)
public:
    explicit TestLocalRoot(QObject* parent = nullptr) : LocalSerializableClass(parent, "ESLocalSetup")
    {
        m_display = new TestLocal(this);
    }
    TestLocal* getDisplaySetup() const { return m_display; }
signals:
    void DisplaySetupChanged();

private:
    TestLocal* m_display;
};

// Runtime values, top-level: Type_Runtime,Heading=..=T,DepthSurface=..=T,...
class TestRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Heading READ getHeading WRITE setHeading NOTIFY HeadingChanged)
    Q_PROPERTY(double DepthSurface READ getDepthSurface WRITE setDepthSurface NOTIFY DepthSurfaceChanged)
    Q_PROPERTY(double DepthKeel READ getDepthKeel WRITE setDepthKeel NOTIFY DepthKeelChanged)
    Q_PROPERTY(QString Status READ getStatus WRITE setStatus NOTIFY StatusChanged)
    TEST_VALUE(double, Heading)
    TEST_VALUE(double, DepthSurface)
    TEST_VALUE(double, DepthKeel)
    TEST_VALUE(QString, Status)
public:
    // The three doubles start at 0 and Status starts empty; no class info declares other defaults.
    explicit TestRuntime(QObject* parent = nullptr, const QString& name = "ESRuntime")
        : RuntimeSerializableClass(parent, name)
    {
    }
signals:
    void HeadingChanged(double);
    void DepthSurfaceChanged(double);
    void DepthKeelChanged(double);
    void StatusChanged(QString);
};

// A setup-kind object of its own record type, like the communication information.
class TestCommsInfo : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString CuPortsIn READ getCuPortsIn WRITE setCuPortsIn NOTIFY CuPortsInChanged)
    TEST_VALUE(QString, CuPortsIn)
public:
    explicit TestCommsInfo(QObject* parent = nullptr) : SetupSerializableClass(parent, "ComminicationInformation")
    {
        // Set in the body because an inherited member cannot be named in this constructor's
        // initializer list. It replaces whatever the base constructor left there, so the record
        // type holds from the end of construction on.
        typeName = "Type_SetupCommsInfo";
    }
signals:
    void CuPortsInChanged(QString);
};

// A property of a type the text cannot carry.
class TestUnsupported : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap Table READ getTable WRITE setTable NOTIFY TableChanged)
    TEST_VALUE(QVariantMap, Table)
public:
    explicit TestUnsupported(QObject* parent = nullptr) : SetupSerializableClass(parent, "Unsupported") {}
signals:
    void TableChanged(QVariantMap);
};

// A data root without data objects: only the road from the hub to the transport.
class TestDataRoot : public AbstractDataClass
{
    Q_OBJECT
public:
    // Creates nothing, which is why the three accessors below return null. Code run against this
    // root must accept null from each of them.
    void createDataObjects() override {}
    SerializableClass* setupData() override { return nullptr; }
    SerializableClass* runtimeData() override { return nullptr; }
    SerializableClass* localSetupData() override { return nullptr; }
};

#endif // DATATESTCLASSES_H
