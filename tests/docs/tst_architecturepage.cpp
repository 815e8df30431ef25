#include <QtTest>

#include "KeptTemporaryDir.h"
#include "PageReferences.h"

// The architecture page names files, classes and members for the reader to find: each of them must be in
// the tree, so that a rename or a move fails here until the page follows it. Its arrows and its tables of steps
// give the order of each flow, which holds only while each function leads to the next by name.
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
    void everyArrowHolds_data();
    void everyArrowHolds();
    void everyStepFollowsOneAbove_data();
    void everyStepFollowsOneAbove();
    void theLinkCheckFollowsCallsAndConnections_data();
    void theLinkCheckFollowsCallsAndConnections();
    void stepsAndArrowsAreReadFromThePage();

private:
    // The tree the page describes, read once for all the checks.
    const PageReferences& tree() const
    {
        static const PageReferences references(root);
        return references;
    }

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
                                  "## Threads", "## How the forms' headers are made",
                                  "## (e) An alert after acknowledgement: its event marks",
                                  "## How a screen is scaled and its text fitted", "## Where the theme lives",
                                  "## Adding a runtime value", "## Adding a received sentence",
                                  "## Adding a theme", "## How the program ends"};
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
    QFETCH(QString, reference);
    const QString problem = tree().problemWith(reference);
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

namespace {

// Writes the files below the folder; false when one cannot be written.
bool writeTree(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile out(QDir(folder).filePath(file.key()));
        if (!QDir(folder).mkpath(QFileInfo(file.key()).path()) || !out.open(QIODevice::WriteOnly)
            || out.write(file.value()) != file.value().size())
            return false;
    }
    return true;
}

} // namespace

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
    QVERIFY(writeTree(tree.path(), files));
    QFETCH(QString, reference);
    QFETCH(QString, problem);
    QCOMPARE(PageReferences(tree.path()).problemWith(reference), problem);
}

void TestArchitecturePage::everyArrowHolds_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    for (const PageReferences::Link& link : PageReferences::linksOf(page))
        QTest::newRow(qPrintable(QStringLiteral("line %1: %2 \u2192 %3").arg(link.line).arg(link.from, link.to)))
            << link.from << link.to;
}

void TestArchitecturePage::everyArrowHolds()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    const QString problem = tree().linkProblem(from, to);
    QVERIFY2(problem.isEmpty(), qPrintable("docs/ARCHITECTURE.md: " + problem));
}

// Each step after the first of its table, but for those reached by an event, with the names of the steps above it.
void TestArchitecturePage::everyStepFollowsOneAbove_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("above");
    const QList<PageReferences::Step> steps = PageReferences::stepsOf(page);
    QStringList above;
    for (int i = 0; i < steps.size(); ++i) {
        const PageReferences::Step& step = steps.at(i);
        if (i > 0 && steps.at(i - 1).flow != step.flow)
            above.clear();
        if (!above.isEmpty() && !step.byEvent && !step.names.isEmpty())
            QTest::newRow(
                qPrintable(QStringLiteral("%1, step %2 (line %3)").arg(step.flow, step.number).arg(step.line)))
                << step.names << above;
        above += step.names;
    }
}

void TestArchitecturePage::everyStepFollowsOneAbove()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, above);
    for (const QString& from : qAsConst(above)) {
        for (const QString& to : qAsConst(names)) {
            if (tree().linkProblem(from, to).isEmpty())
                return;
        }
    }
    QFAIL("docs/ARCHITECTURE.md: no function of the steps above calls, emits or connects a function of this step; "
          "name the one that does, or begin the step with \"*By event:*\"");
}

// A small tree: calls, emits and connections lead on; a name in a comment, a connection the other way round or
// one made by a test does not.
void TestArchitecturePage::theLinkCheckFollowsCallsAndConnections_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");
    QTest::newRow("emit in the body") << "Relay::finish" << "Relay::stopped" << "";
    QTest::newRow("body past a brace in a text") << "Relay::start" << "Relay::started" << "";
    QTest::newRow("signal connected to a lambda") << "Relay::started" << "Relay::finish" << "";
    QTest::newRow("body defined in the class") << "Relay::count" << "Relay::size" << "";
    QTest::newRow("function of a file") << "core/Relay.cpp:startRelay" << "core/Relay.cpp:Relay::start" << "";
    QTest::newRow("connection the other way round")
        << "Relay::finish" << "Relay::started"
        << "Relay::finish \u2192 Relay::started: started is named neither in the body of Relay::finish nor after it "
           "in a statement";
    QTest::newRow("name in a comment")
        << "Relay::finish" << "Relay::count"
        << "Relay::finish \u2192 Relay::count: count is named neither in the body of Relay::finish nor after it in a "
           "statement";
    QTest::newRow("signal connected by a test only")
        << "Relay::stopped" << "Relay::start"
        << "Relay::stopped \u2192 Relay::start: no definition of Relay::stopped and no statement naming it";
    QTest::newRow("itself") << "Relay::start" << "core/Relay.cpp:Relay::start"
                            << "Relay::start \u2192 core/Relay.cpp:Relay::start: a function does not lead to itself";
    QTest::newRow("file") << "core/Relay.h" << "Relay::start"
                          << "core/Relay.h \u2192 Relay::start: core/Relay.h is not a function";
}

void TestArchitecturePage::theLinkCheckFollowsCallsAndConnections()
{
    KeptTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QMap<QString, QByteArray> files = {
        {"core/Relay.h", "class Relay : public QObject\n{\n    Q_OBJECT\npublic:\n    void start();\n    void finish();\n"
                         "    int count() const { return size(); }\n    int size() const;\n"
                         "signals:\n    void started();\n    void stopped();\n};\n"},
        {"core/Relay.cpp", "void Relay::start()\n{\n    const QString text = QStringLiteral(\"}\");\n"
                           "    connect(this, &Relay::started, this, [this] { finish(); });\n    emit started();\n}\n\n"
                           "void Relay::finish()\n{\n    // count() is up to date here\n    emit stopped();\n}\n\n"
                           "void startRelay(Relay& relay)\n{\n    relay.start();\n}\n"},
        {"tests/tst_relay.cpp", "void connectRelay(Relay& relay)\n{\n"
                                "    QObject::connect(&relay, &Relay::stopped, &relay, &Relay::start);\n}\n"},
    };
    QVERIFY(writeTree(tree.path(), files));
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);
    QCOMPARE(PageReferences(tree.path()).linkProblem(from, to), problem);
}

// Steps come from the tables of steps only, arrows between functions also across a line break, neither from
// fenced code.
void TestArchitecturePage::stepsAndArrowsAreReadFromThePage()
{
    const QString markdown = "## (x) A flow\n"
                             "| # | Step | Where |\n"
                             "| --- | --- | --- |\n"
                             "| 1 | It starts. | `Relay::start` \u2192 `Relay::started` |\n"
                             "| 2 | *By event:* the operator ends it. | `Relay::finish`, `core/Relay.h` |\n"
                             "\n"
                             "| What | Where |\n"
                             "| --- | --- |\n"
                             "| 3 | `Relay::size` |\n"
                             "```\n"
                             "`Relay::finish` \u2192 `Relay::start`\n"
                             "```\n"
                             "Then `Relay::started` \u2192\n"
                             "signal `Relay::stopped`; `core/` \u2192 `data/`.\n";
    const QList<PageReferences::Step> steps = PageReferences::stepsOf(markdown);
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.at(0).flow, QString("(x) A flow"));
    QCOMPARE(steps.at(0).number, QString("1"));
    QCOMPARE(steps.at(0).line, 4);
    QVERIFY(!steps.at(0).byEvent);
    QCOMPARE(steps.at(0).names, QStringList({"Relay::start", "Relay::started"}));
    QCOMPARE(steps.at(1).number, QString("2"));
    QVERIFY(steps.at(1).byEvent);
    QCOMPARE(steps.at(1).names, QStringList({"Relay::finish", "core/Relay.h"}));

    const QList<PageReferences::Link> links = PageReferences::linksOf(markdown);
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).from + " > " + links.at(0).to, QString("Relay::start > Relay::started"));
    QCOMPARE(links.at(0).line, 4);
    QCOMPARE(links.at(1).from + " > " + links.at(1).to, QString("Relay::started > Relay::stopped"));
    QCOMPARE(links.at(1).line, 13);
}

QTEST_GUILESS_MAIN(TestArchitecturePage)
#include "tst_architecturepage.moc"
