// Shape, defaults, setters and files of the diagnostics, test-screen, scope, SNR-calibration and noise
// self-test classes, checked the same way for every class.

#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "DataClassChecks.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/EchoScopeSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/NoiseSelfTestResults.h"
#include "data/SetupSerializableClass.h"
#include "data/SnrCalibrationSetup.h"

namespace {

// Creates the named class with the object name it has in the junction-box setup tree.
SerializableClass* create(const QString& className, QObject* parent)
{
    // The object belongs to parent if there is one, otherwise to the caller. The names given here
    // also decide the file names the tests expect.
    if (className == QLatin1String("ESDiagnosticsSetup"))
        return new ESDiagnosticsSetup(parent, QStringLiteral("DiagnosticsSetup"));
    if (className == QLatin1String("ESTestScreenSetup"))
        return new ESTestScreenSetup(parent, QStringLiteral("TestScreenSetup"));
    if (className == QLatin1String("EchoScopeSetup"))
        return new EchoScopeSetup(parent, QStringLiteral("ScopeSetup"));
    if (className == QLatin1String("SnrCalibrationSetup"))
        return new SnrCalibrationSetup(parent, QStringLiteral("SnrCalibSetup"));
    if (className == QLatin1String("NoiseSelfTestContainer"))
        return new NoiseSelfTestContainer(parent, QStringLiteral("NoiseSelfTest"));
    if (className == QLatin1String("NoiseSelfTestResults"))
        return new NoiseSelfTestResults(parent, QStringLiteral("NoiseTestResultsCh1FreqLow"));
    // A class name used in a data row needs a branch above, since the tests use the returned
    // object directly.
    return nullptr;
}

// TEST_DATA_DIR must be a string literal set by the build, because it is joined to the folder name
// at compile time.
QString goldenPath(const QString& className)
{
    return QStringLiteral(TEST_DATA_DIR "/service_defaults/") + className + QStringLiteral(".txt");
}

// One spy per signal the class itself declares.
struct SignalSpies
{
    // A spy records only from its construction on, so whatever an object emits before this point
    // is not counted.
    explicit SignalSpies(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        // Starting at methodOffset() leaves out inherited signals such as destroyed and
        // objectNameChanged.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(object, method));
        }
    }
    // "Name xN" for every signal that fired, in declaration order.
    QStringList fired() const
    {
        // Silent signals are left out, so comparing this list with one expected entry also proves
        // that no other signal of the class fired.
        QStringList list;
        for (const auto& entry : spies) {
            if (entry.second->count() > 0)
                list << QString::fromLatin1(entry.first) + QStringLiteral(" x") + QString::number(entry.second->count());
        }
        return list;
    }
    // The pointer stays owned by spies. It is null when the class itself declares no signal of
    // that name.
    QSignalSpy* spy(const QByteArray& name) const
    {
        for (const auto& entry : spies) {
            if (entry.first == name)
                return entry.second.get();
        }
        return nullptr;
    }
    // Forgets the recorded emissions but keeps the connections, so the same spies serve for the
    // next write.
    void clear()
    {
        for (const auto& entry : spies)
            entry.second->clear();
    }
    // QSignalSpy cannot be copied, so the vector holds pointers. Their order is the declaration
    // order of the signals.
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
};

// A value of the property's type that differs from every default: 100 + n, n + 0.25, "Text" + n.
QVariant distinctValue(const QMetaProperty& property, int n)
{
    // Callers pass the property index as n, so two properties of one type get different values and
    // a setter that writes to its neighbour's member is noticed. Index 3 gives 103, 3.25 or
    // "Text3".
    switch (property.userType()) {
    case QMetaType::Int:
        return 100 + n;
    case QMetaType::Double:
        return n + 0.25;
    case QMetaType::QString:
        return QStringLiteral("Text%1").arg(n);
    default:
        // Other types give an invalid QVariant, which the caller reports with the property's name.
        // A property of a new type needs a case here.
        return QVariant();
    }
}

} // namespace

class TestServiceSetupClasses : public QObject
{
    Q_OBJECT

private slots:
    void metadataEntriesFollowProperties_data();
    void metadataEntriesFollowProperties();
    void defaultsWrittenToFileMatchGoldenText_data();
    void defaultsWrittenToFileMatchGoldenText();
    void goldenFileReadsBackIntoFreshObject_data();
    void goldenFileReadsBackIntoFreshObject();
    void plainSetterStoresAndAnnouncesEveryWrite_data();
    void plainSetterStoresAndAnnouncesEveryWrite();
    void emitAllNotifySignalsAnnouncesEachPropertyOnce_data();
    void emitAllNotifySignalsAnnouncesEachPropertyOnce();
    void classesWorkWithAnyParent();
};

void TestServiceSetupClasses::metadataEntriesFollowProperties_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("properties");
    QTest::addColumn<int>("entries");
    QTest::newRow("diagnostics") << "ESDiagnosticsSetup" << 40 << 40;
    QTest::newRow("test screen") << "ESTestScreenSetup" << 32 << 32;
    QTest::newRow("scope") << "EchoScopeSetup" << 6 << 6;
    QTest::newRow("snr calibration") << "SnrCalibrationSetup" << 19 << 19;
    QTest::newRow("noise container (children carry no metadata)") << "NoiseSelfTestContainer" << 6 << 2;
    QTest::newRow("noise results") << "NoiseSelfTestResults" << 17 << 17;
}

void TestServiceSetupClasses::metadataEntriesFollowProperties()
{
    QFETCH(QString, className);
    QFETCH(int, properties);
    QFETCH(int, entries);
    // Created without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<SerializableClass> object(create(className, nullptr));
    const QMetaObject* meta = object->metaObject();
    // A class without Q_OBJECT would report the name of its base here, and the counts below would
    // then describe the wrong class.
    QCOMPARE(QString::fromLatin1(meta->className()), className);
    // The 1 is objectName, which QObject contributes at index 0. This count takes in every other
    // inherited property, while the next line counts only the class's own entries.
    QCOMPARE(meta->propertyCount() - 1, properties);
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), entries);
    // An empty string means no fault. Otherwise QCOMPARE prints the returned text as the reason.
    QCOMPARE(DataClassChecks::classInfoStructureFault(meta, entries), QString());
}

// Each file name is "JB_", the object name given in create() and ".txt": "ScopeSetup" becomes
// "JB_ScopeSetup.txt". Renaming an object there means changing its row here and, in the test that
// reads files back, the place the golden text is copied to.
void TestServiceSetupClasses::defaultsWrittenToFileMatchGoldenText_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("diagnostics") << "ESDiagnosticsSetup" << "JB_DiagnosticsSetup.txt";
    QTest::newRow("test screen") << "ESTestScreenSetup" << "JB_TestScreenSetup.txt";
    QTest::newRow("scope") << "EchoScopeSetup" << "JB_ScopeSetup.txt";
    QTest::newRow("snr calibration") << "SnrCalibrationSetup" << "JB_SnrCalibSetup.txt";
    QTest::newRow("noise results") << "NoiseSelfTestResults" << "JB_NoiseTestResultsCh1FreqLow.txt";
}

// The golden texts are written by hand from the property tables: a slip in a name, an order or a default
// shows here, in the file a leaf of the setup tree writes.
void TestServiceSetupClasses::defaultsWrittenToFileMatchGoldenText()
{
    QFETCH(QString, className);
    QFETCH(QString, fileName);
    SetupSerializableClass root(nullptr, QStringLiteral("ESSetup"));
    // The object has to hang below root before the next two calls, which reach it only through the
    // tree. Root also deletes it.
    SerializableClass* object = create(className, &root);
    root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    root.saveAllToFiles();
    // Compared as bytes, so line ends, encoding and a missing last line end count as differences
    // too.
    QCOMPARE(DataClassChecks::fileBytes(SerializableClass::settingsFolder() + fileName), DataClassChecks::fileBytes(goldenPath(className)));
    QCOMPARE(object->filePath(), SerializableClass::settingsFolder() + fileName);
}

void TestServiceSetupClasses::goldenFileReadsBackIntoFreshObject_data()
{
    // The same rows serve both directions, writing and reading.
    defaultsWrittenToFileMatchGoldenText_data();
}

void TestServiceSetupClasses::goldenFileReadsBackIntoFreshObject()
{
    QFETCH(QString, className);
    QFETCH(QString, fileName);
    // QFile::copy does not overwrite, so a file left by an earlier row or test has to go first.
    // The result is ignored because there may be no such file.
    QFile::remove(SerializableClass::settingsFolder() + fileName);
    QVERIFY(QFile::copy(goldenPath(className), SerializableClass::settingsFolder() + fileName));
    SetupSerializableClass root(nullptr, QStringLiteral("ESSetup"));
    SerializableClass* object = create(className, &root);
    root.loadAllFromFiles({});
    // Reading the golden text and serializing it again must give the same bytes, so no value may
    // be lost, rounded or moved on the way in.
    QCOMPARE(object->serialize().toUtf8(), DataClassChecks::fileBytes(goldenPath(className)));
}

// The second column names the properties whose setters are left out of this check.
void TestServiceSetupClasses::plainSetterStoresAndAnnouncesEveryWrite_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("specialSetters");
    QTest::newRow("diagnostics") << "ESDiagnosticsSetup" << QStringList{ "NoiseSelfTest" };
    QTest::newRow("test screen") << "ESTestScreenSetup" << QStringList{ "SensorMute", "Ch1PingingOn", "Ch2PingingOn" };
    QTest::newRow("scope") << "EchoScopeSetup" << QStringList();
    QTest::newRow("snr calibration") << "SnrCalibrationSetup"
                                     << QStringList{ "InitCalib", "GoToManualDepthEntry", "Start", "Cancel", "AcceptCalib" };
    QTest::newRow("noise container") << "NoiseSelfTestContainer" << QStringList();
    QTest::newRow("noise results") << "NoiseSelfTestResults" << QStringList();
}

// Every other setter stores the value in its own property and announces it with its own signal alone,
// also when the value is written a second time.
void TestServiceSetupClasses::plainSetterStoresAndAnnouncesEveryWrite()
{
    QFETCH(QString, className);
    QFETCH(QStringList, specialSetters);
    std::unique_ptr<SerializableClass> object(create(className, nullptr));
    SignalSpies spies(object.get());
    const QMetaObject* meta = object->metaObject();
    int checked = 0;
    // Index 0 is objectName, so the loop starts at 1.
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (!property.isWritable() || specialSetters.contains(name))
            continue;
        const QVariant value = distinctValue(property, i);
        QVERIFY2(value.isValid(), property.name());
        for (int write = 1; write <= 2; ++write) {
            // Cleared before each write, so "x1" below stands for this write alone. A setter that
            // returns early on an unchanged value therefore fails in the second round.
            spies.clear();
            QVERIFY(property.write(object.get(), value));
            QCOMPARE(property.read(object.get()), value);
            const QByteArray signalName = property.notifySignal().name();
            // The name rule: the notify signal is called like the property with "Changed" added.
            QCOMPARE(signalName, property.name() + QByteArray("Changed"));
            QCOMPARE(spies.fired(), QStringList{ QString::fromLatin1(signalName) + QStringLiteral(" x1") });
            // The first argument of the first emission: the signal has to carry the new value.
            QCOMPARE(spies.spy(signalName)->first().first(), value);
        }
        ++checked;
    }
    // Makes sure no property was skipped unnoticed, for instance one that became read-only. For
    // SnrCalibrationSetup 20 - 1 - 5 gives 14 checked setters. The container has four properties
    // that cannot be written, so 7 - 1 - 0 - 4 gives 2.
    QCOMPARE(checked, meta->propertyCount() - 1 - specialSetters.size()
                          - (className == QLatin1String("NoiseSelfTestContainer") ? 4 : 0));
}

void TestServiceSetupClasses::emitAllNotifySignalsAnnouncesEachPropertyOnce_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("diagnostics") << "ESDiagnosticsSetup";
    QTest::newRow("test screen") << "ESTestScreenSetup";
    QTest::newRow("scope") << "EchoScopeSetup";
    QTest::newRow("snr calibration") << "SnrCalibrationSetup";
    QTest::newRow("noise results") << "NoiseSelfTestResults";
}

void TestServiceSetupClasses::emitAllNotifySignalsAnnouncesEachPropertyOnce()
{
    QFETCH(QString, className);
    std::unique_ptr<SerializableClass> object(create(className, nullptr));
    // The defaults are set before the spies exist, so signals from this step do not count.
    object->setDefaultValuesFromClassInfo({});
    SignalSpies spies(object.get());
    object->emitAllNotifySignals();
    const QMetaObject* meta = object->metaObject();
    // Filled in property order, while fired() follows the order of the signals in the class. The
    // two lists are equal only if the signals are declared in the same order as their properties.
    QStringList expected;
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QSignalSpy* spy = spies.spy(property.notifySignal().name());
        // Null here means that the notify signal is missing or inherited. The check has to come
        // before the spy is used.
        QVERIFY2(spy, property.name());
        QCOMPARE(spy->count(), 1);
        QCOMPARE(spy->first().first(), property.read(object.get()));
        expected << QString::fromLatin1(property.notifySignal().name()) + QStringLiteral(" x1");
    }
    // No command signal and nothing else.
    QCOMPARE(spies.fired(), expected);
}

void TestServiceSetupClasses::classesWorkWithAnyParent()
{
    // A plain QObject is no part of a settings tree, so the objects must manage without a
    // serializable parent and still write their type prefix.
    QObject plainParent;
    for (const char* className : { "ESDiagnosticsSetup", "ESTestScreenSetup", "EchoScopeSetup", "SnrCalibrationSetup",
                                   "NoiseSelfTestContainer", "NoiseSelfTestResults" }) {
        SerializableClass* object = create(QString::fromLatin1(className), &plainParent);
        QVERIFY(object);
        QCOMPARE(object->serializableParent(), nullptr);
        QVERIFY2(object->serialize().startsWith(QLatin1String("Type_Setup,")), className);
    }
    // The Qt parent is set all the same: one child for each of the six names, deleted together
    // with plainParent.
    QCOMPARE(plainParent.children().size(), 6);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestServiceSetupClasses)
#include "tst_servicesetupclasses.moc"
