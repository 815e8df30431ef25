/*
 * Checks a source tree's includes against a layer order read from the architecture page, and
 * against a hand-kept list of permitted upward includes. LayerIncludes reads the page's text and
 * finds the includes that reach up; the tests here compare its results with the list in both
 * directions, so an unlisted include fails and so does a listed use that is gone. The list is also
 * compared with the page's own table of folder pairs. The page's text and the order are read once,
 * before the other tests, which all work from them or from a small tree written for the purpose.
 */
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "LayerIncludes.h"

namespace {
// The includes by which a folder builds on a folder above it, grouped by the pair of folders. Each use names
// the headers, the files that include some of them, and why; an include of the tree that reaches up must stand
// here, and a use that is no longer made fails, so that the list says what the tree does.
struct Use
{
    // Only shown in the message about a stale use; it plays no part in matching, so it can be
    // reworded freely.
    QString reason;
    // Paths from the root of the tree, compared as exact strings with the path of a found include,
    // so "comms/Port.h" matches while a bare "Port.h" would not.
    QStringList headers;
    // Paths from the root of the tree, starting with the lower folder of the pair. Within one use
    // each file may include any of the headers, so files with different needs belong in separate
    // uses.
    QStringList files;
};

struct FolderPair
{
    // The lower folder, whose files do the including. It must stand before the other folder in the
    // page's order.
    QString from;
    QString to;
    // One file may stand in several uses of a pair, as
    // echogram/SingleES_TransducerRuntimeWidget.cpp does; each use then needs an include of its
    // own from that file.
    QList<Use> uses;
};

// The sequence of the pairs matters, because it is compared with the page's table entry by entry.
// A new pair therefore needs a row at the same place in the page, while a new use within an
// existing pair needs none.
const QList<FolderPair> upwardUses = {
    {"data", "nmea",
     {{"the data classes send their records and change notices through the notification object of the sentences",
       {"nmea/SignalEmitter.h"},
       {"data/AbstractDataClass.cpp", "data/MarkClass.cpp", "data/RuntimeSerializableClass.cpp",
        "data/SerializableClass.cpp", "data/SetupSerializableClass.cpp"}},
      {"the record reader follows the pairing handler, found in the handler container, and has it pair again when "
       "a record fails",
       {"nmea/HandlerPtlvPair.h", "nmea/NmeaHandlerContainer.h"},
       {"data/SerializationController.cpp"}}}},
    {"data", "comms",
     {{"the ports setup answers for a port given by its name", {"comms/Port.h"}, {"data/TmpPortsSetupAdapter.cpp"}},
      {"the SFI validator accepts the SFIs on the network", {"comms/ListOfSfisOnNetwork.h"},
       {"data/ValidatorFactory.cpp"}}}},
    {"data", "echogram",
     {{"the data root builds the echo buffers and the echogram colour palettes with the rest of the data tree",
       {"echogram/EchogramColorPalettes.h", "echogram/MultipleES_TransducersBuffer.h"},
       {"data/ESDataClass.cpp"}}}},
    {"nmea", "comms",
     {{"a handler, and the notification object's signals, carry the port a sentence came in on or goes out by",
       {"comms/Port.h"},
       {"nmea/NmeaHandler.h", "nmea/SignalEmitter.h"}},
      {"the pairing, SFI-change and SFI-acknowledgement handlers read and change the SFIs on the network",
       {"comms/ListOfSfisOnNetwork.h"},
       {"nmea/HandlerPtlvPair.cpp", "nmea/HandlerPtlvSfiAck.cpp", "nmea/HandlerPtlvSfiChange.cpp"}},
      {"the error-statistics sentence reports and resets the communication error counters",
       {"comms/ErrorLogger.h", "comms/NmeaOverUdpErrorLogger.h", "comms/UdpErrorLogger.h"},
       {"nmea/HandlerPtlvVmpcgter.cpp"}}}},
    {"nmea", "propertyinfo",
     {{"the notification object's option-list signals carry the direction of the press",
       {"propertyinfo/EnumButtonDir.h"},
       {"nmea/SignalEmitter.h"}}}},
    {"comms", "alerts",
     {{"every heartbeat sentence received is handed to the heartbeat receiver", {"alerts/HeartbeatReceiver.h"},
       {"comms/ExternalNmeaController.cpp"}}}},
    {"comms", "logging",
     {{"received and sent sentences and input errors are written to the communication logs",
       {"logging/CommunicationsLogging.h", "logging/InputErrorLogger.h", "logging/MessageLogger.h"},
       {"comms/BinaryInputBuffer.cpp", "comms/ExternalNmeaController.cpp", "comms/NmeaController.cpp",
        "comms/NmeaDatagramGroup.cpp", "comms/NmeaInputBuffer.cpp", "comms/socketInterface.cpp"}}}},
    {"echogram", "widgets",
     {{"the echogram view, its scales and the palettes are drawn in the colours of the theme in force",
       {"widgets/CustomColorDefinitions.h", "widgets/ThemeColorSingleton.h", "widgets/enum_ColorPalette.h"},
       {"echogram/DepthMarks.cpp", "echogram/EchogramColorPalettes.cpp",
        "echogram/SingleES_TransducerRuntimeWidget.cpp", "echogram/SingleES_TransducerRuntimeWidget.h",
        "echogram/TimeMarks.cpp"}},
      {"the echogram view is sized by the display scaling and by the runtime pages' preview factors",
       {"widgets/CustomLayout.h", "widgets/RuntimeWidget.h"},
       {"echogram/SingleES_TransducerRuntimeWidget.cpp"}},
      {"the view's read-outs and the depth scale's figures are the toolkit's outlined and fitted labels",
       {"widgets/OutlinedLabel.h", "widgets/OutlinedTextLabel.h", "widgets/TextFitting.h"},
       {"echogram/DepthMarks.cpp", "echogram/SingleES_TransducerRuntimeWidget.cpp"}},
      {"the time axis's hour labels, moved with every frame, are the toolkit's labels that keep their drawings",
       {"widgets/KeptDrawingLabel.h"},
       {"echogram/TimeMarks.cpp"}}}},
    {"echogram", "propertyinfo",
     {{"the echogram view follows the descriptors of its page's and its channel's settings",
       {"propertyinfo/ESDataInfoClass.h", "propertyinfo/PropertyInfo.h", "propertyinfo/SetupPropertyInfo.h"},
       {"echogram/SingleES_TransducerRuntimeWidget.cpp"}}}},
    {"echogram", "logging",
     {{"the echo hub registers the types of the history records with Qt when it is made",
       {"logging/HistorySerializableClass.h"},
       {"echogram/MultipleES_TransducersBuffer.cpp"}},
      {"the marks view labels the marks of the depth history, given as history points", {"logging/BasicHistoryPoint.h"},
       {"echogram/MarksWidget.h"}}}},
    {"widgets", "propertyinfo",
     {{"a button bound straight to one setting's descriptor",
       {"propertyinfo/EnumPropertyInfo.h", "propertyinfo/SetupPropertyInfo.h"},
       {"widgets/ExtendedRuntimeScreenButton.cpp"}},
      {"a table of the texts of runtime values' descriptors",
       {"propertyinfo/PropertyInfo.h", "propertyinfo/RuntimePropertyInfo.h"},
       {"widgets/InformationWidget.cpp"}},
      {"lists the choices of the descriptor of the pressed button",
       {"propertyinfo/AbstractDataInfoClass.h", "propertyinfo/DataInfoSingleton.h"},
       {"widgets/LongPressMenuScreen.cpp"}}}},
    {"widgets", "screens",
     {{"sets and follows the brightness of the main window it is in", {"screens/BaseScreen.h"},
       {"widgets/BrightnessSliderWrapper.cpp"}},
      {"follows the dimming commands for the main window it is made by, and sets its brightness",
       {"screens/BaseScreen.h"},
       {"widgets/DimmingPresetController.cpp"}},
      {"once shown, has the main window raise its dimming overlay above it", {"screens/BaseScreen.h"},
       {"widgets/CustomDialog.cpp"}},
      {"tells a wrong password in the main window's one message dialog", {"screens/BaseScreen.h"},
       {"widgets/PasswordWidget.cpp"}}}},
    {"widgets", "setup",
     {{"the scaling leaves the tiles of the system menu, which size themselves, unscaled",
       {"setup/SystemMenuWidgetContainer.h", "setup/SystemSetupWidgetContainer.h"},
       {"widgets/CustomLayout.cpp"}}}},
    {"propertyinfo", "screens",
     {{"a model interface that shows a keyboard or the password pad raises the main window's dimming overlay above "
       "it",
       {"screens/BaseScreen.h"},
       {"propertyinfo/AbstractModelInterface.cpp"}}}},
    {"screens", "alerts",
     {{"the main window holds the alert panel and follows its requests to dim", {"alerts/AlarmWidget.h"},
       {"screens/BaseScreen.cpp"}}}},
    {"screens", "setup",
     {{"the setup menu holds the setup screens and the system menu with its tiles, and the auto-TVG question",
       {"setup/AutoTvgDialogHandler.h", "setup/DuR210Setup.h", "setup/EsSetupScreens.h", "setup/SystemMenuWidgetContainer.h",
        "setup/SystemSetupWidget.h", "setup/SystemSetupWidgetContainer.h"},
       {"screens/SetupScreens.cpp"}},
      {"the runtime pages hold the transducer frequency selector", {"setup/TransducerFrequencySelector.h"},
       {"screens/RuntimeScreens.cpp"}}}},
    {"screens", "diagnostics",
     {{"the main window holds the echo scope and the SNR calibration",
       {"diagnostics/EchoScopeWidget.h", "diagnostics/SnrCalibrationWidget.h"},
       {"screens/BaseScreen.cpp"}}}},
    {"setup", "diagnostics",
     {{"the echosounder setup screens hold the diagnostics screen", {"diagnostics/ESDiagnosticsSetupScreen.h"},
       {"setup/EsSetupScreens.cpp"}}}},
};

// An include is excused only when its file and its header stand together in one use of the right
// pair. A file listed in one use and a header listed in another do not add up to permission.
bool isListed(const LayerIncludes::Include& include)
{
    // The first part of the path is the layer, however deep the file lies: "core/sub/B.cpp" gives
    // "core".
    const QString from = include.file.section(QLatin1Char('/'), 0, 0);
    for (const FolderPair& pair : upwardUses)
        if (pair.from == from && pair.to == include.folder)
            for (const Use& use : pair.uses)
                if (use.files.contains(include.file) && use.headers.contains(include.path))
                    return true;
    return false;
}

// One line for each include, for the failure messages; an empty list gives an empty string.
QString listed(const QList<LayerIncludes::Include>& includes)
{
    QStringList lines;
    for (const LayerIncludes::Include& include : includes)
        lines.append(include.file + " includes \"" + include.header + "\"");
    return lines.join(QLatin1Char('\n'));
}

// Creates or overwrites a file of the small test tree. The folders are made first, since opening a
// file for writing does not create them, and a write that falls short counts as failure. The file
// is closed on return, before the tree is searched.
bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

// The folders are layers in the order the architecture page gives: each folder includes only folders below it,
// beyond the uses listed above, and the page's table names the pairs of folders of that list.
class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other tests and their data functions, and runs none of them if
    // it fails. They can therefore rely on the page and the order being filled.
    void initTestCase();
    void everyFolderOfTheProgramIsALayer();
    void foldersIncludeOnlyFoldersBelow_data();
    void foldersIncludeOnlyFoldersBelow();
    void everyListedUseIsStillMade();
    void thePageNamesThePairsOfTheList();
    void theCheckFindsWhatReachesUp_data();
    void theCheckFindsWhatReachesUp();

private:
    // The root lies three levels above the test data folder; cleanPath takes the ".." parts out of
    // the text, so "/src/tests/docs/data/../../.." would become "/src". TEST_DATA_DIR has to be a
    // string literal for the joining to compile.
    const QString root = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
    QString page;
    // The layers from the lowest to the highest, so a smaller index means a lower folder.
    QStringList order;
};

void TestLayers::initTestCase()
{
    QFile file(QDir(root).filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + " cannot be read"));
    page = QString::fromUtf8(file.readAll());
    order = LayerIncludes::orderIn(page, QStringLiteral("## Layers"));
    // Must come before the comparisons below, which take the first and last elements and need a
    // list that is not empty.
    QVERIFY2(!order.isEmpty(), "the page gives no layer order under \"## Layers\"");
    // The two ends are fixed here so that a list read upside down, or cut short at either end, is
    // noticed before the other tests rely on it.
    QCOMPARE(order.constFirst(), QStringLiteral("core"));
    QCOMPARE(order.constLast(), QStringLiteral("app"));
}

// A folder of the program's sources that is neither a layer nor named beside the layers would escape the check.
void TestLayers::everyFolderOfTheProgramIsALayer()
{
    const QStringList beside = LayerIncludes::foldersOfParagraph(page, QStringLiteral("Beside the layers"));
    QStringList unchecked;
    const QDir tree(root);
    for (const QString& folder : tree.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir sources(tree.filePath(folder));
        // Only folders directly under the root that have a CMakeLists.txt and at least one .h or
        // .cpp file of their own are asked about. Sources lying solely in sub-folders do not make
        // a folder count.
        if (folder == QLatin1String("tests") || !sources.exists(QStringLiteral("CMakeLists.txt"))
            || sources.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files).isEmpty())
            continue;
        if (!order.contains(folder) && !beside.contains(folder))
            unchecked.append(folder + "/");
    }
    QVERIFY2(unchecked.isEmpty(), qPrintable("neither a layer nor beside the layers: " + unchecked.join(", ")));
}

// One row for each layer, so an offending include in one folder does not hide those in another.
void TestLayers::foldersIncludeOnlyFoldersBelow_data()
{
    QTest::addColumn<QString>("folder");
    for (const QString& folder : order)
        QTest::newRow(qPrintable(folder)) << folder;
}

void TestLayers::foldersIncludeOnlyFoldersBelow()
{
    QFETCH(QString, folder);
    QList<LayerIncludes::Include> upward;
    // The includes are gathered before the verdict, so one run shows every unlisted include of the
    // folder.
    for (const LayerIncludes::Include& include : LayerIncludes(root, order).upwardIncludes(folder))
        if (!isListed(include))
            upward.append(include);
    QVERIFY2(upward.isEmpty(), qPrintable(folder + "/ builds on folders above it, and the list of uses says "
                                                   "nothing of it:\n" + listed(upward)));
}

// Each use of the list is made: every file it names includes one of its headers, every header is included by one
// of its files, and the pair of folders is the one of the files and the headers.
void TestLayers::everyListedUseIsStillMade()
{
    const LayerIncludes layers(root, order);
    QStringList stale;
    for (const FolderPair& pair : upwardUses) {
        // One comparison covers two mistakes: an upper folder missing from the order has index -1,
        // which no valid lower index is less than, and a pair written the wrong way round fails
        // too. A bad pair ends the test at once, before stale uses are reported.
        QVERIFY2(order.indexOf(pair.from) >= 0 && order.indexOf(pair.from) < order.indexOf(pair.to),
                 qPrintable(pair.from + "/ > " + pair.to + "/ is no pair of a folder and one above it"));
        const QList<LayerIncludes::Include> upward = layers.upwardIncludes(pair.from);
        for (const Use& use : pair.uses) {
            // Started afresh for each use, so an include that satisfies one use does not keep
            // another alive.
            QStringList filesUsed;
            QStringList headersUsed;
            for (const LayerIncludes::Include& include : upward)
                if (use.files.contains(include.file) && use.headers.contains(include.path)) {
                    filesUsed.append(include.file);
                    headersUsed.append(include.path);
                }
            // One matching include is enough for a file, and likewise for a header below; not
            // every combination of the two has to occur. A use with three files and two headers
            // can be satisfied by three includes.
            for (const QString& file : use.files)
                if (!filesUsed.contains(file))
                    stale.append(file + " includes none of " + use.headers.join(", ") + " (" + use.reason + ")");
            for (const QString& header : use.headers)
                if (!headersUsed.contains(header))
                    stale.append(header + " is included by none of " + use.files.join(", ") + " (" + use.reason + ")");
        }
    }
    QVERIFY2(stale.isEmpty(), qPrintable("uses no longer made; drop them from the list:\n" + stale.join("\n")));
}

// Both lists hold entries of the form "data>nmea" and must agree in content, sequence and number,
// so a pair split over two entries of the list would appear twice and fail unless the page did the
// same.
void TestLayers::thePageNamesThePairsOfTheList()
{
    QStringList pairs;
    for (const FolderPair& pair : upwardUses)
        pairs.append(pair.from + ">" + pair.to);
    QCOMPARE(LayerIncludes::pairsIn(page, QStringLiteral("## What reaches up a layer")), pairs);
}

// A small tree in the order data, core, screens: which includes of core/ reach up.
void TestLayers::theCheckFindsWhatReachesUp_data()
{
    // The row's line is written into this file. An empty folder column means that no upward
    // include is expected.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder above") << "core/A.cpp" << "#include \"screens/Main.h\"" << "screens";
    QTest::newRow("header of a folder above") << "core/A.h" << "#include \"screens/Main.h\"" << "screens";
    // Two steps up from core/sub/ reach the root, so this resolves to screens/Main.h although the
    // text does not begin with a layer's name.
    QTest::newRow("from a sub-folder, by path") << "core/sub/B.cpp" << "#include \"../../screens/Main.h\"" << "screens";
    QTest::newRow("folder below") << "core/A.cpp" << "#include \"data/Model.h\"" << "";
    QTest::newRow("own folder") << "core/A.cpp" << "#include \"core/B.h\"" << "";
    QTest::newRow("beside the file") << "core/sub/B.cpp" << "#include \"C.h\"" << "";
    // The text begins with a higher layer's name, but core/sub/screens/Local.h exists beside the
    // including file, so the include stays within core/.
    QTest::newRow("a sub-folder's own header") << "core/sub/B.cpp" << "#include \"screens/Local.h\"" << "";
    QTest::newRow("generated form header") << "core/A.cpp" << "#include \"ui_Main.h\"" << "";
    // The folder forms is not in the order given to the check, so it is neither above nor below
    // core.
    QTest::newRow("folder outside the order") << "core/A.cpp" << "#include \"forms/Rows.h\"" << "";
    QTest::newRow("commented out") << "core/A.cpp" << "// #include \"screens/Main.h\"" << "";
}

void TestLayers::theCheckFindsWhatReachesUp()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QString, folder);
    KeptTemporaryDir tree;
    QVERIFY(tree.isValid());
    // Both headers under a screens folder are written for each row, so an include can be resolved
    // to the one in the upper layer or to the one beside the file.
    QVERIFY(write(tree.filePath("screens/Main.h"), ""));
    QVERIFY(write(tree.filePath("core/sub/screens/Local.h"), ""));
    // The extra include of core's own header stands in each row, so a row expecting one result
    // also shows that this line is not counted and that the search goes on past it.
    QVERIFY(write(tree.filePath(file), "#include \"core/B.h\"\n" + line.toUtf8() + "\n"));

    const QList<LayerIncludes::Include> upward = LayerIncludes(tree.path(), {"data", "core", "screens"}).upwardIncludes("core");
    if (folder.isEmpty()) {
        QVERIFY2(upward.isEmpty(), qPrintable(listed(upward)));
        return;
    }
    // Stops the test on an empty list, before constFirst is called on it.
    QCOMPARE(upward.size(), 1);
    QCOMPARE(upward.constFirst().file, file);
    QCOMPARE(upward.constFirst().folder, folder);
    // The path is the one from the root even where the line says "../../screens/Main.h". The list
    // of uses depends on this, since it names headers in that form only.
    QCOMPARE(upward.constFirst().path, QStringLiteral("screens/Main.h"));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
