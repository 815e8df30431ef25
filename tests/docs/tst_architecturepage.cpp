#include <QtTest>

#include "KeptTemporaryDir.h"
#include "PageReferences.h"

// The architecture page names files, classes and members for the reader to find: each of them must be in
// the tree, so that a rename or a move fails here until the page follows it.
class TestArchitecturePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theFlowsNameTheirSteps();
    void everyNameIsInTheTree_data();
    void everyNameIsInTheTree();
    void theCheckSaysWhatIsMissing_data();
    void theCheckSaysWhatIsMissing();

private:
    const QString root = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
    QString page;
};

void TestArchitecturePage::initTestCase()
{
    QFile file(QDir(root).filePath(QStringLiteral("docs/ARCHITECTURE.md")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + " cannot be read"));
    page = QString::fromUtf8(file.readAll());
}

// A section whose names the parsing missed would pass the check below without checking anything.
void TestArchitecturePage::theFlowsNameTheirSteps()
{
    const QStringList headings = {"## (a) A received record to the screen", "## (b) A changed setting to the junction box",
                                  "## (c) An alert in, shown, acknowledged", "## (d) An echo image to the echogram",
                                  "## Threads", "## How the forms' headers are made"};
    for (const QString& heading : headings) {
        const int start = page.indexOf(heading);
        QVERIFY2(start >= 0, qPrintable("no section \"" + heading + "\""));
        const int end = page.indexOf(QStringLiteral("\n## "), start + 1);
        const QString section = page.mid(start, end < 0 ? -1 : end - start);
        QVERIFY2(PageReferences::of(section).size() >= 5, qPrintable("\"" + heading + "\" names fewer than 5 places"));
    }
}

void TestArchitecturePage::everyNameIsInTheTree_data()
{
    QTest::addColumn<QString>("reference");
    for (const PageReferences::Reference& reference : PageReferences::of(page))
        QTest::newRow(qPrintable(QStringLiteral("line %1: %2").arg(reference.line).arg(reference.text)))
            << reference.text;
}

void TestArchitecturePage::everyNameIsInTheTree()
{
    static const PageReferences tree(root);
    QFETCH(QString, reference);
    const QString problem = tree.problemWith(reference);
    QVERIFY2(problem.isEmpty(), qPrintable("docs/ARCHITECTURE.md names " + problem));
}

// A small tree: what it has passes, and each kind of missing name is told as such.
void TestArchitecturePage::theCheckSaysWhatIsMissing_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("problem");
    QTest::newRow("file") << "core/Thing.h" << "";
    QTest::newRow("folder") << "core/" << "";
    QTest::newRow("pattern") << "forms/make_*.py" << "";
    QTest::newRow("missing file") << "core/Missing.cpp" << "core/Missing.cpp: no such file or folder";
    QTest::newRow("pattern without match") << "forms/make_*.ui" << "forms/make_*.ui: no file matches";
    QTest::newRow("defined member in source") << "core/Thing.cpp:Thing::run" << "";
    QTest::newRow("declared signal in header") << "core/Thing.h:Thing::started" << "";
    QTest::newRow("member not in named file")
        << "core/Thing.cpp:Thing::started" << "core/Thing.cpp:Thing::started: Thing::started is not in core/Thing.cpp";
    QTest::newRow("another class's member")
        << "core/Thing.cpp:OtherThing::run" << "core/Thing.cpp:OtherThing::run: OtherThing::run is not in core/Thing.cpp";
    QTest::newRow("word in file") << "forms/make_a.py:write_form" << "";
    QTest::newRow("word not in file") << "forms/make_a.py:write" << "forms/make_a.py:write: write is not in forms/make_a.py";
    QTest::newRow("name in missing file") << "core/Missing.h:Thing" << "core/Missing.h:Thing: no such file or folder";
    QTest::newRow("member") << "Thing::started" << "";
    QTest::newRow("member defined in source only") << "Thing::helperOfRun" << "";
    QTest::newRow("missing member") << "Thing::walk" << "Thing::walk: class Thing (core/Thing.h) has no member walk";
    QTest::newRow("class") << "Thing" << "";
    QTest::newRow("struct") << "Pair" << "";
    QTest::newRow("declared only") << "Ghost" << "Ghost: no header of the tree defines class Ghost";
    QTest::newRow("member of missing class") << "Ghost::run" << "Ghost::run: no header of the tree defines class Ghost";
    QTest::newRow("class in build output") << "Generated" << "Generated: no header of the tree defines class Generated";
    QTest::newRow("not a name") << "ctest -R docs" << "ctest -R docs: neither a path, a Class::member nor a class name";
}

void TestArchitecturePage::theCheckSaysWhatIsMissing()
{
    KeptTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QMap<QString, QByteArray> files = {
        {"core/Thing.h", "class Ghost;\nclass Thing : public QObject\n{\n    Q_OBJECT\npublic:\n    void run();\n"
                         "signals:\n    void started(int count);\n};\nstruct Pair {\n    int a;\n};\n"},
        {"core/Thing.cpp", "void Thing::run()\n{\n}\n\nvoid Thing::helperOfRun()\n{\n}\n"},
        {"forms/make_a.py", "def write_form():\n    pass\n"},
        {"build-sanitize/Generated.h", "class Generated\n{\n};\n"},
    };
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QVERIFY(QDir(tree.path()).mkpath(QFileInfo(file.key()).path()));
        QFile out(QDir(tree.path()).filePath(file.key()));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.value());
    }
    QFETCH(QString, reference);
    QFETCH(QString, problem);
    QCOMPARE(PageReferences(tree.path()).problemWith(reference), problem);
}

QTEST_GUILESS_MAIN(TestArchitecturePage)
#include "tst_architecturepage.moc"
