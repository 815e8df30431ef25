/*
 * Exercises the settings tree that ESLocalSetup builds and the text files behind it. The settings
 * folder is removed before each test, and each test builds its own root, so construction behaves
 * as a first start unless the test has put a file there beforehand. Construction only reads; files
 * appear when a test saves or when a new echo colour is carried from one of pages A to C to the
 * other two. Signals are checked through a log attached to the finished tree, whose order shows
 * how one setter leads to the next.
 */
#include <QDir>
#include <QFile>
#include <QtTest>

#include "DataClassChecks.h"
#include "FileSizeLimit.h"
#include "NamedChild.h"
#include "SignalLog.h"
#include "data/ESLocalSetup.h"

using DataClassChecks::fileBytes;
using DataClassChecks::writeFile;

// The display's local settings tree: construction, first start, start values, files, echo-colour coupling
// of pages A to C and the class defaults.

namespace {

// The path is relative to the working directory, and file names are appended directly, so the
// trailing slash is needed.
const QString settingsDir = QStringLiteral("Setup_Files/HDX 200/");

// File names in the order of the tree, which is the order the files are read and written in.
const QStringList fileNames = {
    "CU_RuntimeScreenSetupA.txt", "CU_RuntimeScreenSetupB.txt", "CU_RuntimeScreenSetupC.txt",
    "CU_RuntimeScreenSetupD.txt", "CU_DisplaySetup.txt",        "CU_OtherLocalSettings.txt",
    "CU_DayDimmingSetup.txt",     "CU_TwilightDimmingSetup.txt", "CU_NightDimmingSetup.txt",
    "CU_OffDimmingSetup.txt",     "CU_DimmingSetup.txt"};

// Returns bare file names sorted by name, not in tree order. A missing folder also gives an empty
// list, so an empty result does not show that the folder exists.
QStringList filesInSettingsDir()
{
    return QDir(settingsDir).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestESLocalSetup : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void treeInCreationOrder();
    void firstStartReportsMissingFilesAndWritesNone();
    void firstStartValues();
    void firstStartPresets_data();
    void firstStartPresets();
    void savingWritesTheElevenDefaultFiles();
    void fullDiskKeepsTheDisplayFile_data();
    void fullDiskKeepsTheDisplayFile();
    void startValuesWinOverFiles_data();
    void startValuesWinOverFiles();
    void echoColourCoupling_data();
    void echoColourCoupling();
    void couplingIgnoresDimmingScreenFlag();
    void runtimeScreenSetupByLetter_data();
    void runtimeScreenSetupByLetter();
    void classDefaultsRestorePageBAndPresets_data();
    void classDefaultsRestorePageBAndPresets();
};

// QtTest calls this before each test function and also before each data row. Without it, files
// saved by one row would be read by the constructor in the next and replace the defaults.
void TestESLocalSetup::init()
{
    QDir(QStringLiteral("Setup_Files")).removeRecursively();
}

void TestESLocalSetup::treeInCreationOrder()
{
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    QStringList order;
    QStringList files;
    // The search goes depth first in creation order, so the container is followed by its four
    // presets before DimmingSetup, which was created after it.
    const QList<SerializableClass*> all = root.findChildren<SerializableClass*>();
    for (SerializableClass* node : all) {
        order << node->parent()->objectName() + "/" + node->objectName();
        // The container has no file of its own, which is why twelve nodes give eleven file names.
        if (node->isLeaf())
            files << node->getFileName();
        QCOMPARE(node->getTypeName(), QStringLiteral("Type_LocalSetup"));
    }
    QCOMPARE(order, QStringList({"ESLocalSetup/RuntimeScreenSetupA", "ESLocalSetup/RuntimeScreenSetupB",
                                 "ESLocalSetup/RuntimeScreenSetupC", "ESLocalSetup/RuntimeScreenSetupD",
                                 "ESLocalSetup/DisplaySetup", "ESLocalSetup/OtherLocalSettings",
                                 "ESLocalSetup/DimmingSetupContainer", "DimmingSetupContainer/DayDimmingSetup",
                                 "DimmingSetupContainer/TwilightDimmingSetup", "DimmingSetupContainer/NightDimmingSetup",
                                 "DimmingSetupContainer/OffDimmingSetup", "ESLocalSetup/DimmingSetup"}));
    QCOMPARE(files, fileNames);
    // The getters must hand out the very objects that sit in the tree, so pointers are compared
    // and not contents.
    QCOMPARE(root.getRuntimeScreenSetupC(), root.findChild<ESRuntimeScreenSetup*>("RuntimeScreenSetupC"));
    QCOMPARE(root.getDimmingSetupContainer()->getOffDimmingSetup(),
             root.findChild<LocalDimmingSetup*>("OffDimmingSetup"));
    // Every property of every leaf starts valid.
    QVERIFY(root.getDisplaySetup()->isPropertyValid("PairedSFI"));
    QVERIFY(root.getDimmingSetupContainer()->getNightDimmingSetup()->isPropertyValid("Brightness"));
    QVERIFY(root.getDimmingSetup()->isPropertyValid("ColorPaletteEnum"));
}

// Each missing file is reported, in tree order; construction completes and writes nothing.
void TestESLocalSetup::firstStartReportsMissingFilesAndWritesNone()
{
    // Expected messages have to be registered before the constructor runs. QtTest fails the test
    // if one of them does not arrive, so each of the eleven files must be reported.
    for (const QString& name : fileNames)
        QTest::ignoreMessage(QtDebugMsg, qPrintable("Problem opening file for reading: " + settingsDir + name));
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    // The folder was removed in init(), so finding it here shows that construction creates it even
    // though it writes no file.
    QVERIFY(QDir(settingsDir).exists());
    QCOMPARE(filesInSettingsDir(), QStringList());
}

void TestESLocalSetup::firstStartValues()
{
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    ESRuntimeScreenSetup* pageB = root.getRuntimeScreenSetupB();
    // Page B is the only page with its own first values: Echogram1 is 1 and Information5 is 17,
    // where pages A and D are checked for 0 and 11.
    QCOMPARE(pageB->getEchogram1(), 1);
    QCOMPARE(pageB->getInformation5(), 17);
    // The other pages keep their metadata defaults.
    QCOMPARE(root.getRuntimeScreenSetupA()->getEchogram1(), 0);
    QCOMPARE(root.getRuntimeScreenSetupD()->getInformation5(), 11);

    DU_R210_Setup* display = root.getDisplaySetup();
    QCOMPARE(display->getSoftwareVersion(), QStringLiteral("PX-R320_1.0.7.0"));
    QCOMPARE(display->getCalibrateTouchScreen(), 0);
    QCOMPARE(display->getSystemName(), QStringLiteral("HDX200_Display"));
    QCOMPARE(display->getLocalSFI(), QStringLiteral("SD0109"));
    QCOMPARE(display->getPairedSFI(), QStringLiteral("SD0108"));
    // The u suffix matches the unsigned type of the getter, since QCOMPARE needs the same type on
    // both sides.
    QCOMPARE(display->getDisplaySerialNumber(), 99999u);
    QCOMPARE(display->getIP(), QStringLiteral("-/-"));
    QCOMPARE(display->getGroup(), 3);

    RemoteDimmingSetup* remote = root.getDimmingSetup();
    // The preset and the palette each exist as a letter and as a number, and both forms have to
    // start out in agreement: "D" with 0.
    QCOMPARE(remote->getDimmingPreset(), QStringLiteral("D"));
    QCOMPARE(remote->getDimmingPresetEnum(), 0);
    QCOMPARE(remote->getColorPalette(), QStringLiteral("D"));
    QCOMPARE(remote->getColorPaletteEnum(), 0);

    // The flag is a plain member outside the properties, so it is checked directly on all four
    // pages.
    for (ESRuntimeScreenSetup* page : root.findChildren<ESRuntimeScreenSetup*>())
        QVERIFY(!page->changedByDimmingScreen);
}

void TestESLocalSetup::firstStartPresets_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("colorPalette");
    QTest::addColumn<int>("pageColour");
    // The last column applies to pages A, B and C alike. Day, for example, means brightness 205,
    // palette 4 and colour 0 on each of the three pages.
    QTest::newRow("Day") << "DayDimmingSetup" << 205 << 4 << 0;
    QTest::newRow("Twilight") << "TwilightDimmingSetup" << 129 << 2 << 1;
    QTest::newRow("Night") << "NightDimmingSetup" << 6 << 5 << 3;
    // Off shares palette and page colour with Night and differs only in brightness, 1 against 6.
    QTest::newRow("Off") << "OffDimmingSetup" << 1 << 5 << 3;
}

void TestESLocalSetup::firstStartPresets()
{
    QFETCH(QString, preset);
    QFETCH(int, brightness);
    QFETCH(int, colorPalette);
    QFETCH(int, pageColour);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    LocalDimmingSetup* dimming = NAMED_CHILD(LocalDimmingSetup, root.getDimmingSetupContainer(), preset);
    QCOMPARE(dimming->getBrightness(), brightness);
    QCOMPARE(dimming->getColorPalette(), colorPalette);
    QCOMPARE(dimming->getEchogramColorPageA(), pageColour);
    QCOMPARE(dimming->getEchogramColorPageB(), pageColour);
    QCOMPARE(dimming->getEchogramColorPageC(), pageColour);
}

// The files written after a first start equal the hand-written default files, byte for byte.
void TestESLocalSetup::savingWritesTheElevenDefaultFiles()
{
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    root.saveAllToFiles();
    // The folder listing is sorted by name while fileNames follows the tree, so a sorted copy is
    // needed for the comparison.
    QStringList sorted = fileNames;
    sorted.sort();
    QCOMPARE(filesInSettingsDir(), sorted);
    // Pins the file format in plain sight: name=value pairs in property order, joined by commas,
    // with no type name in front and no line end. The numbers are those of the Day row above.
    QCOMPARE(fileBytes(settingsDir + "CU_DayDimmingSetup.txt"),
             QByteArray("ColorPalette=4,Brightness=205,EchogramColorPageA=0,EchogramColorPageB=0,EchogramColorPageC=0"));
    // A changed default or a reordered property therefore needs the matching file in
    // local_first_start changed as well.
    for (const QString& name : fileNames)
        QCOMPARE(fileBytes(settingsDir + name), fileBytes(TEST_DATA_DIR "/local_first_start/" + name));
}

void TestESLocalSetup::fullDiskKeepsTheDisplayFile_data()
{
    QTest::addColumn<int>("room");
    QTest::newRow("no room") << 0;
    // The file is longer than 100 bytes, which the test verifies, so here the write can begin but
    // cannot finish. With 0 not even the first byte fits.
    QTest::newRow("room for part of the file") << 100;
}

// A save that does not fit on the file system leaves the display's file with its last good content (its
// name, addresses and group are read from it at the next start) and says so; with room again it is saved.
void TestESLocalSetup::fullDiskKeepsTheDisplayFile()
{
    QFETCH(int, room);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    DU_R210_Setup* display = root.getDisplaySetup();
    // This first save, made without a limit, supplies the good content that the failed save must
    // leave alone.
    display->saveToFile();
    const QString path = settingsDir + "CU_DisplaySetup.txt";
    const QByteArray before = fileBytes(path);
    QVERIFY(before.size() > room);
    QVERIFY(before.contains("SystemName=HDX200_Display"));

    display->setSystemName(QStringLiteral("Bridge_Port"));
    // The message has to be registered before the save that causes it, and it ends with the
    // system's own text for exceeding a file size limit.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Problem writing file, its last content kept: " + path + ": File too large"));
    {
        // The limit lasts as long as this object, so the inner braces end it before the second
        // save. Checking isActive() matters because without a limit in force the save would simply
        // succeed.
        FileSizeLimit full{rlim_t(room)};
        QVERIFY(full.isActive());
        display->saveToFile();
    }
    QCOMPARE(fileBytes(path), before);

    // The new name stayed in memory through the failed save, so saving again is enough and the
    // setter need not be called a second time.
    display->saveToFile();
    QVERIFY(fileBytes(path).contains("SystemName=Bridge_Port"));
}

void TestESLocalSetup::startValuesWinOverFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // This row and the next use the same file text to separate the two cases. Echogram1=0 is
    // overwritten and comes out as 1, while Information5=4 survives, so the 17 of a first start is
    // a default and not a start value.
    QTest::newRow("page B Echogram1") << "CU_RuntimeScreenSetupB.txt" << QByteArray("Echogram1=0,Information5=4")
                                      << "RuntimeScreenSetupB" << "Echogram1" << QVariant(1);
    QTest::newRow("page B Information5 read") << "CU_RuntimeScreenSetupB.txt" << QByteArray("Echogram1=0,Information5=4")
                                              << "RuntimeScreenSetupB" << "Information5" << QVariant(4);
    QTest::newRow("software version") << "CU_DisplaySetup.txt"
                                      << QByteArray("SoftwareVersion=PX-R320_0.9.1.0,CalibrateTouchScreen=1,Group=5")
                                      << "DisplaySetup" << "SoftwareVersion" << QVariant("PX-R320_1.0.7.0");
    QTest::newRow("touch calibration") << "CU_DisplaySetup.txt"
                                       << QByteArray("SoftwareVersion=PX-R320_0.9.1.0,CalibrateTouchScreen=1,Group=5")
                                       << "DisplaySetup" << "CalibrateTouchScreen" << QVariant(0);
    QTest::newRow("group read") << "CU_DisplaySetup.txt"
                                << QByteArray("SoftwareVersion=PX-R320_0.9.1.0,CalibrateTouchScreen=1,Group=5")
                                << "DisplaySetup" << "Group" << QVariant(5);
    // A file may name just some of the properties: this one holds a single pair, and its 40
    // replaces the default brightness of 6.
    QTest::newRow("preset read") << "CU_NightDimmingSetup.txt" << QByteArray("Brightness=40")
                                 << "NightDimmingSetup" << "Brightness" << QVariant(40);
}

// Files are read after the defaults; the start values then overwrite memory but not the files.
void TestESLocalSetup::startValuesWinOverFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // The constructor that would create the folder has not run yet, so the test has to create it
    // before writing.
    QDir().mkpath(settingsDir);
    writeFile(settingsDir + file, text);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    SerializableClass* node = NAMED_CHILD(SerializableClass, &root, object);
    QCOMPARE(node->property(qPrintable(property)), expected);
    QCOMPARE(fileBytes(settingsDir + file), text);
    // No other file may appear, so construction does not save the values it has just forced.
    QCOMPARE(filesInSettingsDir(), QStringList{file});
}

void TestESLocalSetup::echoColourCoupling_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("value");
    // Each page's signal once; a signal raised by the coupling handler of another page's signal reaches the
    // log before that other signal (the coupling is connected first).
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::addColumn<QList<int>>("coloursABCD");
    QTest::addColumn<QStringList>("savedFiles");
    // The log reads from the inside out. Setting A writes B while A's signal is still being
    // handled, and B's signal in turn writes C, so C is logged first, then B, then A. Each page
    // signals once, so the carrying stops after one round.
    QTest::newRow("A to 2") << "A" << 2
                            << QStringList{"RuntimeScreenSetupC.EchoColour=2", "RuntimeScreenSetupB.EchoColour=2",
                                           "RuntimeScreenSetupA.EchoColour=2"}
                            << QList<int>{2, 2, 2, 0}
                            << QStringList{"CU_RuntimeScreenSetupB.txt", "CU_RuntimeScreenSetupC.txt"};
    // Only the pages that received the colour are saved. B, which the test set itself, gets no
    // file from the coupling, and the same pattern holds for A and C.
    QTest::newRow("B to 3") << "B" << 3
                            << QStringList{"RuntimeScreenSetupA.EchoColour=3", "RuntimeScreenSetupC.EchoColour=3",
                                           "RuntimeScreenSetupB.EchoColour=3"}
                            << QList<int>{3, 3, 3, 0}
                            << QStringList{"CU_RuntimeScreenSetupA.txt", "CU_RuntimeScreenSetupC.txt"};
    QTest::newRow("C to 1") << "C" << 1
                            << QStringList{"RuntimeScreenSetupB.EchoColour=1", "RuntimeScreenSetupA.EchoColour=1",
                                           "RuntimeScreenSetupC.EchoColour=1"}
                            << QList<int>{1, 1, 1, 0}
                            << QStringList{"CU_RuntimeScreenSetupA.txt", "CU_RuntimeScreenSetupB.txt"};
    // The setter signals even for an equal value, but the other pages already have 0, so nothing
    // is carried on and no file is written.
    QTest::newRow("A unchanged") << "A" << 0 << QStringList{"RuntimeScreenSetupA.EchoColour=0"}
                                 << QList<int>{0, 0, 0, 0} << QStringList();
    // Page D stands outside the coupling: its colour reaches no other page, and no file is saved.
    QTest::newRow("D alone") << "D" << 2 << QStringList{"RuntimeScreenSetupD.EchoColour=2"}
                             << QList<int>{0, 0, 0, 2} << QStringList();
}

void TestESLocalSetup::echoColourCoupling()
{
    QFETCH(QString, page);
    QFETCH(int, value);
    QFETCH(QStringList, expectedSignals);
    QFETCH(QList<int>, coloursABCD);
    QFETCH(QStringList, savedFiles);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    SignalLog log;
    // Attached once the tree is complete, so signals raised during construction stay out of the
    // log and its connections come after those of the coupling.
    log.watchTree(&root);

    root.getRuntimeScreenSetup(page)->setEchoColour(value);

    QCOMPARE(log.entries, expectedSignals);
    const QList<int> colours = {root.getRuntimeScreenSetupA()->getEchoColour(), root.getRuntimeScreenSetupB()->getEchoColour(),
                                root.getRuntimeScreenSetupC()->getEchoColour(), root.getRuntimeScreenSetupD()->getEchoColour()};
    QCOMPARE(colours, coloursABCD);
    QCOMPARE(filesInSettingsDir(), savedFiles);
    // The commas on both sides make the match exact: a longer property name ending in EchoColour
    // or a longer number such as 20 for 2 would not pass. For rows that save nothing the loop does
    // not run.
    for (const QString& file : savedFiles)
        QVERIFY(fileBytes(settingsDir + file).contains(",EchoColour=" + QByteArray::number(value) + ","));
}

// The flag only tells the dimming screen's own handler to keep out; the coupling still carries the colour.
void TestESLocalSetup::couplingIgnoresDimmingScreenFlag()
{
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    // The flag is set on the page that changes and on those that follow, so it is shown to have no
    // effect at either end.
    for (const char* page : {"A", "B", "C"})
        root.getRuntimeScreenSetup(page)->changedByDimmingScreen = true;
    root.getRuntimeScreenSetupA()->setEchoColour(3);
    QCOMPARE(root.getRuntimeScreenSetupB()->getEchoColour(), 3);
    QCOMPARE(root.getRuntimeScreenSetupC()->getEchoColour(), 3);
    QVERIFY(!root.getRuntimeScreenSetupB()->serialize().contains("changedByDimmingScreen"));
    // Page B's file exists at this point because receiving the colour saved it; the flag must stay
    // out of the file as well as out of the record.
    QVERIFY(!fileBytes(settingsDir + "CU_RuntimeScreenSetupB.txt").contains("changedByDimmingScreen"));
}

void TestESLocalSetup::runtimeScreenSetupByLetter_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("A") << "A" << "RuntimeScreenSetupA";
    QTest::newRow("B") << "B" << "RuntimeScreenSetupB";
    QTest::newRow("C") << "C" << "RuntimeScreenSetupC";
    QTest::newRow("D") << "D" << "RuntimeScreenSetupD";
    // An empty object name marks the rows where no page may be found. The letter must match
    // exactly: case counts, blanks are not trimmed, and "AB" does not fall back to page A.
    QTest::newRow("lower case a") << "a" << QString();
    QTest::newRow("E") << "E" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("AB") << "AB" << QString();
    QTest::newRow("blank A") << " A" << QString();
}

void TestESLocalSetup::runtimeScreenSetupByLetter()
{
    QFETCH(QString, page);
    QFETCH(QString, objectName);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    ESRuntimeScreenSetup* setup = root.getRuntimeScreenSetup(page);
    if (objectName.isEmpty()) {
        // An unknown letter gives a null pointer and no default page, so a caller with unchecked
        // input has to test the result.
        QCOMPARE(setup, nullptr);
    } else {
        // A failed QVERIFY leaves the function at once, so the next line never uses a null
        // pointer.
        QVERIFY(setup);
        QCOMPARE(setup->objectName(), objectName);
    }
}

void TestESLocalSetup::classDefaultsRestorePageBAndPresets_data()
{
    QTest::addColumn<bool>("changeFirst");
    QTest::newRow("after changes") << true;
    // The expected log is the same for both rows, so the defaults are written unconditionally and
    // not only where a value differs.
    QTest::newRow("unchanged values signal too") << false;
}

// The class defaults write page B's two values and the four presets, each with its signal, in this order.
void TestESLocalSetup::classDefaultsRestorePageBAndPresets()
{
    QFETCH(bool, changeFirst);
    ESLocalSetup root(nullptr, QStringLiteral("ESLocalSetup"));
    ESRuntimeScreenSetup* pageB = root.getRuntimeScreenSetupB();
    // The presets come in creation order, Day, Twilight, Night, Off, which the checks by index at
    // the end rely on.
    const QList<LocalDimmingSetup*> presets = root.getDimmingSetupContainer()->findChildren<LocalDimmingSetup*>();
    // None of these values equals a default of any preset or of page B: 77 is not among 205, 129,
    // 6 and 1, and colour 2 is not among 0, 1 and 3. Each property therefore has to be written
    // back for the test to pass.
    if (changeFirst) {
        pageB->setEchogram1(0);
        pageB->setInformation5(2);
        for (LocalDimmingSetup* preset : presets) {
            preset->setBrightness(77);
            preset->setColorPalette(0);
            preset->setEchogramColorPageA(2);
            preset->setEchogramColorPageB(2);
            preset->setEchogramColorPageC(2);
        }
    }
    // Created after the changes above, so their signals do not mix with those of
    // setClassDefaults().
    SignalLog log;
    log.watchTree(&root);

    root.setClassDefaults();

    QStringList expected = {"RuntimeScreenSetupB.Echogram1=1", "RuntimeScreenSetupB.Information5=17"};
    // Each row holds the name, brightness, palette and the one colour used for all three pages.
    // "DayDimmingSetup 205 4 0" expands to five entries, from Brightness=205 to
    // EchogramColorPageC=0, so with the two of page B the log has 22 entries.
    const QStringList rows = {"DayDimmingSetup 205 4 0", "TwilightDimmingSetup 129 2 1", "NightDimmingSetup 6 5 3",
                              "OffDimmingSetup 1 5 3"};
    for (const QString& row : rows) {
        const QStringList v = row.split(' ');
        expected << v[0] + ".Brightness=" + v[1] << v[0] + ".ColorPalette=" + v[2] << v[0] + ".EchogramColorPageA=" + v[3]
                 << v[0] + ".EchogramColorPageB=" + v[3] << v[0] + ".EchogramColorPageC=" + v[3];
    }
    QCOMPARE(log.entries, expected);
    QCOMPARE(pageB->getEchogram1(), 1);
    QCOMPARE(pageB->getInformation5(), 17);
    QCOMPARE(presets.at(0)->getBrightness(), 205);
    QCOMPARE(presets.at(3)->getEchogramColorPageC(), 3);
    // Restoring the defaults changes memory and raises signals but saves nothing; writing the
    // files remains a separate step.
    QCOMPARE(filesInSettingsDir(), QStringList());
}

QTEST_GUILESS_MAIN(TestESLocalSetup)
#include "tst_eslocalsetup.moc"
