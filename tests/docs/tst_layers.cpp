#include <QtTest>

#include "KeptTemporaryDir.h"
#include "LayerIncludes.h"

namespace {
// The includes of core/ and widgets/ that reach above them on purpose. Each entry is one file and the folder
// it may include, with the reason; an entry that is no longer used fails, so that the list stays short.
struct Exception
{
    QString file;
    QString folder;
    QString reason;
};

const QList<Exception> exceptions = {
    {"widgets/BrightnessSliderWrapper.cpp", "screens", "sets and follows the brightness of the main window it is in"},
    {"widgets/CustomDialog.cpp", "screens", "once shown, has the main window raise its dimming overlay above it"},
    {"widgets/PasswordWidget.cpp", "screens", "tells a wrong password in the main window's one message dialog"},
    {"widgets/ExtendedRuntimeScreenButton.cpp", "propertyinfo", "a button bound straight to one setting's descriptor"},
    {"widgets/InformationWidget.cpp", "propertyinfo", "a table of the texts of runtime values' descriptors"},
    {"widgets/LongPressMenuScreen.cpp", "propertyinfo", "lists the choices of the descriptor of the pressed button"},
    {"widgets/CustomLayout.cpp", "setup", "leaves the tiles of the system menu, which size themselves, unscaled"},
};

bool excepted(const LayerIncludes::Include& include)
{
    for (const Exception& exception : exceptions)
        if (exception.file == include.file && exception.folder == include.folder)
            return true;
    return false;
}

QString listed(const QList<LayerIncludes::Include>& includes)
{
    QStringList lines;
    for (const LayerIncludes::Include& include : includes)
        lines.append(include.file + " includes \"" + include.header + "\"");
    return lines.join(QLatin1Char('\n'));
}

bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

// The folders are layers in the order the architecture page gives: core/ and widgets/ include only folders
// below them, beyond the exceptions above.
class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void foldersIncludeOnlyFoldersBelow_data();
    void foldersIncludeOnlyFoldersBelow();
    void everyExceptionIsStillNeeded();
    void theCheckFindsWhatReachesUp_data();
    void theCheckFindsWhatReachesUp();

private:
    const QString root = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
    QStringList order;
};

void TestLayers::initTestCase()
{
    QFile page(QDir(root).filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName() + " cannot be read"));
    order = LayerIncludes::orderIn(QString::fromUtf8(page.readAll()), QStringLiteral("## Layers"));
    // Every folder of the program, and the composition root last.
    const QStringList programFolders = {"data", "core", "nmea", "comms", "echogram", "widgets", "propertyinfo",
                                        "screens", "alerts", "setup", "logging", "diagnostics", "app"};
    for (const QString& folder : programFolders)
        QVERIFY2(order.contains(folder), qPrintable("the page's layer order has no " + folder + "/"));
    QCOMPARE(order.constLast(), QStringLiteral("app"));
}

void TestLayers::foldersIncludeOnlyFoldersBelow_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("core") << "core";
    QTest::newRow("widgets") << "widgets";
}

void TestLayers::foldersIncludeOnlyFoldersBelow()
{
    QFETCH(QString, folder);
    QList<LayerIncludes::Include> upward;
    for (const LayerIncludes::Include& include : LayerIncludes(root, order).upwardIncludes(folder))
        if (!excepted(include))
            upward.append(include);
    QVERIFY2(upward.isEmpty(), qPrintable(folder + "/ builds on folders above it:\n" + listed(upward)));
}

void TestLayers::everyExceptionIsStillNeeded()
{
    const LayerIncludes layers(root, order);
    for (const Exception& exception : exceptions) {
        const QString folder = exception.file.section(QLatin1Char('/'), 0, 0);
        bool used = false;
        for (const LayerIncludes::Include& include : layers.upwardIncludes(folder))
            used = used || (include.file == exception.file && include.folder == exception.folder);
        QVERIFY2(used, qPrintable(exception.file + " no longer includes " + exception.folder
                                  + "/: drop its exception (" + exception.reason + ")"));
    }
}

// A small tree in the order data, core, screens: which includes of core/ reach up.
void TestLayers::theCheckFindsWhatReachesUp_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder above") << "core/A.cpp" << "#include \"screens/Main.h\"" << "screens";
    QTest::newRow("header of a folder above") << "core/A.h" << "#include \"screens/Main.h\"" << "screens";
    QTest::newRow("from a sub-folder, by path") << "core/sub/B.cpp" << "#include \"../../screens/Main.h\"" << "screens";
    QTest::newRow("folder below") << "core/A.cpp" << "#include \"data/Model.h\"" << "";
    QTest::newRow("own folder") << "core/A.cpp" << "#include \"core/B.h\"" << "";
    QTest::newRow("beside the file") << "core/sub/B.cpp" << "#include \"C.h\"" << "";
    QTest::newRow("a sub-folder's own header") << "core/sub/B.cpp" << "#include \"screens/Local.h\"" << "";
    QTest::newRow("generated form header") << "core/A.cpp" << "#include \"ui_Main.h\"" << "";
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
    QVERIFY(write(tree.filePath("screens/Main.h"), ""));
    QVERIFY(write(tree.filePath("core/sub/screens/Local.h"), ""));
    QVERIFY(write(tree.filePath(file), "#include \"core/B.h\"\n" + line.toUtf8() + "\n"));

    const QList<LayerIncludes::Include> upward = LayerIncludes(tree.path(), {"data", "core", "screens"}).upwardIncludes("core");
    if (folder.isEmpty()) {
        QVERIFY2(upward.isEmpty(), qPrintable(listed(upward)));
        return;
    }
    QCOMPARE(upward.size(), 1);
    QCOMPARE(upward.constFirst().file, file);
    QCOMPARE(upward.constFirst().folder, folder);
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
