/*
 * Checks how default values written as key=value text in Q_CLASSINFO entries reach the Qt
 * properties of the same name, for one object and for a whole object tree. The flat fixtures start
 * their members at values no default produces, run setDefaultValuesFromClassInfo() and look at
 * what was written, kept or refused. The tree fixtures override setClassDefaults() to append their
 * object name to the shared list hooksRun, so a walk shows both the values it set and the order in
 * which it called the hooks. Because that list belongs to the file and not to an object, it has to
 * be cleared before a walk whose hooks are compared.
 */
#include <QtTest>

#include "NamedChild.h"
#include "data/SerializableClass.h"

namespace {
// Object names in the order their setClassDefaults hooks ran.
QStringList hooksRun;
using ErrorText = const char*;
}

// One property per metadata rule; the last property has no entry.
class DefaultsFixture : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int None MEMBER None)
    Q_PROPERTY(QString SetupSave MEMBER SetupSave)
    Q_PROPERTY(double HistoryRangeValue MEMBER HistoryRangeValue)
    Q_PROPERTY(double ScopeRangeY MEMBER ScopeRangeY)
    Q_PROPERTY(int AlarmShallowID MEMBER AlarmShallowID)
    Q_PROPERTY(int AlertType MEMBER AlertType)
    Q_PROPERTY(QString Odd MEMBER Odd)
    Q_PROPERTY(QString Label MEMBER Label)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(int Units MEMBER Units)
    Q_PROPERTY(QString Free MEMBER Free)
    Q_PROPERTY(int Untouched MEMBER Untouched)
    Q_CLASSINFO("None", "type=enum name=None enumList=_ isLocal=true")
    Q_CLASSINFO("SetupSave", "type=value name=SetupSave nameToDisplay=Setup_Save isNumeric=false defaultValue=_ validator=regex;[A-z0-9]{2,20}")
    Q_CLASSINFO("HistoryRangeValue", "type=valueFromEnum name=HistoryRangeValue unit=m measurement=depth changeable=true isLocal=true validator=float;0;6000 defaultValue=500")
    Q_CLASSINFO("ScopeRangeY", "type=value name=ScopeRangeY nameToDisplay=Scope showStatus=true measurement=other validator=float;0.01;10000 defaultValue=20.0 unit=mV")
    Q_CLASSINFO("AlarmShallowID", "type=value isNumeric=true nameToDisplay=Alarm_Shallow_ID showStatus=true name=AlarmShallowID validator=int;0;20000 defaultValue=230 isProtected=true")
    Q_CLASSINFO("AlertType", "type=enum name=AlertType nameToDisplay=Alert_Type enumList=CAT_A_ALR;CAT_A_ALF;CAT_B_ALR;CAT_B_ALF showStatus=true defaultValue=1 isProtected=true")
    Q_CLASSINFO("Odd", "type=value name=Odd defaultValue=a=b isNumeric=false")
    Q_CLASSINFO("Label", "type=value name=Label isNumeric=FALSE validator=regex;.*")
    Q_CLASSINFO("Count", "type=value name=Count validator=int;0;10")
    Q_CLASSINFO("Units", "TYPE=enumWithDifferentUnits name=Units enumListMeters=1;2")
    Q_CLASSINFO("Free", "name=Free showStatus=true")
public:
    explicit DefaultsFixture(QObject* parent = nullptr) : SerializableClass(parent, "DefaultsFixture") {}

    // Starts away from 0 and from the defaults, so that a written 0 can be told from a property
    // the pass did not touch.
    int None = -7;
    QString SetupSave = "old";
    double HistoryRangeValue = -7;
    double ScopeRangeY = -7;
    int AlarmShallowID = -7;
    int AlertType = -7;
    QString Odd = "old";
    QString Label = "old";
    int Count = -7;
    int Units = -7;
    QString Free = "old";
    int Untouched = -7;
};

// A default that an int property cannot take stops the pass there.
class BrokenDefaults : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int First MEMBER First)
    Q_PROPERTY(int Broken MEMBER Broken)
    Q_PROPERTY(int Last MEMBER Last)
    Q_CLASSINFO("First", "type=value name=First defaultValue=5")
    Q_CLASSINFO("Broken", "type=value name=Broken isNumeric=false")
    Q_CLASSINFO("Last", "type=value name=Last defaultValue=9")
public:
    explicit BrokenDefaults(QObject* parent = nullptr) : SerializableClass(parent, "BrokenDefaults") {}
    // Qt lists properties in the order of declaration, which is what puts one good property before
    // the failing one and one after it.
    int First = -7;
    int Broken = -7;
    int Last = -7;
};

// An entry with neither type nor default gives the empty text, as for Free above, but here the
// property is an int that cannot take it.
class EmptyIntDefault : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER Number)
    Q_CLASSINFO("Number", "name=Number")
public:
    explicit EmptyIntDefault(QObject* parent = nullptr) : SerializableClass(parent, "EmptyIntDefault") {}
    int Number = -7;
};

// Leaf of the test tree. Its one default is 5 and its hook only records the name, so a 5 comes
// from the metadata and -7 means the default was not applied.
class TreeLeaf : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Value MEMBER Value)
    Q_CLASSINFO("Value", "type=value name=Value defaultValue=5")
public:
    TreeLeaf(QObject* parent, const QString& name) : SerializableClass(parent, name) {}
    void setClassDefaults() override { hooksRun.append(objectName()); }
    int Value = -7;
};

class TreeNode : public SerializableClass
{
    Q_OBJECT
public:
    TreeNode(QObject* parent, const QString& name) : SerializableClass(parent, name) {}
    void setClassDefaults() override
    {
        hooksRun.append(objectName());
        // The root adjusts a child's metadata default after its whole subtree is done.
        if (objectName() == "Root") {
            // The metadata gives A the value 5; 99 remains only if this hook runs after A has been
            // done.
            if (auto* a = namedChild<TreeLeaf>(this, "A"))
                a->Value = 99;
        }
    }
};

class TestMetadataDefaults : public QObject
{
    Q_OBJECT
private slots:
    void defaultFromMetadata_data();
    void defaultFromMetadata();
    void excludedPropertiesKeepTheirValues();
    void unconvertibleDefaultThrows_data();
    void unconvertibleDefaultThrows();
    void treeWalk_data();
    void treeWalk();
    void leafWithEmptyEntryStillRunsItsHook();
};

void TestMetadataDefaults::defaultFromMetadata_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("enum without default") << "None" << QVariant(0);
    QTest::newRow("text default, underscore kept") << "SetupSave" << QVariant("_");
    QTest::newRow("valueFromEnum with default") << "HistoryRangeValue" << QVariant(500.0);
    QTest::newRow("real default") << "ScopeRangeY" << QVariant(20.0);
    QTest::newRow("numeric value with default") << "AlarmShallowID" << QVariant(230);
    QTest::newRow("option index default") << "AlertType" << QVariant(1);
    // The entry reads defaultValue=a=b; only the part between the first and the second equals sign
    // is used.
    QTest::newRow("default up to the second =") << "Odd" << QVariant("a");
    // The entry says isNumeric=FALSE, so the flag counts in capitals too, and a non-numeric value
    // without a default gets -/-.
    QTest::newRow("non-numeric value without default") << "Label" << QVariant("-/-");
    QTest::newRow("numeric value without default") << "Count" << QVariant(0);
    // The key is written TYPE in this entry, so keys are matched in any case.
    QTest::newRow("enum kind in any case") << "Units" << QVariant(0);
    QTest::newRow("no type, no default") << "Free" << QVariant(QString(""));
    QTest::newRow("property without entry") << "Untouched" << QVariant(-7);
}

void TestMetadataDefaults::defaultFromMetadata()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    DefaultsFixture fixture;
    fixture.setDefaultValuesFromClassInfo(QStringList());
    const QVariant value = fixture.property(property.toLatin1().constData());
    // The types are compared first because QVariant treats an int 20 and a real 20.0 as equal.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
}

void TestMetadataDefaults::excludedPropertiesKeepTheirValues()
{
    DefaultsFixture fixture;
    // The excluded names lie before properties that must still be set: ScopeRangeY follows
    // SetupSave, and Count follows both SetupSave and AlertType. An exclusion therefore skips one
    // property and does not end the pass.
    fixture.setDefaultValuesFromClassInfo({"SetupSave", "count", "AlertType"});
    QCOMPARE(fixture.SetupSave, QString("old"));
    QCOMPARE(fixture.AlertType, -7);
    QCOMPARE(fixture.Count, 0);  // names are compared case-sensitively
    QCOMPARE(fixture.None, 0);
    QCOMPARE(fixture.ScopeRangeY, 20.0);
}

void TestMetadataDefaults::unconvertibleDefaultThrows_data()
{
    QTest::addColumn<bool>("emptyDefault");
    QTest::newRow("-/- into an int") << false;
    QTest::newRow("empty text into an int") << true;
}

void TestMetadataDefaults::unconvertibleDefaultThrows()
{
    QFETCH(bool, emptyDefault);
    if (emptyDefault) {
        EmptyIntDefault fixture;
        QTest::ignoreMessage(QtDebugMsg, "Incorrect defaultValue for property Number");
        QVERIFY_EXCEPTION_THROWN(fixture.setDefaultValuesFromClassInfo(QStringList()), ErrorText);
        QCOMPARE(fixture.Number, -7);
        return;
    }
    BrokenDefaults fixture;
    QTest::ignoreMessage(QtDebugMsg, "Incorrect defaultValue for property Broken");
    try {
        fixture.setDefaultValuesFromClassInfo(QStringList());
        QFAIL("no exception thrown");
    } catch (const char* text) {
        QCOMPARE(QString(text), QString("Incorrect defaultValue for serializable class property"));
    }
    // First was set before the error and keeps 5: the pass does not undo earlier properties. Last,
    // which would have become 9, is not reached.
    QCOMPARE(fixture.First, 5);
    QCOMPARE(fixture.Broken, -7);
    QCOMPARE(fixture.Last, -7);
}

// Root has leaf A and node B; B has leaves B1 and B2.
void TestMetadataDefaults::treeWalk_data()
{
    QTest::addColumn<QStringList>("entries");  // "Name:" excludes the object, "Name:P,Q" lists properties
    QTest::addColumn<QStringList>("expectedValues");
    QTest::addColumn<QStringList>("expectedHooks");
    QTest::addColumn<QStringList>("expectedDebug");

    const QString wrong = "\n\nWRONG PARAMETERS GIVEN TO ***SerializableClass::setDefaultValuesFromClassInfo_RecursivelyForAllChildren***, Check implementation of this function!";
    // Hooks run from the leaves upward: children in the order they were created, then their
    // parent, with Root last.
    QTest::newRow("no exclusions") << QStringList{} << QStringList{"A=99", "B1=5", "B2=5"}
                                   << QStringList{"A", "B1", "B2", "B", "Root"} << QStringList{};
    // Excluding B takes B1, B2 and all three hooks out of the walk, while Root's own hook still
    // runs.
    QTest::newRow("inner object excluded with its subtree") << QStringList{"B:"} << QStringList{"A=99", "B1=-7", "B2=-7"}
                                                            << QStringList{"A", "Root"} << QStringList{};
    QTest::newRow("leaf excluded") << QStringList{"B1:"} << QStringList{"A=99", "B1=-7", "B2=5"}
                                   << QStringList{"A", "B2", "B", "Root"} << QStringList{};
    // Only the property is left out here; the hook of B2 runs, unlike that of the wholly excluded
    // B1 in the row before.
    QTest::newRow("leaf property excluded") << QStringList{"B2:Value"} << QStringList{"A=99", "B1=5", "B2=-7"}
                                            << QStringList{"A", "B1", "B2", "B", "Root"} << QStringList{};
    // A property list is not accepted for an object with children: the walk reports it in two
    // messages and goes on as if there were no entry.
    QTest::newRow("property list for an inner object") << QStringList{"B:Value"} << QStringList{"A=99", "B1=5", "B2=5"}
                                                       << QStringList{"A", "B1", "B2", "B", "Root"}
                                                       << QStringList{wrong, "\n\nSETUP NAME: B\n\nEXCLUDED PROPERTIES: Value"};
}

void TestMetadataDefaults::treeWalk()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, expectedValues);
    QFETCH(QStringList, expectedHooks);
    QFETCH(QStringList, expectedDebug);

    TreeNode root(nullptr, "Root");
    new TreeLeaf(&root, "A");
    auto* b = new TreeNode(&root, "B");
    new TreeLeaf(b, "B1");
    new TreeLeaf(b, "B2");

    QMap<SerializableClass*, QStringList> excluded;
    for (const QString& entry : entries) {
        // "B2:Value" splits into the name B2 and the list "Value". The lookup starts at Root, so
        // it has to reach grandchildren such as B2 too.
        auto* object = NAMED_CHILD(SerializableClass, &root, entry.section(':', 0, 0));
        const QString list = entry.section(':', 1);
        // split() on an empty text gives a list with one empty string, not an empty list. Without
        // this check "B:" would turn from an exclusion of the object into a property list.
        excluded.insert(object, list.isEmpty() ? QStringList() : list.split(','));
    }
    for (const QString& line : expectedDebug)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    hooksRun.clear();

    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren(excluded);
    QStringList values;
    for (const char* name : {"A", "B1", "B2"})
        values << QString(name) + "=" + QString::number(NAMED_CHILD(TreeLeaf, &root, name)->Value);
    QCOMPARE(values, expectedValues);
    QCOMPARE(hooksRun, expectedHooks);
}

void TestMetadataDefaults::leafWithEmptyEntryStillRunsItsHook()
{
    TreeLeaf leaf(nullptr, "Alone");
    hooksRun.clear();
    // The entry names the object where the walk starts. Its property keeps -7 but its hook runs,
    // whereas an excluded leaf reached through a parent, as in treeWalk(), loses its hook as well.
    leaf.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({{&leaf, QStringList()}});
    QCOMPARE(leaf.Value, -7);
    QCOMPARE(hooksRun, QStringList{"Alone"});
    leaf.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    QCOMPARE(leaf.Value, 5);
}

QTEST_GUILESS_MAIN(TestMetadataDefaults)
#include "tst_metadatadefaults.moc"
