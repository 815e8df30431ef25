/*
 * Checks the settings class for the auxiliary input, the outputs and the depth limits: its
 * metadata, defaults, saved file, option lists, change signals and refusal to be copied. Tests
 * that need default values build a Tree, which puts the object under a grouping node and runs the
 * defaults pass from there. The option lists are read from the class metadata text, so they need
 * no object at all.
 */
#include <QtTest>

#include "DataClassChecks.h"
#include "SignalLog.h"
#include "data/ESAUXSetup.h"

using namespace DataClassChecks;

class TestAuxSetup : public QObject
{
    Q_OBJECT

    // The AUX setup under a grouping node, as in the setup tree, with its defaults applied.
    struct Tree {
        // The root has to be declared before aux, because members are initialised in declaration
        // order and aux takes the root as its parent. The root owns aux and deletes it, so Tree
        // needs no destructor.
        SetupSerializableClass root{nullptr, QStringLiteral("Setup")};
        ESAUXSetup* aux = new ESAUXSetup(&root, QStringLiteral("AUXSetup"));
        // Runs after both members exist, so the pass from the root reaches aux.
        Tree() { root.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({}); }
    };

    // Splits the property's class info text at spaces and returns the options of its enumList
    // word: "enumList=A;B" gives A and B, the prefix being 9 characters long. An option can
    // therefore contain no space. An unknown property or a text without that word gives an empty
    // list.
    static QStringList enumList(const QString& property)
    {
        const QMetaObject* meta = &ESAUXSetup::staticMetaObject;
        const QString text = QString::fromUtf8(meta->classInfo(meta->indexOfClassInfo(property.toLatin1().constData())).value());
        for (const QString& word : text.split(QLatin1Char(' ')))
            if (word.startsWith(QLatin1String("enumList=")))
                return word.mid(9).split(QLatin1Char(';'));
        return {};
    }

private slots:
    void classInfoFollowsProperties()
    {
        QCOMPARE(classMetadataFault(&ESAUXSetup::staticMetaObject), QString());
    }

    void constructorSetsNoValue()
    {
        // The constructor alone leaves zeros, whereas the defaults pass would give 3 and 500.
        ESAUXSetup aux(nullptr, QStringLiteral("AUXSetup"));
        QCOMPARE(aux.AuxOutput1(), 0);
        QCOMPARE(aux.DeepLimit(), 0.0);
    }

    void defaultsAndFile()
    {
        clearSettingsFolder();
        Tree tree;
        QCOMPARE(tree.aux->AuxInput4(), 0);
        QCOMPARE(tree.aux->AuxOutput1(), 3);
        QCOMPARE(tree.aux->AuxOutput2(), 7);
        QCOMPARE(tree.aux->AuxOutput3Relay(), 7);
        QCOMPARE(tree.aux->DeepLimit(), 500.0);
        QCOMPARE(tree.aux->ShallowLimit(), 50.0);
        // The record lists the properties in declaration order and writes the limits with two
        // decimals.
        QCOMPARE(tree.aux->serialize(),
                 QStringLiteral("AuxInput4=0,AuxOutput1=3,AuxOutput2=7,AuxOutput3Relay=7,DeepLimit=500.00,ShallowLimit=50.00"));
        // Saving starts at the root, yet one file is expected: the grouping node writes none of
        // its own.
        tree.root.saveAllToFiles();
        QCOMPARE(settingsFilesFault({"JB_AUXSetup.txt"}, QStringLiteral(TEST_DATA_DIR "/defaults")), QString());
    }

    // An index means something only with its own list.
    void optionsOfEachList_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("count");
        // In these lists the last index is "Disabled": 12 of 13, 21 of 22 and 9 of 10. Index 12
        // disables the input but selects "ShallDeepAlr-" on output 1, and index 7 differs between
        // output 2 and the relay.
        QTest::newRow("input default") << "AuxInput4" << 0 << "AckCatBAlr+" << 13;
        QTest::newRow("input 12") << "AuxInput4" << 12 << "Disabled" << 13;
        QTest::newRow("output 1 default") << "AuxOutput1" << 3 << "ShallowAlarm+" << 22;
        QTest::newRow("output 1 12") << "AuxOutput1" << 12 << "ShallDeepAlr-" << 22;
        QTest::newRow("output 1 21") << "AuxOutput1" << 21 << "Disabled" << 22;
        QTest::newRow("output 2 default") << "AuxOutput2" << 7 << "DeepAlarm+" << 22;
        QTest::newRow("relay default") << "AuxOutput3Relay" << 7 << "ShallDeepLimit+" << 10;
        QTest::newRow("relay 9") << "AuxOutput3Relay" << 9 << "Disabled" << 10;
    }
    void optionsOfEachList()
    {
        QFETCH(QString, property);
        QFETCH(int, index);
        QFETCH(QString, option);
        QFETCH(int, count);
        const QStringList options = enumList(property);
        // Comes before the lookup on purpose: a wrong or empty list ends the test here instead of
        // indexing past its end.
        QCOMPARE(options.size(), count);
        QCOMPARE(options.at(index), option);
    }

    // Setters check no range and no order of the limits; every write is announced.
    void everyWriteIsAnnounced_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariantList>("writes");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("AuxInput4 same") << "AuxInput4" << QVariantList{0} << QStringList{"AuxInput4Changed(0)"};
        QTest::newRow("AuxOutput1 same twice") << "AuxOutput1" << QVariantList{3, 3}
                                               << QStringList{"AuxOutput1Changed(3)", "AuxOutput1Changed(3)"};
        // The relay list ends at index 9, so 15 names no option, and it is still stored and
        // announced.
        QTest::newRow("AuxOutput3Relay beyond its list") << "AuxOutput3Relay" << QVariantList{15}
                                                         << QStringList{"AuxOutput3RelayChanged(15)"};
        QTest::newRow("ShallowLimit above DeepLimit") << "ShallowLimit" << QVariantList{600.0}
                                                      << QStringList{"ShallowLimitChanged(600)"};
        QTest::newRow("DeepLimit same") << "DeepLimit" << QVariantList{500.0} << QStringList{"DeepLimitChanged(500)"};
    }
    void everyWriteIsAnnounced()
    {
        QFETCH(QString, property);
        QFETCH(QVariantList, writes);
        QFETCH(QStringList, emitted);
        Tree tree;
        QCOMPARE(SignalLog::emittedByWrites(tree.aux, property, writes), emitted);
        // The last value written reads back unchanged, so nothing was clamped on the way.
        QCOMPARE(tree.aux->property(property.toLatin1().constData()), writes.last());
    }

    // The copy is parentless and nameless, whatever its source: the base refuses it.
    void copyIsRefused()
    {
        Tree tree;
        // Must be set before the copy is attempted. It swallows the expected debug line once, and
        // the test fails if the line does not appear.
        QTest::ignoreMessage(QtDebugMsg, nameRefusedDebugLine());
        QVERIFY_EXCEPTION_THROWN(ESAUXSetup copy(*tree.aux), ThrownText);
        QCOMPARE(copyFailure(*tree.aux), QStringLiteral("Object name not set for serializable class"));
        // Only aux is left under the root, so the failed copies added no child.
        QCOMPARE(tree.root.children().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAuxSetup)
#include "tst_auxsetup.moc"
