/*
 * Runs the display and junction-box factory resets on the shared data root, each in its full and
 * its except-I/O form. Each row first writes the values of a table into the live setup tree and
 * deletes the settings files, then calls the reset. Afterwards it compares the properties with the
 * table, the settings folder with the tree, and the parseData signals with what that reset may
 * send. The root and the folder are shared by all rows, so a row depends on its own writes and
 * deletions and not on the state an earlier row left.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <functional>

#include "DataClassChecks.h"
#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"

using DataClassChecks::fileText;

namespace {

// One property of one named object in a setup tree, with its expected fate under both forms of the
// reset. The flags describe the value found afterwards, not how it came to be there.
struct KeptValue {
    const char* object;
    const char* property;
    QVariant written;      // written before the reset
    QVariant defaultValue; // what the reset gives when it does not keep the value
    bool keptByAll;
    // In both tables a value kept by the full reset is kept by this form too. The rows that differ
    // are the SFIs, the system names and the groups.
    bool keptByExceptIo;
};

const QList<KeptValue>& localValues()
{
    // DisplaySerialNumber has 4242 in both value columns, because the serial-number store does not
    // let a default replace a number it already holds.
    static const QList<KeptValue> values = {
        {"DisplaySetup", "SoftwareVersion", "9.9", "NOT_DEFINED", true, true},
        {"DisplaySetup", "IP", "10.0.0.9", "-/-", true, true},
        {"DisplaySetup", "MacAddress", "aa-bb", "-/-", true, true},
        {"DisplaySetup", "DisplaySerialNumber", 4242u, 4242u, true, true},
        {"DisplaySetup", "LocalSFI", "SD0009", "SD0109", false, true},
        {"DisplaySetup", "PairedSFI", "SD0007", "SD0108", false, true},
        {"DisplaySetup", "SystemName", "Bridge9", "HDX200_Display", false, true},
        {"DisplaySetup", "Group", 6, 3, false, true},
        {"DisplaySetup", "AlarmSounder", 1, 0, false, false},
        {"OtherLocalSettings", "NmeaPort1Status", 1, 0, true, true},
        {"OtherLocalSettings", "NmeaPort2Status", 2, 0, true, true},
        {"OtherLocalSettings", "NmeaPort3Status", 1, 0, true, true},
        {"OtherLocalSettings", "TimeMode", 2, 0, false, false},
        {"OtherLocalSettings", "ShowMarksOnHistoryScreen", 1, 3, false, false},
    };
    return values;
}

const QList<KeptValue>& junctionBoxValues()
{
    static const QList<KeptValue> values = {
        {"KX70Setup", "SoftwareVersion", "9.9", "NOT_DEFINED", true, true},
        {"KX70Setup", "KX70SerialNumber", 4242u, 99999u, true, true},
        {"KX70Setup", "IP", "10.0.0.8", "-/-", true, true},
        {"KX70Setup", "MacAddress", "aa-cc", "-/-", true, true},
        {"KX70Setup", "LocalSFI", "SD0005", "SD0108", false, true},
        {"KX70Setup", "SystemName", "Bridge8", "HDX200", false, true},
        {"KX70Setup", "Group", 5, 3, false, true},
        {"KX70Setup", "Printer", 2, 0, false, false},
        {"OptionsSetup", "TransceiverSerialNumber", "T77", "Unknown", true, true},
        {"OptionsSetup", "TranscieverHardwareVersion", "H7", "Unknown", true, true},
        {"OptionsSetup", "TranscieverFirmwareVersion", "F7", "Unknown", true, true},
        {"OptionsSetup", "TranscieverCommunicationProtocolVersion", "P7", "Unknown", true, true},
        {"OptionsSetup", "SpeedOfSoundValue", 1400, 1500, false, false},
        {"SnrCalibSetup", "Ch1LowSavedRes", "saved1", "37.0_37.0_N_Bottom.lost", true, true},
        {"SnrCalibSetup", "Ch2HighSavedRes", "saved4", "37.0_37.0_N_Bottom.lost", true, true},
        {"SnrCalibSetup", "Ch1LowResult", "result1", "37.0_00.0_U_Bottom.lost", false, false},
        {"NoiseTestResultsCh1FreqLow", "TestDateTime", "01-02-2024", "Not_Tested", true, true},
        {"NoiseTestResultsCh2FreqHigh", "TestStatus", 0, 1, true, true},
        {"OtherSettings", "PollingTest", 77, 0, true, true},
        {"OtherSettings", "NmeaPort1Status", 2, 0, true, true},
        // Kept by its entry, then written to "No" by the transducer-select hook all the same.
        {"TransducerSetup2", "ApprovedPrimary", 0, 1, false, false},
        {"TransducerSetup1", "ApprovedPrimary", 1, 0, false, false},
    };
    return values;
}

// The result is sorted by name, so it can be compared directly with another name-sorted listing.
QStringList settingsFiles(const QString& pattern)
{
    // A new QDir on each call reads the folder as it is at that moment, which the record handler
    // needs when it counts files in the middle of a reset.
    return QDir(SerializableClass::settingsFolder()).entryList({pattern}, QDir::Files, QDir::Name);
}

// Folder and name are joined without a separator, so settingsFolder() has to end with one.
void removeSettingsFiles(const QString& pattern)
{
    for (const QString& name : settingsFiles(pattern))
        QFile::remove(SerializableClass::settingsFolder() + name);
}

} // namespace

// The four factory resets of the data root: which settings each keeps, the files each rewrites, and the
// junction-box reset's broadcast of the whole setup before its files are written.
class TestDataRootRestore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void localRestore_data();
    void localRestore();
    void junctionBoxRestore_data();
    void junctionBoxRestore();

private:
    static void writeValues(QObject* tree, const QList<KeptValue>& values);
    static void checkValues(QObject* tree, const QList<KeptValue>& values, bool exceptIo);
    static void checkLeafFiles(SerializableClass* tree, int expectedFiles);
    // The process-wide instance, borrowed and not deleted here.
    ESDataClass* root = nullptr;
};

void TestDataRootRestore::initTestCase()
{
    root = ESDataClass::instance();
}

void TestDataRootRestore::writeValues(QObject* tree, const QList<KeptValue>& values)
{
    for (const KeptValue& v : values) {
        QObject* object = NAMED_CHILD(QObject, tree, v.object);
        // setProperty() returns false for a name that is not a declared property, so a misspelt
        // table row fails here and does not just create a dynamic property.
        QVERIFY2(object->setProperty(v.property, v.written), v.property);
        // Reading back shows that the setter took the value; otherwise a later mismatch could be
        // blamed on the reset.
        QCOMPARE(object->property(v.property), v.written);
    }
}

void TestDataRootRestore::checkValues(QObject* tree, const QList<KeptValue>& values, bool exceptIo)
{
    for (const KeptValue& v : values) {
        // For LocalSFI of DisplaySetup the except-I/O reset expects the written SD0009, and the
        // full reset expects the default SD0109.
        const bool kept = exceptIo ? v.keptByExceptIo : v.keptByAll;
        const QVariant expected = kept ? v.written : v.defaultValue;
        const QVariant actual = NAMED_CHILD(QObject, tree, v.object)->property(v.property);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1.%2 is %3, expected %4")
                                                    .arg(v.object, v.property, actual.toString(), expected.toString())));
    }
}

// Every leaf of the tree has its file again, holding the leaf's current text.
void TestDataRootRestore::checkLeafFiles(SerializableClass* tree, int expectedFiles)
{
    QList<SerializableClass*> leaves;
    // findChildren() searches all levels below the tree but does not include the tree itself.
    for (SerializableClass* object : tree->findChildren<SerializableClass*>()) {
        if (object->isLeaf())
            leaves << object;
    }
    // The count is checked first because the loop below would pass on an empty list.
    QCOMPARE(leaves.size(), expectedFiles);
    for (SerializableClass* leaf : leaves)
        QCOMPARE(fileText(leaf->filePath()), leaf->serialize());
}

void TestDataRootRestore::localRestore_data()
{
    QTest::addColumn<bool>("exceptIo");
    QTest::newRow("restore all") << false;
    QTest::newRow("restore all except I/O") << true;
}

void TestDataRootRestore::localRestore()
{
    QFETCH(bool, exceptIo);
    ESLocalSetup* local = root->getLocalSetup();
    writeValues(local, localValues());
    // Deleting after the writes means that any file found later was created by the reset. The
    // pattern takes the JB_ files as well, which the empty JB_ listing below relies on.
    removeSettingsFiles("*");
    // Connected after the values are written, so only signals from the reset are counted.
    QSignalSpy sent(root, &AbstractDataClass::parseData);

    if (exceptIo)
        root->restoreLocalSetupDefaultsExceptIO();
    else
        root->restoreLocalSetupDefaults();

    checkValues(local, localValues(), exceptIo);
    // Eleven files for the eleven leaves checked below, so the display reset leaves no extra CU_
    // file.
    QCOMPARE(settingsFiles("CU_*").size(), 11);
    QCOMPARE(settingsFiles("JB_*"), QStringList());
    checkLeafFiles(local, 11);
    // Display settings are never sent.
    QCOMPARE(sent.count(), 0);
}

void TestDataRootRestore::junctionBoxRestore_data()
{
    QTest::addColumn<bool>("exceptIo");
    QTest::newRow("restore all") << false;
    QTest::newRow("restore all except I/O") << true;
}

void TestDataRootRestore::junctionBoxRestore()
{
    QFETCH(bool, exceptIo);
    ESSetup* setup = root->getSetup();
    writeValues(setup, junctionBoxValues());
    removeSettingsFiles("*");

    QStringList completeRecords;
    QList<int> jbFilesAtRecord;
    QList<QStringList> destinations;
    int otherRecords = 0;
    // Declared after the lists the handler captures by reference, so it is destroyed before them
    // and takes the connection with it. The root outlives this row and would otherwise keep
    // calling the handler.
    QObject context;
    connect(root, &AbstractDataClass::parseData, &context,
            [&](const QString& record, const QString& formatter, const QStringList& destination_sfis) {
                QCOMPARE(formatter, QString("PTLVAVG"));
                // A single-property record also begins with "Type_Setup,", so it has to be
                // excluded explicitly to recognise a record of the whole setup.
                if (record.startsWith("Type_Setup,") && !record.startsWith("Type_Setup,SingleProperty,")) {
                    completeRecords << record;
                    // Counted while the signal is being handled; 0 means the record went out
                    // before the first junction-box file was written.
                    jbFilesAtRecord << settingsFiles("JB_*").size();
                    destinations << destination_sfis;
                } else {
                    ++otherRecords;
                }
            });

    if (exceptIo)
        root->restoreJbSetupDefaultsExceptIO();
    else
        root->restoreJbSetupDefaults();

    checkValues(setup, junctionBoxValues(), exceptIo);
    // No event loop runs between the reset and this check, so the record has to be delivered
    // within the reset call.
    QCOMPARE(completeRecords.size(), 1);
    QCOMPARE(jbFilesAtRecord, QList<int>{0});
    QCOMPARE(destinations, QList<QStringList>{QStringList()});
    // The reset must not also announce its changes property by property.
    QCOMPARE(otherRecords, 0);
    // Equal to the text of the setup after the reset, so the record already carried the final
    // values, such as 1500 for SpeedOfSoundValue.
    QCOMPARE(completeRecords.first(), setup->serialize());
    // Only the file names are compared with the reference folder; the contents are checked against
    // the leaves below.
    QCOMPARE(settingsFiles("JB_*"), QDir(TEST_DATA_DIR "/jb_first_start").entryList(QDir::Files, QDir::Name));
    QCOMPARE(settingsFiles("CU_*"), QStringList());
    checkLeafFiles(setup, 33);
}

QTEST_GUILESS_MAIN(TestDataRootRestore)
#include "tst_datarootrestore.moc"
