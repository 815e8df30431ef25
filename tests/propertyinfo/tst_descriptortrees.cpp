/*
 * Builds small settings and runtime objects whose class-info strings describe their properties,
 * lets descriptor trees be constructed over them, and checks the resulting descriptor types,
 * lookups, texts, signals and construction errors. Records enter through a runtime object and come
 * out as text or signals of its tree's descriptors; settings travel the other way, from a
 * descriptor's index into the object's field. The main objects and trees are function-local
 * statics shared by the slots, so a value written by one slot is still there for the next. A slot
 * that needs a certain value therefore sets it first, and the one that deletes tree nodes builds
 * its own tree.
 */
#include <QtTest>

#include "DescriptorFixtures.h"
#include "data/RuntimeSerializableClass.h"
#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/RuntimePropertyWithAngleInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/ValueFromEnumPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

using namespace DescriptorFixtures;

// Settings objects of the test trees. Like the data model's, they and their trees live until the end of
// the run (descriptors are never deleted), so they are created once and kept.

// One descriptor of each plain kind; "StepValue" follows the option list "Step".
class KindsLeaf : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Plain MEMBER plain NOTIFY PlainChanged)
    Q_PROPERTY(int Capital MEMBER capital NOTIFY CapitalChanged)
    Q_PROPERTY(double StepValue MEMBER stepValue NOTIFY StepValueChanged)
    Q_PROPERTY(int Step MEMBER step NOTIFY StepChanged)
    Q_PROPERTY(double Amount MEMBER amount NOTIFY AmountChanged)
    Q_CLASSINFO("Plain", "type=ENUM name=Plain enumList=a;b")
    Q_CLASSINFO("Capital", "TYPE=enum name=Capital enumList=x;y")
    Q_CLASSINFO("StepValue", "type=valueFromEnum name=StepValue validator=float;0;100")
    Q_CLASSINFO("Step", "name=Step type=enum enumList=10;20")
    Q_CLASSINFO("Amount", "type=value name=Amount validator=float;0;100")
public:
    // Validity is set to true here at construction. TestRuntime has no such call, and its Course,
    // which no slot sends, is expected to read "-/-".
    KindsLeaf(QObject* parent, const QString& name) : SetupSerializableClass(parent, name) { initPropertyValidity(true); }
    int plain = 0;
    int capital = 0;
    double stepValue = 0.0;
    int step = 0;
    double amount = 0.0;
signals:
    void PlainChanged(int);
    void CapitalChanged(int);
    void StepValueChanged(double);
    void StepChanged(int);
    void AmountChanged(double);
};

// A settings object with a plain property and a child, both named "Twin" one level apart from the top's.
class MiddleSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Own MEMBER own NOTIFY OwnChanged)
    Q_PROPERTY(KindsLeaf* Twin READ getTwin CONSTANT)
    Q_CLASSINFO("Own", "type=enum name=Own enumList=on;off")
public:
    explicit MiddleSetup(QObject* parent) : SetupSerializableClass(parent, "Middle")
    {
        // The child has to exist before a tree is built over this object: Twin is declared
        // CONSTANT, so its pointer may not change once it has been read.
        twin = new KindsLeaf(this, "Twin");
        // Own is the one option property here; Twin is a pointer to a child object and gets no
        // validity of its own in this constructor.
        setPropertyValid("Own", true);
    }
    KindsLeaf* getTwin() const { return twin; }
    int own = 0;
signals:
    void OwnChanged(int);

private:
    KindsLeaf* twin;
};

// Puts two groups named "Twin" at different depths, one directly below the top and one below
// Middle. The lookup tests rely on this to tell the nearer group from the deeper one, so renaming
// either child would empty them of meaning.
class TopSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(MiddleSetup* Middle READ getMiddle CONSTANT)
    Q_PROPERTY(KindsLeaf* Twin READ getTwin CONSTANT)
public:
    TopSetup() : SetupSerializableClass(nullptr, "Top")
    {
        // Middle brings its own "Twin" with it, so after the next line the object tree holds three
        // children: Middle, Middle's Twin and the top's Twin.
        middle = new MiddleSetup(this);
        twin = new KindsLeaf(this, "Twin");
    }
    MiddleSetup* getMiddle() const { return middle; }
    KindsLeaf* getTwin() const { return twin; }

private:
    MiddleSetup* middle;
    KindsLeaf* twin;
};

// The options object of a test root.
class ScalesSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int ScalesDepth MEMBER scalesDepth NOTIFY ScalesDepthChanged)
    Q_CLASSINFO("ScalesDepth", "type=enum name=ScalesDepth enumList=m;ft;fm")
public:
    // The name matters: the scale is looked up as "ScalesDepth" in the group "OptionsSetup", and
    // the tree node takes its name from this object.
    ScalesSetup() : SetupSerializableClass(nullptr, "OptionsSetup") { initPropertyValidity(true); }
    int scalesDepth = 0;
signals:
    void ScalesDepthChanged(int);
};

// Settings objects with one faulty property each.
class FloatLeaf : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Level MEMBER level)
    Q_CLASSINFO("Level", "type=float name=Level")
public:
    // The object itself is built without trouble; it is the tree over it that is expected to
    // throw, because "float" is not a kind the setup tree creates.
    FloatLeaf() : SetupSerializableClass(nullptr, "FloatLeaf") {}
    double level = 0.0;
};

// Has an option list but no type key, so the failure comes from reading the kind and not from the
// list.
class UntypedLeaf : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Level MEMBER level)
    Q_CLASSINFO("Level", "name=Level enumList=a;b")
public:
    UntypedLeaf() : SetupSerializableClass(nullptr, "UntypedLeaf") {}
    int level = 0;
};

// By the naming used in KindsLeaf, where StepValue goes with Step, LevelValue would need an option
// list called Level. None is declared, so pairing must fail.
class UnpairedLeaf : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double LevelValue MEMBER levelValue NOTIFY LevelValueChanged)
    Q_CLASSINFO("LevelValue", "type=valueFromEnum name=LevelValue validator=float;0;100")
public:
    UnpairedLeaf() : SetupSerializableClass(nullptr, "UnpairedLeaf") {}
    double levelValue = 0.0;
signals:
    void LevelValueChanged(double);
};

// Runtime values of the kinds the runtime texts treat differently.
// Record: Type_Runtime,SingleProperty,TestRuntime,<Name>=<value>
class TestRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString ShipPosition MEMBER shipPosition NOTIFY ShipPositionChanged)
    Q_PROPERTY(double Heading MEMBER heading NOTIFY HeadingChanged)
    Q_PROPERTY(QString Label MEMBER label NOTIFY LabelChanged)
    Q_PROPERTY(double Capital MEMBER capital NOTIFY CapitalChanged)
    Q_PROPERTY(int Choice MEMBER choice NOTIFY ChoiceChanged)
    Q_PROPERTY(double Course MEMBER course NOTIFY CourseChanged)
    Q_PROPERTY(double Hidden MEMBER hidden NOTIFY HiddenChanged)
    Q_CLASSINFO("ShipPosition", "type=runtime name=ShipPosition")
    Q_CLASSINFO("Heading", "type=runtime name=Heading unit=° unitInTitle=true")
    Q_CLASSINFO("Label", "type=runtime name=Label")
    Q_CLASSINFO("Capital", "type=runtime name=Capital shownOnSideInfo=False")
    Q_CLASSINFO("Choice", "type=runtimeSetupInfoEnum name=Choice")
    Q_CLASSINFO("Course", "type=runtime name=Course angleProperty=Hidden")
    Q_CLASSINFO("Hidden", "type=runtime name=Hidden unit=V shownOnSideInfo=false")
public:
    // Capital and Hidden differ in the spelling of shownOnSideInfo: with "False" Capital is still
    // expected among the listed names, with "false" Hidden is not. Hidden also serves as Course's
    // angle property. Change either string and the expectations in runtimeTree() no longer hold.
    TestRuntime() : RuntimeSerializableClass(nullptr, "TestRuntime") {}
    QString shipPosition;
    double heading = 0.0;
    QString label;
    double capital = 0.0;
    int choice = 0;
    double course = 0.0;
    double hidden = 0.0;
signals:
    void ShipPositionChanged(QString);
    void HeadingChanged(double);
    void LabelChanged(QString);
    void CapitalChanged(double);
    void ChoiceChanged(int);
    void CourseChanged(double);
    void HiddenChanged(double);
};

// Carries a descriptor kind that the setup tree accepts, as KindsLeaf's Amount shows, but the
// runtime tree must refuse.
class ValueRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Level MEMBER level)
    Q_CLASSINFO("Level", "type=value name=Level validator=float;0;1")
public:
    ValueRuntime() : RuntimeSerializableClass(nullptr, "ValueRuntime") {}
    double level = 0.0;
};

// Its angleProperty names a property that the class does not declare, so the reference can't be
// resolved while the tree is built.
class LostAngleRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Level MEMBER level NOTIFY LevelChanged)
    Q_CLASSINFO("Level", "type=runtime name=Level angleProperty=Nowhere")
public:
    LostAngleRuntime() : RuntimeSerializableClass(nullptr, "LostAngleRuntime") {}
    double level = 0.0;
signals:
    void LevelChanged(double);
};

// Here the angleProperty key is present with nothing after the equals sign, which is expected to
// give a different error from an unknown name.
class EmptyAngleRuntime : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Level MEMBER level NOTIFY LevelChanged)
    Q_CLASSINFO("Level", "type=runtime name=Level angleProperty=")
public:
    EmptyAngleRuntime() : RuntimeSerializableClass(nullptr, "EmptyAngleRuntime") {}
    double level = 0.0;
signals:
    void LevelChanged(double);
};

// A runtime page's settings object, or one named otherwise.
class PageSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Choice MEMBER choice NOTIFY ChoiceChanged)
public:
    // The name is a parameter because the page descriptor judges its source by it: "Foo" is
    // refused where "RuntimeScreenSetupA" gets further. There is no class info for Choice, since
    // the test hands the metadata to the descriptor directly.
    explicit PageSetup(const QString& name) : SetupSerializableClass(nullptr, name) {}
    int choice = 0;
signals:
    void ChoiceChanged(int);
};

// A root over test trees: the setup tree only.
class TestRoot : public AbstractDataInfoClass
{
public:
    // The call has to stand in this body. While the base constructor runs, a virtual call can't
    // reach the override below, and the setup pointer that the override reads is not yet
    // initialised.
    explicit TestRoot(SerializableClass* setup) : AbstractDataInfoClass(nullptr), setup(setup) { createDataInfos(); }
    void createDataInfos() override { setupDataInfo = new SetupDataInfo(setup, nullptr); }

private:
    SerializableClass* setup;
};

// A depth descriptor that counts its refreshes and follows the scale through a given root.
class DepthFollower : public PlainPropertyInfo
{
public:
    // The unit "m" in the metadata is what getUnit() gives as long as no scale has been applied.
    DepthFollower() : PlainPropertyInfo("name=Depth unit=m", nullptr) {}
    void follow(AbstractDataInfoClass* root, int index) { followScaleUnit(root, "ScalesDepth", index); }
    // Replaces the base behaviour instead of extending it, so a refresh leaves nothing but a
    // higher count. The tests use the count to tell a changed unit from an unchanged one.
    void updateGUI() override { ++refreshes; }
    int refreshes = 0;
};

namespace {

// Created on the first call, which comes from inside a test slot and so after QTEST_MAIN has set
// up the application object. Later calls return the same pointer, so identity comparisons between
// slots and the tree hold.
TopSetup* top()
{
    static auto* object = new TopSetup;
    return object;
}

SetupDataInfo* topTree()
{
    static auto* tree = new SetupDataInfo(top(), nullptr);
    return tree;
}

TestRuntime* runtimeObject()
{
    static auto* object = new TestRuntime;
    return object;
}

// Works on the same object that receive() feeds, which is how a record given there shows up in
// this tree's descriptors.
RuntimeDataInfo* testRuntimeTree()
{
    static auto* tree = new RuntimeDataInfo(runtimeObject(), nullptr, nullptr, nullptr);
    return tree;
}

// Completes the record from its last field: "Hidden=3.5" is sent as
// "Type_Runtime,SingleProperty,TestRuntime,Hidden=3.5". A failed QVERIFY returns from this helper
// only, so the calling slot still goes on to its own comparison.
void receive(const QString& assignment)
{
    QVERIFY(runtimeObject()->deserializeSingleProperty("Type_Runtime,SingleProperty,TestRuntime," + assignment));
}

} // namespace

// QtTest runs the private slots in the order they are declared and calls a slot once per row when
// a slot of the same name ending in _data exists. Objects shared through the functions above are
// not reset in between.
class TestDescriptorTrees : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void valuePairedWithItsList();
    void lookups_data();
    void lookups();
    void lookupsFollowTheTree();
    void typedGetters();
    void refreshReachesLeavesOnly();
    void setupTreeFaults_data();
    void setupTreeFaults();

    void runtimeTree();
    void runtimeTreeFaults_data();
    void runtimeTreeFaults();
    void runtimeTexts_data();
    void runtimeTexts();
    void alternativeTextWhileInvalid();
    void angleForwarded();

    void pageChoiceFaults_data();
    void pageChoiceFaults();

    void unitWithoutScale();
    void unitFollowsScale();
};

// The rows vary the spelling of the metadata: the kind in capitals, the key in capitals, and the
// type placed after the name. All three must still lead to an option list descriptor.
void TestDescriptorTrees::kinds_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("kind");
    QTest::newRow("ENUM") << "Plain" << "EnumPropertyInfo";
    QTest::newRow("TYPE=enum") << "Capital" << "EnumPropertyInfo";
    QTest::newRow("valueFromEnum") << "StepValue" << "ValueFromEnumPropertyInfo";
    QTest::newRow("type not first") << "Step" << "EnumPropertyInfo";
    QTest::newRow("value") << "Amount" << "ValuePropertyInfo";
}

void TestDescriptorTrees::kinds()
{
    QFETCH(QString, property);
    QFETCH(QString, kind);
    PropertyInfo* info = topTree()->getPropertyInfo(property, "Twin");
    QVERIFY(info);
    // The name of the object's own class is compared, not what it can be cast to. StepValue also
    // answers as a ValuePropertyInfo, so a cast would not tell the two value kinds apart.
    QCOMPARE(QString(info->metaObject()->className()), kind);
    QCOMPARE(info->getName(), property);
}

// The list "10;20" at index 1 yields "20", and the paired descriptor must take that as 20.0. The
// field is checked too, since the value has to arrive in the settings object and not just in the
// descriptor.
void TestDescriptorTrees::valuePairedWithItsList()
{
    EnumPropertyInfo* step = topTree()->getEnumPropertyInfo("Step", "Twin");
    ValuePropertyInfo* value = topTree()->getValuePropertyInfo("StepValue", "Twin");
    step->setCurrentIndex(1);
    QCOMPARE(value->getValue().toDouble(), 20.0);
    QCOMPARE(top()->getTwin()->stepValue, 20.0);
}

void TestDescriptorTrees::lookups_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("group");
    // An empty source means that no descriptor may be found. Otherwise "Middle" stands for the
    // middle object, and any other text for the top's Twin.
    QTest::addColumn<QString>("source");
    QTest::newRow("own level") << "Own" << "Middle" << "Middle";
    QTest::newRow("nearer of two") << "Plain" << "Twin" << "Top/Twin";
    // Twin is a Q_PROPERTY of Middle, but it holds a child group; a property lookup must not
    // return groups.
    QTest::newRow("child held by the group") << "Twin" << "Middle" << "";
    QTest::newRow("child of the top") << "Middle" << "Top" << "";
    QTest::newRow("unknown group") << "Plain" << "Nowhere" << "";
    QTest::newRow("property of another group") << "Own" << "Twin" << "";
    // Every QObject has the property objectName by inheritance, and it must not turn up as a
    // descriptor.
    QTest::newRow("objectName") << "objectName" << "Middle" << "";
}

void TestDescriptorTrees::lookups()
{
    QFETCH(QString, property);
    QFETCH(QString, group);
    QFETCH(QString, source);
    PropertyInfo* info = topTree()->getPropertyInfo(property, group);
    QCOMPARE(info != nullptr, !source.isEmpty());
    // For rows without a source the null result has already been confirmed above, and there is
    // nothing to dereference.
    if (!info)
        return;
    // The cast gives the conditional a common type; MiddleSetup and KindsLeaf pointers don't
    // convert to each other. Comparing the source object is what shows which of the two Twins was
    // hit, as both have a Plain property.
    QObject* expected = source == "Middle" ? static_cast<QObject*>(top()->getMiddle()) : top()->getTwin();
    QCOMPARE(info->getSourceObject(), expected);
}

// A group once found is found again quickly, but never where the tree no longer holds it.
void TestDescriptorTrees::lookupsFollowTheTree()
{
    // A tree of its own, changed here only; kept like the others.
    static auto* kept = new TopSetup;
    static auto* tree = new SetupDataInfo(kept, nullptr);
    const TopSetup& object = *kept;
    // The search is limited to direct children so that this is certainly the top's Twin; the next
    // line reaches the other one by way of Middle.
    auto* nearGroup = tree->findChild<SetupDataInfo*>("Twin", Qt::FindDirectChildrenOnly);
    auto* deepGroup = tree->findChild<SetupDataInfo*>("Middle")->findChild<SetupDataInfo*>("Twin");
    QVERIFY(nearGroup && deepGroup);
    // Looked up twice before anything is changed, so that the later steps work on a group that has
    // already been found once.
    PropertyInfo* near = tree->getPropertyInfo("Plain", "Twin");
    QVERIFY(near);
    QCOMPARE(near->getSourceObject(), object.getTwin());
    QCOMPARE(tree->getPropertyInfo("Plain", "Twin"), near);

    // The nearer group gone, the one below the middle is the nearest.
    delete nearGroup;
    PropertyInfo* deep = tree->getPropertyInfo("Plain", "Twin");
    QVERIFY(deep);
    QCOMPARE(deep->getSourceObject(), object.getMiddle()->getTwin());

    // Renamed, it is no longer found by its old name, and found by its new one.
    deepGroup->setObjectName("Renamed");
    QVERIFY(!tree->getPropertyInfo("Plain", "Twin"));
    QCOMPARE(tree->getPropertyInfo("Plain", "Renamed"), deep);

    // A group of the name added nearer is found from then on.
    auto* added = new SetupDataInfo(object.getTwin(), tree);
    // Nothing here names the new node: it takes "Twin" from its settings object. The leaf is the
    // one whose first node was deleted above, so it now has a node again.
    QCOMPARE(added->objectName(), QString("Twin"));
    QCOMPARE(tree->getPropertyInfo("Plain", "Twin"), added->getPropertyInfo("Plain", "Twin"));
    QVERIFY(added->getPropertyInfo("Plain", "Twin") != near);
}

// A typed getter gives null both when nothing is found and when the descriptor is of another type.
// Amount exists, so its null as an option list comes from the type; StepValue passes as a value
// but not as an option list.
void TestDescriptorTrees::typedGetters()
{
    QVERIFY(!topTree()->getEnumPropertyInfo("Amount", "Twin"));
    QVERIFY(topTree()->getSetupPropertyInfo("Amount", "Twin"));
    QVERIFY(topTree()->getValuePropertyInfo("Amount", "Twin"));
    QVERIFY(!topTree()->getEnumPropertyInfo("StepValue", "Twin"));
    QVERIFY(topTree()->getValuePropertyInfo("StepValue", "Twin"));
    QVERIFY(!topTree()->getValuePropertyInfo("Plain", "Twin"));
    QVERIFY(topTree()->getEnumPropertyInfo("Plain", "Twin"));

    QVERIFY(topTree()->hasChildInfos());
    // The count covers all levels, depth first: Middle, Middle's Twin, then the top's Twin. The
    // parent of entry 1 tells which Twin comes first.
    QCOMPARE(topTree()->getChildInfos().size(), 3);
    QCOMPARE(topTree()->getChildInfos().at(0)->objectName(), QString("Middle"));
    QCOMPARE(topTree()->getChildInfos().at(1)->objectName(), QString("Twin"));
    QCOMPARE(topTree()->getChildInfos().at(1)->parent()->objectName(), QString("Middle"));
}

// Uses valueChanged as the sign of a refresh. Own belongs to Middle, which has a child group, and
// must stay silent, while the leaf groups at both depths must report.
void TestDescriptorTrees::refreshReachesLeavesOnly()
{
    PropertyInfo* own = topTree()->getPropertyInfo("Own", "Middle");
    auto* middle = qobject_cast<SerializableClassInfo*>(topTree()->getChildInfos().at(0));
    // Asked of Middle, the lookup gives the deeper Twin; asked of the top, as in the next line, it
    // gives the nearer one.
    PropertyInfo* deepPlain = middle->getPropertyInfo("Plain", "Twin");
    PropertyInfo* nearPlain = topTree()->getPropertyInfo("Plain", "Twin");
    QVERIFY(own && deepPlain && nearPlain && deepPlain != nearPlain);
    QSignalSpy ownRefreshes(own, &PropertyInfo::valueChanged);
    QSignalSpy deepRefreshes(deepPlain, &PropertyInfo::valueChanged);
    QSignalSpy nearRefreshes(nearPlain, &PropertyInfo::valueChanged);
    topTree()->updateAllGUIs();
    QCOMPARE(ownRefreshes.count(), 0);
    QVERIFY(deepRefreshes.count() >= 1);
    QVERIFY(nearRefreshes.count() >= 1);
    // Plain in the deeper Twin is never changed by these tests, so its index is still 0 and the
    // list "a;b" gives "a".
    QCOMPARE(deepRefreshes.first(), QList<QVariant>{"a"});
}

void TestDescriptorTrees::setupTreeFaults_data()
{
    // An index into the array of faulty objects in setupTreeFaults(); the rows and that array have
    // to keep the same order.
    QTest::addColumn<int>("leaf");
    QTest::addColumn<QString>("error");
    QTest::newRow("float") << 0 << "wrong type of property info SetupDataInfo::createSimpleProperty";
    QTest::newRow("no type") << 1 << "no type specified for property info (SerializableClassInfo::propertyInfoType())";
    QTest::newRow("no option list")
        << 2 << "wrong ValueFromEnum and Enum pair in SetupDataInfo::connectAppropriateEnumAndValuePropertyInfos()";
}

void TestDescriptorTrees::setupTreeFaults()
{
    QFETCH(int, leaf);
    QFETCH(QString, error);
    // Built once, when the first row runs, and kept for the others. Creating these objects must
    // not throw, as this line stands outside thrownText().
    static SerializableClass* const leaves[] = {new FloatLeaf, new UntypedLeaf, new UnpairedLeaf};
    // When a constructor throws inside a new expression, the language frees the memory, so no
    // pointer is kept or deleted.
    QCOMPARE(thrownText([&] { new SetupDataInfo(leaves[leaf], nullptr); }), error);
}

void TestDescriptorTrees::runtimeTree()
{
    // Names come in declaration order. Hidden is left out here, yet the next line still finds its
    // descriptor by name.
    QCOMPARE(testRuntimeTree()->getPropertyNames(),
             QStringList({"ShipPosition", "Heading", "Label", "Capital", "Choice", "Course"}));
    QVERIFY(testRuntimeTree()->getRuntimePropertyInfo("Hidden"));
    // Hidden is found even under a foreign group name, whereas Capital, an ordinary listed
    // property, is not.
    QVERIFY(testRuntimeTree()->getPropertyInfo("Hidden", "Elsewhere"));
    QVERIFY(!testRuntimeTree()->getPropertyInfo("Capital", "Elsewhere"));
    // Course is the last listed name, so the next one wraps round to ShipPosition; Hidden is
    // declared after Course but is passed over.
    QCOMPARE(testRuntimeTree()->getNextPropertyInfo("Course"), testRuntimeTree()->getRuntimePropertyInfo("ShipPosition"));
    QCOMPARE(testRuntimeTree()->getNextPropertyInfo("Heading"), testRuntimeTree()->getRuntimePropertyInfo("Label"));
    QVERIFY(qobject_cast<RuntimePropertyWithAngleInfo*>(testRuntimeTree()->getRuntimePropertyInfo("Course")));
    QVERIFY(!testRuntimeTree()->hasChildInfos());
}

void TestDescriptorTrees::runtimeTreeFaults_data()
{
    QTest::addColumn<int>("object");
    QTest::addColumn<QString>("error");
    QTest::newRow("value") << 0 << "wrong type of property info RuntimeDataInfo::createSimpleProperty()";
    QTest::newRow("angle not a runtime value") << 1 << "No such property in ES Runtime class: ";
    QTest::newRow("empty angle") << 2 << "Angle property not defined!";
}

void TestDescriptorTrees::runtimeTreeFaults()
{
    QFETCH(int, object);
    QFETCH(QString, error);
    static SerializableClass* const objects[] = {new ValueRuntime, new LostAngleRuntime, new EmptyAngleRuntime};
    QCOMPARE(thrownText([&] { new RuntimeDataInfo(objects[object], nullptr, nullptr, nullptr); }), error);
}

void TestDescriptorTrees::runtimeTexts_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    // A position packs degrees and minutes into one number: 5930.52 is 59 degrees and 30.52
    // minutes, shown with one decimal. A negative one loses its sign, and with three-digit degrees
    // the decimal goes too, so 30.6 minutes become 31.
    QTest::newRow("position") << "ShipPosition" << "5930.52" << "59°30.5'";
    QTest::newRow("position, negative") << "ShipPosition" << "-1805.0" << "18°5.0'";
    QTest::newRow("position, three-digit degrees") << "ShipPosition" << "12030.6" << "120°31'";
    QTest::newRow("position, not a number") << "ShipPosition" << "abc" << "-/-";
    // Padded to three digits before the point, and without the degree sign because unitInTitle
    // moves the unit elsewhere.
    QTest::newRow("heading, unit in the title") << "Heading" << "5.0" << "005.0";
    QTest::newRow("heading, long") << "Heading" << "123.4" << "123.4";
    // Value and unit are joined by a blank, which remains when there is no unit.
    QTest::newRow("text without unit") << "Label" << "x" << "x ";
    QTest::newRow("no value") << "Label" << "" << "-/-";
}

void TestDescriptorTrees::runtimeTexts()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(QString, text);
    receive(property + '=' + value);
    QCOMPARE(testRuntimeTree()->getRuntimePropertyInfo(property)->getText(), text);
}

void TestDescriptorTrees::alternativeTextWhileInvalid()
{
    RuntimePropertyInfo* label = testRuntimeTree()->getRuntimePropertyInfo("Label");
    // Brings Label into the state without a value, whatever the slots before have sent, because
    // the alternative text is to replace the placeholder.
    receive("Label=");
    label->setAlternativeText("busy");
    label->setUseAlternativeText(true);
    QCOMPARE(label->getText(), QString("busy"));
    // Besides checking the return to the placeholder, this leaves the shared descriptor without
    // its alternative text in use.
    label->setUseAlternativeText(false);
    QCOMPARE(label->getText(), QString("-/-"));
}

// Course has Hidden as its angle, so a record for Hidden must come out as a value signal of
// Course. Its own text stays at the placeholder, since no record for Course itself is ever sent.
void TestDescriptorTrees::angleForwarded()
{
    RuntimePropertyInfo* course = testRuntimeTree()->getRuntimePropertyInfo("Course");
    QSignalSpy values(course, &PropertyInfo::valueChanged);
    receive("Hidden=3.5");
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"3.5"}}));
    QCOMPARE(course->getText(), QString("-/-"));
}

void TestDescriptorTrees::pageChoiceFaults_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("error");
    // The first two rows share one error: the right list on a wrongly named source, and a rightly
    // named source without a list. The last two pass both of these checks and fail on which list
    // is named.
    QTest::newRow("not a page") << "Foo" << "name=Choice enumList=RuntimeInformation"
                                << "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor exception";
    QTest::newRow("no list") << "RuntimeScreenSetupA" << "name=Choice"
                             << "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor exception";
    QTest::newRow("widget data") << "RuntimeScreenSetupA" << "name=Choice enumList=RuntimeDataInformation"
                                 << "RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists() ERROR!";
    QTest::newRow("other list") << "RuntimeScreenSetupA" << "name=Choice enumList=Foo"
                                << "wrong enum property info parameters";
}

void TestDescriptorTrees::pageChoiceFaults()
{
    QFETCH(QString, source);
    QFETCH(QString, metadata);
    QFETCH(QString, error);
    // Declared outside the lambda so that it outlives the descriptor built on it.
    PageSetup page(source);
    QCOMPARE(thrownText([&] { RuntimeEnumPropertyInfo info(metadata, &page); }), error);
}

// The top settings object has no ScalesDepth, so index 1 can't be turned into a unit: "m" stays
// and no refresh happens.
void TestDescriptorTrees::unitWithoutScale()
{
    static auto* root = new TestRoot(top());
    DepthFollower depth;
    depth.follow(root, 1);
    QCOMPARE(depth.getUnit(), QString("m"));
    QCOMPARE(depth.refreshes, 0);
}

// With the list "m;ft;fm", index 2 gives "fm" and one refresh, the same index again gives none,
// and index 9 lies outside and falls back to "m" with a second refresh.
void TestDescriptorTrees::unitFollowsScale()
{
    static auto* scales = new ScalesSetup;
    static auto* root = new TestRoot(scales);
    EnumPropertyInfo* scale = root->getSetupDataInfo()->getEnumPropertyInfo("ScalesDepth", "OptionsSetup");
    QVERIFY(scale);
    // Starts recording before the scale is touched, so that the empty list at the end covers the
    // setting as well as the three follow calls.
    RecordLog records;
    DepthFollower depth;
    // As a received scale arrives: the setting first, then the followers with its index.
    scales->setProperty("ScalesDepth", 2);
    depth.follow(root, 2);
    QCOMPARE(depth.getUnit(), QString("fm"));
    QCOMPARE(depth.refreshes, 1);
    QCOMPARE(scale->getCurrentIndex(), 2);
    QCOMPARE(scales->scalesDepth, 2);

    depth.follow(root, 2);
    QCOMPARE(depth.refreshes, 1);

    depth.follow(root, 9);
    QCOMPARE(depth.getUnit(), QString("m"));
    QCOMPARE(depth.refreshes, 2);
    // Following never writes the scale, nor sends it back to where it came from.
    QCOMPARE(scales->scalesDepth, 2);
    QCOMPARE(records.records(), QStringList());
}

// Classes with Q_OBJECT defined in a .cpp file need their generated moc code included after the
// definitions, hence the include below.
QTEST_MAIN(TestDescriptorTrees)
#include "tst_descriptortrees.moc"
