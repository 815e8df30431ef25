/*
 * Checks the unit, alert, history and other settings classes against golden files, expected
 * defaults and expected change signals. The class-wide tests run once per class name, which
 * metaObjectOf turns into a static meta-object or copyIsRefused into a tree member. The tests of
 * defaults, files and setters build a fresh Tree instead, whose constructor applies the defaults,
 * and the row-driven ones reach an object by its name in that tree. Since each row gets its own
 * Tree, a value written for one row does not reach the next.
 */
#include <QtTest>

#include "DataClassChecks.h"
#include "NamedChild.h"
#include "SignalLog.h"
#include "data/ESAlertSetup.h"
#include "data/ESHistorySetup.h"
#include "data/ESKX70Setup.h"
#include "data/ESOtherSettings.h"
#include "data/SetupSerializableClass.h"

using namespace DataClassChecks;

// The junction box's unit, alert, history and other settings, under a grouping node as in the setup tree.
class TestJunctionBoxUnitSettings : public QObject
{
    Q_OBJECT

    struct Tree {
        // Declared first because members are initialised in declaration order and the four objects
        // below take its address as parent. They become its QObject children, so the root deletes
        // them with itself and the raw pointers need no delete.
        SetupSerializableClass root{nullptr, QStringLiteral("Setup")};
        ESKX70Setup* unit = new ESKX70Setup(&root, QStringLiteral("KX70Setup"));
        ESAlertSetup* alert = new ESAlertSetup(&root, QStringLiteral("AlertSetup"));
        ESHistorySetup* history = new ESHistorySetup(&root, QStringLiteral("HistorySetup"));
        ESOtherSettings* other = new ESOtherSettings(&root, QStringLiteral("OtherSettings"));

        // The constructors leave zeros and empty texts, as constructorSetsNoValue checks, so
        // without this walk from the root the rows of defaults and setterRules would start from
        // the wrong values.
        Tree() { root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({}); }
        // Takes the object name given in the tree, such as "KX70Setup", not the class name
        // "ESKX70Setup" that metaObjectOf expects.
        QObject* byName(const QString& name) { return namedChild<QObject>(&root, name); }
    };

    // Any name without a branch of its own ends at ESOtherSettings. A class added to addClassRows
    // therefore needs a branch here too, or its row would check the metadata of ESOtherSettings
    // under another name.
    static const QMetaObject* metaObjectOf(const QString& className)
    {
        if (className == QLatin1String("ESKX70Setup"))
            return &ESKX70Setup::staticMetaObject;
        if (className == QLatin1String("ESAlertSetup"))
            return &ESAlertSetup::staticMetaObject;
        if (className == QLatin1String("ESHistorySetup"))
            return &ESHistorySetup::staticMetaObject;
        return &ESOtherSettings::staticMetaObject;
    }

    // Shared by the data functions of the class-wide tests. The class name serves both as row tag
    // and as value, so a failure report names the class concerned.
    static void addClassRows()
    {
        QTest::addColumn<QString>("className");
        for (const char* name : {"ESKX70Setup", "ESAlertSetup", "ESHistorySetup", "ESOtherSettings"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private slots:
    void classInfoFollowsProperties_data() { addClassRows(); }
    void classInfoFollowsProperties()
    {
        QFETCH(QString, className);
        // The helper returns a text about what it found, and an empty one means a pass. Comparing
        // with QString() instead of testing a bool puts that text into the failure report.
        QCOMPARE(classInfoStructureFault(metaObjectOf(className)), QString());
    }

    void metadataTextsVerbatim_data() { addClassRows(); }
    void metadataTextsVerbatim()
    {
        QFETCH(QString, className);
        // TEST_DATA_DIR has to be a string literal, since it is joined with "/metadata_" at
        // compile time. For ESAlertSetup the path ends in /metadata_ESAlertSetup.txt, so each
        // class row needs a golden file of that name.
        const QString golden = QStringLiteral(TEST_DATA_DIR "/metadata_") + className + QStringLiteral(".txt");
        QCOMPARE(metadataFault(metaObjectOf(className), golden), QString());
    }

    void constructorSetsNoValue()
    {
        // Built without Tree, so nothing has applied the defaults: Group reads 0 here but 3 in the
        // defaults test, and KX70SerialNumber reads 0 instead of 99999.
        ESKX70Setup unit(nullptr, QStringLiteral("KX70Setup"));
        QCOMPARE(unit.IP(), QString());
        QCOMPARE(unit.SoftwareVersion(), QString());
        QCOMPARE(unit.Group(), 0);
        QCOMPARE(unit.KX70SerialNumber(), 0u);
        ESAlertSetup alert(nullptr, QStringLiteral("AlertSetup"));
        QCOMPARE(alert.AlarmShallow(), 0.0);
        QCOMPARE(alert.AlertPowerFailureID(), 0);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // The C++ type of each literal counts as well as its value, because the test compares the
        // variant types: 99999u expects an unsigned property, 10.0 a double and 3 an int. Writing
        // 10 for AlarmShallow would fail the row.
        QTest::newRow("SystemName") << "KX70Setup" << "SystemName" << QVariant(QStringLiteral("HDX200"));
        QTest::newRow("LocalSFI") << "KX70Setup" << "LocalSFI" << QVariant(QStringLiteral("SD0108"));
        QTest::newRow("Group") << "KX70Setup" << "Group" << QVariant(3);
        QTest::newRow("KX70SerialNumber") << "KX70Setup" << "KX70SerialNumber" << QVariant(99999u);
        QTest::newRow("IP") << "KX70Setup" << "IP" << QVariant(QStringLiteral("-/-"));
        QTest::newRow("SoftwareVersion") << "KX70Setup" << "SoftwareVersion" << QVariant(QStringLiteral("NOT_DEFINED"));
        QTest::newRow("InternalLoggingSpace") << "KX70Setup" << "InternalLoggingSpace" << QVariant(QStringLiteral("N/A"));
        QTest::newRow("AlarmShallow") << "AlertSetup" << "AlarmShallow" << QVariant(10.0);
        QTest::newRow("AlertDeep") << "AlertSetup" << "AlertDeep" << QVariant(0.0);
        QTest::newRow("AlertType") << "AlertSetup" << "AlertType" << QVariant(1);
        QTest::newRow("EscalationTime") << "AlertSetup" << "EscalationTime" << QVariant(3);
        QTest::newRow("AlertPowerFailureID") << "AlertSetup" << "AlertPowerFailureID" << QVariant(10231);
        QTest::newRow("AlarmSFI") << "AlertSetup" << "AlarmSFI" << QVariant(QStringLiteral("TL1235"));
        QTest::newRow("LongTermLogging") << "HistorySetup" << "LongTermLogging" << QVariant(3);
        QTest::newRow("Recording") << "HistorySetup" << "Recording" << QVariant(1);
    }
    void defaults()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        Tree tree;
        // The temporary byte array from toLatin1 lives until the end of the full expression, so
        // the pointer from constData stays valid during the property call. Storing that pointer in
        // a variable first would leave it dangling.
        const QVariant actual = FOUND(tree.byName(object))->property(property.toLatin1().constData());
        // Compared before the value because QVariant can treat different numeric types as equal,
        // so an int 10 could pass for the double 10.0.
        QCOMPARE(actual.userType(), value.userType());
        QCOMPARE(actual, value);
    }

    void otherSettingsAllZeroByDefault()
    {
        Tree tree;
        const QMetaObject* meta = tree.other->metaObject();
        // Index 0 is objectName, which QObject itself declares; the settings start at 1. The
        // property name is passed as message so that a failure tells which setting was not 0.
        for (int i = 1; i < meta->propertyCount(); ++i)
            QVERIFY2(meta->property(i).read(tree.other).toInt() == 0, meta->property(i).name());
    }

    // Every default at once, as the four settings files of a first start.
    void filesAtDefaults()
    {
        // Has to come before the save, so that files left by another test cannot stand in for
        // those written here.
        clearSettingsFolder();
        Tree tree;
        tree.root.saveAllToFiles();
        // The expected names are "JB_", the object name and ".txt", one for each child of the
        // root; the root itself has no entry in the list.
        QCOMPARE(settingsFilesFault({"JB_KX70Setup.txt", "JB_AlertSetup.txt", "JB_HistorySetup.txt", "JB_OtherSettings.txt"},
                                    QStringLiteral(TEST_DATA_DIR "/defaults")),
                 QString());
    }

    void setterRules_data()
    {
        // The writes of a row are made in order on one object that starts at its defaults, and
        // emitted lists the signals of the whole sequence as name(value). An empty list means that
        // no write was announced.
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariantList>("writes");
        QTest::addColumn<QStringList>("emitted");
        // Compare first: an equal value is not announced.
        QTest::newRow("LocalSFI current value") << "KX70Setup" << "LocalSFI" << QVariantList{"SD0108"} << QStringList{};
        QTest::newRow("LocalSFI new value") << "KX70Setup" << "LocalSFI" << QVariantList{"SD0109"}
                                            << QStringList{"LocalSFIChanged(SD0109)"};
        // The first write changes SD0108 to SD0109 and is announced; the second finds SD0109
        // already held and stays silent, so one signal is left.
        QTest::newRow("LocalSFI new value twice") << "KX70Setup" << "LocalSFI" << QVariantList{"SD0109", "SD0109"}
                                                  << QStringList{"LocalSFIChanged(SD0109)"};
        QTest::newRow("RestoreAllSetups 1 twice") << "KX70Setup" << "RestoreAllSetups" << QVariantList{1, 1}
                                                  << QStringList{"RestoreAllSetupsChanged(1)"};
        QTest::newRow("RestoreAllSetupsExceptIO 1 twice") << "KX70Setup" << "RestoreAllSetupsExceptIO" << QVariantList{1, 1}
                                                          << QStringList{"RestoreAllSetupsExceptIOChanged(1)"};
        QTest::newRow("RestoreAllSetups 0 over 0") << "KX70Setup" << "RestoreAllSetups" << QVariantList{0} << QStringList{};
        QTest::newRow("SystemInNormalOrStandbyMode 0 over 0") << "KX70Setup" << "SystemInNormalOrStandbyMode"
                                                              << QVariantList{0} << QStringList{};
        // Starting at 0, the first 1 is a change, the second 1 is not, and the 0 is a change
        // again: three writes give two signals.
        QTest::newRow("SystemInNormalOrStandbyMode 1, 1, 0")
            << "KX70Setup" << "SystemInNormalOrStandbyMode" << QVariantList{1, 1, 0}
            << QStringList{"SystemInNormalOrStandbyModeChanged(1)", "SystemInNormalOrStandbyModeChanged(0)"};
        // Every other write is announced, also with the value held.
        QTest::newRow("Group 3 over 3") << "KX70Setup" << "Group" << QVariantList{3} << QStringList{"GroupChanged(3)"};
        QTest::newRow("SoftwareVersion same") << "KX70Setup" << "SoftwareVersion" << QVariantList{"NOT_DEFINED"}
                                              << QStringList{"SoftwareVersionChanged(NOT_DEFINED)"};
        QTest::newRow("KX70SerialNumber same") << "KX70Setup" << "KX70SerialNumber" << QVariantList{99999u}
                                               << QStringList{"KX70SerialNumberChanged(99999)"};
        // The double 10.0 appears as "10" in the logged text, without decimals.
        QTest::newRow("AlarmShallow same") << "AlertSetup" << "AlarmShallow" << QVariantList{10.0}
                                           << QStringList{"AlarmShallowChanged(10)"};
        QTest::newRow("AlarmSFI same twice") << "AlertSetup" << "AlarmSFI" << QVariantList{"TL1235", "TL1235"}
                                             << QStringList{"AlarmSFIChanged(TL1235)", "AlarmSFIChanged(TL1235)"};
        QTest::newRow("Recording same") << "HistorySetup" << "Recording" << QVariantList{1} << QStringList{"RecordingChanged(1)"};
        QTest::newRow("Mark 0 over 0") << "OtherSettings" << "Mark" << QVariantList{0} << QStringList{"MarkChanged(0)"};
        QTest::newRow("Mark twice") << "OtherSettings" << "Mark" << QVariantList{0, 0}
                                    << QStringList{"MarkChanged(0)", "MarkChanged(0)"};
        QTest::newRow("TimeReceived same") << "OtherSettings" << "TimeReceived" << QVariantList{0}
                                           << QStringList{"TimeReceivedChanged(0)"};
    }
    void setterRules()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QVariantList, writes);
        QFETCH(QStringList, emitted);
        Tree tree;
        QObject* target = FOUND(tree.byName(object));
        // The tree is complete before the target is handed over, so signals raised while the
        // defaults were set are not part of the result.
        QCOMPARE(SignalLog::emittedByWrites(target, property, writes), emitted);
        // The last value written must be held whether or not it was announced. Each row needs at
        // least one write, because last() may not be called on an empty list.
        QCOMPARE(target->property(property.toLatin1().constData()), writes.last());
    }

    void copyIsRefused_data() { addClassRows(); }
    void copyIsRefused()
    {
        QFETCH(QString, className);
        Tree tree;
        QString thrown;
        // Each branch passes the member with its own declared type, which a lookup through byName
        // would reduce to a QObject.
        if (className == QLatin1String("ESKX70Setup"))
            thrown = copyFailure(*tree.unit);
        else if (className == QLatin1String("ESAlertSetup"))
            thrown = copyFailure(*tree.alert);
        else if (className == QLatin1String("ESHistorySetup"))
            thrown = copyFailure(*tree.history);
        else
            thrown = copyFailure(*tree.other);
        QCOMPARE(thrown, QStringLiteral("Object name not set for serializable class"));
        // The refused copy must leave nothing behind under the root: the four objects made by Tree
        // remain its only children.
        QCOMPARE(tree.root.children().size(), 4);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestJunctionBoxUnitSettings)
#include "tst_junctionboxunitsettings.moc"
