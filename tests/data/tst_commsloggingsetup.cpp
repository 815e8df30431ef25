/*
 * Checks the settings that choose which communication logs are written and where they go. A
 * grouping node holds four children: the common settings, the input and output switches, which
 * share one class, and the error switches. The metadata is checked per class without an object,
 * while the other tests build a parentless node on the stack, usually followed by a defaults pass,
 * and reach the children through it. Change signals are recorded only after that pass.
 */
#include <QtTest>

#include "DataClassChecks.h"
#include "SignalLog.h"
#include "data/CommsLoggingSetup.h"

using namespace DataClassChecks;

class TestCommsLoggingSetup : public QObject
{
    Q_OBJECT

private slots:
    void classInfoFollowsProperties_data()
    {
        QTest::addColumn<QString>("className");
        // The grouping node's class is absent from these rows because it carries no class info,
        // which the next test checks.
        for (const char* name : {"CommsLoggingCommonSetup", "CommsPortLoggingSetup", "CommsErrorLoggingSetup"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void classInfoFollowsProperties()
    {
        QFETCH(QString, className);
        const QMetaObject* meta = metaObjectNamed(className, {&CommsLoggingCommonSetup::staticMetaObject,
                                                              &CommsPortLoggingSetup::staticMetaObject,
                                                              &CommsErrorLoggingSetup::staticMetaObject});
        QVERIFY(meta);
        QCOMPARE(classMetadataFault(meta), QString());
    }

    void nodeHasFourChildrenAndNoClassInfo()
    {
        CommsLoggingSetup logging(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
        const QMetaObject* meta = logging.metaObject();
        // classInfoCount includes inherited entries and classInfoOffset is the number of those, so
        // the difference counts what the class itself declares.
        QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 0);
        // Names and classes are parallel lists in property order, and the loop below compares them
        // by index.
        const QStringList names{"CommonLoggingSetup", "InputLoggingSetup", "OutputLoggingSetup", "ErrorLoggingSetup"};
        const QStringList classes{"CommsLoggingCommonSetup", "CommsPortLoggingSetup", "CommsPortLoggingSetup",
                                  "CommsErrorLoggingSetup"};
        QCOMPARE(meta->propertyCount() - 1, names.size());
        for (int i = 0; i < names.size(); ++i) {
            // Index 0 is QObject's objectName, so the first child is property 1.
            const QMetaProperty property = meta->property(i + 1);
            QCOMPARE(QString::fromLatin1(property.name()), names.at(i));
            // Without a setter nobody can replace a child through the property system.
            QVERIFY(!property.isWritable());
            SerializableClass* child = logging.childByProperty(names.at(i));
            QVERIFY(child);
            QCOMPARE(child->objectName(), names.at(i));
            QCOMPARE(QString::fromLatin1(child->metaObject()->className()), classes.at(i));
            // The list of children has to run in the same order as the properties, whichever way a
            // child is reached.
            QCOMPARE(logging.serializableChildren().at(i), child);
        }
    }

    // Without settings files every log is ON and goes to internal storage; one file per child, none for the node.
    void defaultsAsSettingsFiles()
    {
        // Clears what an earlier test or run left behind, so that the files compared below were
        // written by this test.
        clearSettingsFolder();
        CommsLoggingSetup logging(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
        logging.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        logging.saveAllToFiles();
        // The leaf files are named after the objects: CommonLoggingSetup goes to
        // JB_CommonLoggingSetup.txt.
        QCOMPARE(settingsFilesFault({"JB_CommonLoggingSetup.txt", "JB_InputLoggingSetup.txt", "JB_OutputLoggingSetup.txt",
                                     "JB_ErrorLoggingSetup.txt"},
                                    QStringLiteral(TEST_DATA_DIR "/defaults")),
                 QString());
    }

    // Input and output switches share their names but not their values.
    void inputAndOutputAreIndependent()
    {
        CommsLoggingSetup logging(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
        logging.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // The logs start after the defaults pass. Started earlier, they would also hold the
        // signals of the defaults, since every write is announced.
        SignalLog input(logging.InputLoggingSetup());
        SignalLog output(logging.OutputLoggingSetup());
        SignalLog errors(logging.ErrorLoggingSetup());
        // The default is 0, so writing 1 is a real change on the input side, and the 0 read from
        // the other two shows that it stayed there.
        logging.InputLoggingSetup()->setNmea1(1);
        QCOMPARE(logging.InputLoggingSetup()->Nmea1(), 1);
        QCOMPARE(logging.OutputLoggingSetup()->Nmea1(), 0);
        QCOMPARE(logging.ErrorLoggingSetup()->Nmea1(), 0);
        QCOMPARE(input.emitted(), QStringList{"Nmea1Changed(1)"});
        // The error switches are another class with a property of the same name, so they are
        // checked along with the output.
        QCOMPARE(output.emitted(), QStringList());
        QCOMPARE(errors.emitted(), QStringList());
    }

    void everyWriteIsAnnounced_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariantList>("writes");
        QTest::addColumn<QStringList>("emitted");
        // The value equals the default, yet one signal is expected: the setters do not compare
        // with the stored value.
        QTest::newRow("LogToDevice same") << "CommonLoggingSetup" << "LogToDevice" << QVariantList{0}
                                          << QStringList{"LogToDeviceChanged(0)"};
        // Two equal writes have to give two signals, so a listener cannot take a signal as proof
        // of a change.
        QTest::newRow("LogToDevice SD twice") << "CommonLoggingSetup" << "LogToDevice" << QVariantList{2, 2}
                                              << QStringList{"LogToDeviceChanged(2)", "LogToDeviceChanged(2)"};
        QTest::newRow("output NmeaUdp same") << "OutputLoggingSetup" << "NmeaUdp" << QVariantList{0}
                                             << QStringList{"NmeaUdpChanged(0)"};
        QTest::newRow("UdpBinaryDatagram off twice") << "ErrorLoggingSetup" << "UdpBinaryDatagram" << QVariantList{1, 1}
                                                     << QStringList{"UdpBinaryDatagramChanged(1)", "UdpBinaryDatagramChanged(1)"};
    }
    void everyWriteIsAnnounced()
    {
        QFETCH(QString, child);
        QFETCH(QString, property);
        QFETCH(QVariantList, writes);
        QFETCH(QStringList, emitted);
        CommsLoggingSetup logging(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
        logging.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        // Finds the child by property name, so one test body serves rows for children of different
        // classes.
        SerializableClass* target = logging.childByProperty(child);
        QCOMPARE(SignalLog::emittedByWrites(target, property, writes), emitted);
    }

    void copyIsRefused()
    {
        // No defaults pass is needed, as the refusal does not depend on the values held.
        CommsLoggingSetup logging(nullptr, QStringLiteral("CommunicationsLoggingSetup"));
        const QString refused = QStringLiteral("Object name not set for serializable class");
        QCOMPARE(copyFailure(logging), refused);
        QCOMPARE(copyFailure(*logging.CommonLoggingSetup()), refused);
        // The input node stands for the output node too, since both are of the same class.
        QCOMPARE(copyFailure(*logging.InputLoggingSetup()), refused);
        QCOMPARE(copyFailure(*logging.ErrorLoggingSetup()), refused);
        // The count is still four, so no refused copy stayed behind as a child of the node.
        QCOMPARE(logging.children().size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestCommsLoggingSetup)
#include "tst_commsloggingsetup.moc"
