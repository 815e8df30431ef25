#include <QtTest>

#include "KeptTemporaryDir.h"
#include "PageReferences.h"
#include "core/ApplicationRestart.h"
#include "core/MainThreadWatchdog.h"
#include "core/ProgramEnding.h"
#include "core/StandardErrorWriter.h"
#include "logging/HistoryLogger.h"
#include "nmea/NmeaHandlerContainer.h"

// The pages under docs/ (the architecture page and the pages it links) name files, classes and members for the
// reader to find: each of them must be in the tree, so that a rename or a move fails here until the page follows
// it. Their arrows and tables of steps give the order of each flow, which holds only while each function leads to
// the next by name. Their figures hold while the constants they are tied to keep their values, and their counts of
// the tree while the tree has as many. The architecture page opens with a short front for a newcomer, which links
// every flow and every change recipe, and no table line is too long to read.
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
    void everyFigureIsItsConstant_data();
    void everyFigureIsItsConstant();
    void theFigureCheckReadsTheConstant_data();
    void theFigureCheckReadsTheConstant();
    void figuresAreReadFromThePage();
    void noConstantStandsBesideAnUntiedNumber();
    void untiedNumbersAreReadFromThePage();
    void theCountsOfTheTreeHold_data();
    void theCountsOfTheTreeHold();
    void theSettingRecipeHasNoLooseNumber();
    void theThemesAreCountedOnlyWhereTheCountIsTied();
    void theRestartWaitsFillTheLimitAsThePageSays();
    void eachRecipeOpensWithItsFilesAndTests();
    void theScalingFilesAreTheListedOnes();
    void theOptionReadersAreTheListedOnes();
    void noTableLineIsTooLong();
    void theFrontIsShortAndLinksEveryFlowAndRecipe();
    void everyLinkLeadsToAHeading_data();
    void everyLinkLeadsToAHeading();
    void theLinkCheckReadsHeadingsAsTheWebViewDoes();

private:
    // The tree the page describes, read once for all the checks.
    const PageReferences& tree() const
    {
        static const PageReferences references(root);
        return references;
    }

    const QString root = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
    QMap<QString, QString> pages;  // every page under docs/, by its path from the root
    QString page;                  // the architecture page, which the front opens
};

namespace {

const QString frontPage = QStringLiteral("docs/ARCHITECTURE.md");
// The front ends with this section, the index of the flows and the recipes.
const QString lastSectionOfTheFront = QStringLiteral("## Where to read on");
const int frontWords = 1200;
const int longestTableLine = 400;

// The section of the page whose heading begins so, and the line the heading stands on; empty when there is none.
QString sectionOf(const QString& page, const QString& heading, int& line)
{
    const int start = page.indexOf(QStringLiteral("\n") + heading);
    if (start < 0)
        return QString();
    line = page.leftRef(start + 1).count(QLatin1Char('\n')) + 1;
    const int end = page.indexOf(QStringLiteral("\n## "), start + 1);
    return page.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

// The section of whichever page has it, and that page.
QString sectionOf(const QMap<QString, QString>& pages, const QString& heading, QString& pageName, int& line)
{
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        const QString section = sectionOf(page.value(), heading, line);
        if (!section.isEmpty()) {
            pageName = page.key();
            return section;
        }
    }
    return QString();
}

} // namespace

void TestArchitecturePage::initTestCase()
{
    const QDir docs(QDir(root).filePath(QStringLiteral("docs")));
    for (const QString& name : docs.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile file(docs.filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + " cannot be read"));
        pages.insert(QStringLiteral("docs/") + name, QString::fromUtf8(file.readAll()));
    }
    page = pages.value(frontPage);
    QVERIFY2(!page.isEmpty(), qPrintable(frontPage + " is missing or empty"));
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
                                  "## Adding a theme", "## The orderly ending",
                                  "## The watchdog's limits and the restart's waits", "## The endings, one by one",
                                  "## How the history and the logs are kept", "## The file rules",
                                  "## A store of a setup, step by step", "## Where values are checked",
                                  "## What a missing or removed logging device reaches",
                                  "## (f) A received setting to a runtime button", "## Adding a setting",
                                  "## A received dimming command", "## Layers", "## What reaches up a layer"};
    for (const QString& heading : headings) {
        int line = 0;
        QString pageName;
        const QString section = sectionOf(pages, heading, pageName, line);
        QVERIFY2(!section.isEmpty(), qPrintable("no page under docs/ has a section \"" + heading + "\""));
        QVERIFY2(PageReferences::of(section).size() >= 5, qPrintable("\"" + heading + "\" names fewer than 5 places"));
    }
}

void TestArchitecturePage::everyNameIsInTheTree_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("reference");
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        for (const PageReferences::Reference& reference : PageReferences::of(page.value()))
            QTest::newRow(qPrintable(QStringLiteral("%1 line %2: %3").arg(page.key()).arg(reference.line).arg(reference.text)))
                << page.key() << reference.text;
    }
}

void TestArchitecturePage::everyNameIsInTheTree()
{
    QFETCH(QString, pageName);
    QFETCH(QString, reference);
    const QString problem = tree().problemWith(reference);
    QVERIFY2(problem.isEmpty(), qPrintable(pageName + " names " + problem));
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
    QTest::newRow("constant member") << "Thing::limit" << "";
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
                         "    static constexpr int limit = 3;\n"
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
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        for (const PageReferences::Link& link : PageReferences::linksOf(page.value()))
            QTest::newRow(qPrintable(
                QStringLiteral("%1 line %2: %3 \u2192 %4").arg(page.key()).arg(link.line).arg(link.from, link.to)))
                << page.key() << link.from << link.to;
    }
}

void TestArchitecturePage::everyArrowHolds()
{
    QFETCH(QString, pageName);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const QString problem = tree().linkProblem(from, to);
    QVERIFY2(problem.isEmpty(), qPrintable(pageName + ": " + problem));
}

// Each step after the first of its table, but for those reached by an event, with the names of the steps above it.
void TestArchitecturePage::everyStepFollowsOneAbove_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("above");
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        const QList<PageReferences::Step> steps = PageReferences::stepsOf(page.value());
        QStringList above;
        for (int i = 0; i < steps.size(); ++i) {
            const PageReferences::Step& step = steps.at(i);
            if (i > 0 && steps.at(i - 1).flow != step.flow)
                above.clear();
            if (!above.isEmpty() && !step.byEvent && !step.names.isEmpty())
                QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2, step %3 (line %4)").arg(page.key(), step.flow, step.number).arg(step.line)))
                    << page.key() << step.names << above;
            above += step.names;
        }
    }
}

void TestArchitecturePage::everyStepFollowsOneAbove()
{
    QFETCH(QString, pageName);
    QFETCH(QStringList, names);
    QFETCH(QStringList, above);
    for (const QString& from : qAsConst(above)) {
        for (const QString& to : qAsConst(names)) {
            if (tree().linkProblem(from, to).isEmpty())
                return;
        }
    }
    QFAIL(qPrintable(pageName + ": no function of the steps above calls, emits or connects a function of this step; "
                                "name the one that does, or begin the step with \"*By event:*\""));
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

// Steps come from the tables of steps only, a row without a number going on with the step above it; arrows between
// functions also across a line break; neither from fenced code.
void TestArchitecturePage::stepsAndArrowsAreReadFromThePage()
{
    const QString markdown = "## (x) A flow\n"
                             "| # | Step | Where |\n"
                             "| --- | --- | --- |\n"
                             "| 1 | It starts. | `Relay::start` \u2192 `Relay::started` |\n"
                             "| 2 | *By event:* the operator ends it. | `Relay::finish`, `core/Relay.h` |\n"
                             "|  | It goes on here. | `Relay::stopped` |\n"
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
    QCOMPARE(steps.at(1).names, QStringList({"Relay::finish", "core/Relay.h", "Relay::stopped"}));

    const QList<PageReferences::Link> links = PageReferences::linksOf(markdown);
    QCOMPARE(links.size(), 2);
    QCOMPARE(links.at(0).from + " > " + links.at(0).to, QString("Relay::start > Relay::started"));
    QCOMPARE(links.at(0).line, 4);
    QCOMPARE(links.at(1).from + " > " + links.at(1).to, QString("Relay::started > Relay::stopped"));
    QCOMPARE(links.at(1).line, 14);
}

void TestArchitecturePage::everyFigureIsItsConstant_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<qint64>("scale");
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        for (const PageReferences::Figure& figure : PageReferences::figuresOf(page.value()))
            QTest::newRow(qPrintable(QStringLiteral("%1 line %2: %3 (%4)")
                                         .arg(page.key())
                                         .arg(figure.line)
                                         .arg(figure.number, figure.constant)))
                << page.key() << figure.number << figure.constant << figure.scale;
    }
}

void TestArchitecturePage::everyFigureIsItsConstant()
{
    QFETCH(QString, pageName);
    QFETCH(QString, number);
    QFETCH(QString, constant);
    QFETCH(qint64, scale);
    const QString problem = tree().figureProblem(number, constant, scale);
    QVERIFY2(problem.isEmpty(), qPrintable(pageName + ": " + problem));
}

// A small tree: a figure holds while its constant has that value, in the class's header or source or in the file
// named, a generator's at the top of its module.
void TestArchitecturePage::theFigureCheckReadsTheConstant_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("problem");
    QTest::newRow("member in header") << "8,640" << "Thing::maxPoints" << "";
    QTest::newRow("without commas") << "8640" << "Thing::maxPoints" << "";
    QTest::newRow("member in source") << "20" << "Thing::pauseMs" << "";
    QTest::newRow("constant of a file") << "500" << "core/Thing.cpp:perFile" << "";
    QTest::newRow("constant of a generator") << "64" << "forms/make_a.py:ROW_HEIGHT" << "";
    QTest::newRow("generator's other value")
        << "60" << "forms/make_a.py:ROW_HEIGHT" << "60 (forms/make_a.py:ROW_HEIGHT): the constant is 64";
    QTest::newRow("name within a generator's function")
        << "5" << "forms/make_a.py:LIMIT" << "5 (forms/make_a.py:LIMIT): no definition of LIMIT as a number in forms/make_a.py";
    QTest::newRow("other value") << "1,000" << "Thing::maxPoints" << "1,000 (Thing::maxPoints): the constant is 8640";
    QTest::newRow("name in a comment only")
        << "7" << "Thing::retired" << "7 (Thing::retired): no definition of retired as a number in core/Thing.h, core/Thing.cpp";
    QTest::newRow("product") << "65,536" << "core/Thing.cpp:maxBytes" << "";
    QTest::newRow("product, other value")
        << "64" << "core/Thing.cpp:maxBytes" << "64 (core/Thing.cpp:maxBytes): the constant is 65536";
    QTest::newRow("of other constants") << "6000" << "Thing::longestMs" << "";
    QTest::newRow("of other constants, other value")
        << "8000" << "Thing::longestMs" << "8000 (Thing::longestMs): the constant is 6000";
    QTest::newRow("of a constant of the same file") << "1000" << "core/Thing.cpp:twicePerFile" << "";
    QTest::newRow("not a number")
        << "3" << "core/Thing.cpp:label" << "3 (core/Thing.cpp:label): no definition of label as a number in core/Thing.cpp";
    QTest::newRow("of a name that is no constant")
        << "3" << "Thing::scaled" << "3 (Thing::scaled): no definition of scaled as a number in core/Thing.h, core/Thing.cpp";
    QTest::newRow("not a constant") << "3" << "maxPoints" << "3 (maxPoints): neither Class::constant nor path:constant";
}

void TestArchitecturePage::theFigureCheckReadsTheConstant()
{
    KeptTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QMap<QString, QByteArray> files = {
        {"core/Thing.h", "class Thing\n{\npublic:\n    static constexpr int maxPoints = 8640;\n"
                         "    // retired = 7;\n    static const int pauseMs;\n"
                         "    static constexpr int longestMs = int(maxPoints) - (Other::stepMs + pauseMs) * 2 - 600;\n"
                         "    static constexpr int scaled = maxPoints * factor();\n};\n"},
        {"core/Other.h", "struct Other\n{\n    static constexpr unsigned stepMs = 1000u;\n};\n"},
        {"core/Thing.cpp", "namespace {\nconst int perFile = 500;\nconst qint64 maxBytes = 64 * 1024;\n"
                           "const int twicePerFile = perFile * 2;\nconst char* label = \"3\";\n}\n"
                           "const int Thing::pauseMs = 20;\n"},
        {"forms/make_a.py", "# ROW_HEIGHT = 60 before\nROW_HEIGHT = 64\n\n\ndef rows():\n    LIMIT = 5\n    return LIMIT\n"},
    };
    QVERIFY(writeTree(tree.path(), files));
    QFETCH(QString, number);
    QFETCH(QString, constant);
    QFETCH(QString, problem);
    QCOMPARE(PageReferences(tree.path()).figureProblem(number, constant), problem);
}

// A figure is a number, at most three words and its constant in parentheses; a figure further from it, or one in
// fenced code, is none.
void TestArchitecturePage::figuresAreReadFromThePage()
{
    const QString markdown = "At most 8,640 points (`Thing::maxPoints`), a day's, and 1000\n"
                             "marks (`Thing::maxMarks`) per channel; 12 s of a long pause (`Thing::pauseMs`);\n"
                             "a `Thing` (`core/Thing.h`), 2.5 units (`Thing::size`).\n"
                             "```\n"
                             "9 points (`Thing::maxPoints`)\n"
                             "```\n";
    const QList<PageReferences::Figure> figures = PageReferences::figuresOf(markdown);
    QCOMPARE(figures.size(), 2);
    QCOMPARE(figures.at(0).number + " " + figures.at(0).constant, QString("8,640 Thing::maxPoints"));
    QCOMPARE(figures.at(0).line, 1);
    QCOMPARE(figures.at(1).number + " " + figures.at(1).constant, QString("1000 Thing::maxMarks"));
    QCOMPARE(figures.at(1).line, 1);
}

// Every number that stands beside a constant of the tree, on any page under docs/, is a figure the check ties to it.
void TestArchitecturePage::noConstantStandsBesideAnUntiedNumber()
{
    QStringList untied;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        for (const PageReferences::Untied& figure : tree().untiedFiguresOf(page.value()))
            untied << QStringLiteral("%1 line %2: %3 beside `%4` is not tied to it: write the number, at most three "
                                     "words and the constant alone in backticks and parentheses")
                          .arg(page.key())
                          .arg(figure.line)
                          .arg(figure.number, figure.constant);
    QVERIFY2(untied.isEmpty(), qPrintable(untied.join(QLatin1Char('\n'))));
}

// A small tree: a number within three words of a constant, in its sentence, is flagged unless a figure ties it;
// a number beside a name that is no numeric constant, in the next sentence or of a step, is not.
void TestArchitecturePage::untiedNumbersAreReadFromThePage()
{
    KeptTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeTree(folder.path(), {{"core/Thing.h", "class Thing\n{\npublic:\n    static constexpr int limitMs = "
                                                       "13000;\n    static constexpr int stepMs = limitMs / 13;\n"
                                                       "    void run();\n};\n"}}));
    const PageReferences tree(folder.path());
    const QString markdown = "A wait ends within `Thing::limitMs`, 13000 ms: the limit.\n"
                             "Its step, 1000 ms (`Thing::limitMs`, the one constant), and 13000 ms (`Thing::limitMs`).\n"
                             "`Thing::run` runs 3 times; `Thing::stepMs` is 1000; 2 rows follow. `Thing::limitMs`\n"
                             "is long. 5 steps before `core/Thing.h:Thing::limitMs`.\n"
                             "Its figure is tied to `Thing::limitMs` (in step 5) as well.\n"
                             "```\n"
                             "`Thing::limitMs`, 9 ms\n"
                             "```\n";
    QStringList untied;
    for (const PageReferences::Untied& figure : tree.untiedFiguresOf(markdown))
        untied << QStringLiteral("%1 %2 %3").arg(figure.line).arg(figure.number, figure.constant);
    QCOMPARE(untied, (QStringList{"1 13000 Thing::limitMs", "2 1000 Thing::limitMs", "3 1000 Thing::stepMs",
                                  "4 5 core/Thing.h:Thing::limitMs"}));
}

namespace {

// A count as the page writes it: digits, with commas between thousands, or a word up to twelve.
int countOf(const QString& text)
{
    static const QStringList words = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                      "ten", "eleven", "twelve"};
    bool ok = false;
    const int number = QString(text).remove(QLatin1Char(',')).toInt(&ok);
    return ok ? number : int(words.indexOf(text.toLower()));
}

// The keys of a handler set's rows that the handler sets of this build (the echosounder's and every unit's)
// never hold.
int handlerRowsNoSetOfThisBuildUses(const PageReferences& tree)
{
    static const QRegularExpression row(QStringLiteral("\\{\"(\\w+)\",\\s*&createHandler<"));
    const QMap<QString, QStringList> sets = NmeaHandlerContainer::handlerSetKeys();
    const QStringList used = sets.value(QStringLiteral("echosounder")) + sets.value(QStringLiteral("common"));
    int unused = 0;
    QRegularExpressionMatchIterator rows = row.globalMatch(tree.code(QStringLiteral("nmea/NmeaHandlerContainer.cpp")));
    while (rows.hasNext())
        unused += used.contains(rows.next().captured(1)) ? 0 : 1;
    return unused;
}

// The lines of "echocore" that name a flag of the compiled identity (a member "bool name = ..." of
// SystemInformation), by file: the identity's own files and the code the unit never constructs aside.
QMap<QString, int> identityTests(const PageReferences& tree)
{
    static const QRegularExpression flag(QStringLiteral("\\bbool\\s+(\\w+)\\s*="));
    QStringList flags;
    QRegularExpressionMatchIterator members = flag.globalMatch(tree.code(QStringLiteral("core/SystemInformation.h")));
    while (members.hasNext())
        flags << members.next().captured(1);
    const QRegularExpression test(QStringLiteral("(?:->|\\.)(?:") + flags.join(QLatin1Char('|')) + QStringLiteral(")\\b"));
    return tree.linesMatching(test, {"core/SystemInformation.", "app/program/", "alerts/engine/",
                                     "echogram/transceiver/", "unconstructed/"});
}

int matchesIn(const PageReferences& tree, const QString& file, const QString& pattern)
{
    return int(tree.code(file).count(QRegularExpression(pattern)));
}

// The largest number the pattern's first group takes in the file, read as it is: a generator is Python, whose
// comments the reading of C++ sources would take wrongly.
int largestIn(const QString& root, const QString& file, const QString& pattern)
{
    QFile source(QDir(root).filePath(file));
    if (!source.open(QIODevice::ReadOnly))
        return -1;
    int largest = -1;
    QRegularExpressionMatchIterator matches
        = QRegularExpression(pattern).globalMatch(QString::fromUtf8(source.readAll()));
    while (matches.hasNext())
        largest = qMax(largest, matches.next().captured(1).toInt());
    return largest;
}

// The files that size, place or draw by the layout's program-wide factors; the layout itself aside.
QStringList scalingFiles(const PageReferences& tree)
{
    return tree.linesMatching(QRegularExpression(QStringLiteral("\\bCustomLayout::getScaleFactor[XY]?\\b")),
                              {"widgets/CustomLayout."})
        .keys();
}

// The classes that read a setting within its options: the files that ask `OptionIndex`, by their class (a class
// per file pair), the class itself aside.
QStringList optionReaders(const PageReferences& tree)
{
    QStringList classes;
    const QStringList files
        = tree.linesMatching(QRegularExpression(QStringLiteral("\\bOptionIndex::\\w+\\s*\\(")), {"data/OptionIndex."}).keys();
    for (const QString& file : files)
        classes << QFileInfo(file).completeBaseName();
    classes.removeDuplicates();
    classes.sort();
    return classes;
}

// The class a name of the page belongs to: that of a member, a path's file, or the name itself.
QString classOf(const QString& reference)
{
    const int path = reference.lastIndexOf(QLatin1Char('/'));
    const QString name = reference.mid(path + 1);
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0 && name.mid(colon, 2) != QLatin1String("::"))
        return classOf(name.mid(colon + 1));
    if (colon >= 0)
        return name.left(colon);
    return path >= 0 ? QFileInfo(name).completeBaseName() : name;
}

// The text of the page that matches the pattern once, its spaces standing for any white space (the page wraps its
// lines); empty when it matches nowhere or more than once.
QRegularExpressionMatch onceIn(const QString& page, const QString& pattern)
{
    const QRegularExpression expression(QString(pattern).replace(QLatin1Char(' '), QStringLiteral("\\s+")));
    QRegularExpressionMatchIterator matches = expression.globalMatch(page);
    if (!matches.hasNext())
        return QRegularExpressionMatch();
    const QRegularExpressionMatch first = matches.next();
    return matches.hasNext() ? QRegularExpressionMatch() : first;
}

// The text of the pages that matches the pattern once, as above, and the page it stands on; empty when it matches
// on no page, or more than once over all of them.
QRegularExpressionMatch onceIn(const QMap<QString, QString>& pages, const QString& pattern, QString& pageName)
{
    const QRegularExpression expression(QString(pattern).replace(QLatin1Char(' '), QStringLiteral("\\s+")));
    QRegularExpressionMatch found;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        QRegularExpressionMatchIterator matches = expression.globalMatch(page.value());
        while (matches.hasNext()) {
            if (found.hasMatch())
                return QRegularExpressionMatch();
            found = matches.next();
            pageName = page.key();
        }
    }
    return found;
}

// The sentences of "Adding a setting" that give a count of the tree, in its first group.
const QString lastGeneralRowSentence
    = QStringLiteral("on the General page the rows \\S+ \\(`ESSetupSetupScreen::mainPageRows`\\) to (\\S+)");
const QString lastTransducerRowSentence = QStringLiteral("on each transducer page row (\\S+)");
const QString buttonXSentence = QStringLiteral("puts each button at x (\\S+), \\S+ below its label's top");
const QString buttonBelowLabelSentence = QStringLiteral("puts each button at x \\S+, (\\S+) below its label's top");
const QString newButtonBelowLabelSentence = QStringLiteral("the button's y \\(the label's \\+ (\\S+)\\)");
const QStringList settingRecipeCounts = {lastGeneralRowSentence, lastTransducerRowSentence, buttonXSentence,
                                         buttonBelowLabelSentence, newButtonBelowLabelSentence};

} // namespace

// What the page counts in the tree, with the sentence that gives each count: its first group is the count.
void TestArchitecturePage::theCountsOfTheTreeHold_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("counted");
    const PageReferences& tree = this->tree();
    const QMap<QString, int> identity = identityTests(tree);
    int identityLines = 0;
    for (const int lines : identity)
        identityLines += lines;
    QTest::newRow("lines testing the identity") << "(\\S+) lines in \\S+ files test that identity" << identityLines;
    QTest::newRow("files testing the identity") << "\\S+ lines in (\\S+) files test that identity" << identity.size();
    QTest::newRow("handler rows no set of this build uses")
        << "with (\\S+) rows of `nmea/NmeaHandlerContainer.cpp:handlerCreators`" << handlerRowsNoSetOfThisBuildUses(tree);
    QTest::newRow("handlers made by their set")
        << "and the (\\S+) handlers made there directly"
        << matchesIn(tree, "nmea/NmeaHandlerContainer.cpp", "\\bnew\\s+Handler\\w+\\s*\\(");
    QTest::newRow("files scaling by the layout's factors") << "multiply by them, in (\\S+) files:"
                                                             << int(scalingFiles(tree).size());
    QTest::newRow("alert types") << "each of its (\\S+) alert types"
                                 << matchesIn(tree, "data/ES_Alerts.h", "Q_PROPERTY\\(\\s*SerializableAlertInfo\\s*\\*");
    QTest::newRow("colour themes") << "picks one of (\\S+) colour themes"
                                   << matchesIn(tree, "widgets/enum_ColorPalette.h", "\\b\\w+\\s*=\\s*\\d+\\s*,?\\s*\\n");
    // The last row of the echosounder setup's pages in the generator's tables: the General page's by its label's y
    // (in rows of the generator's row height), the transducer pages' by the row the screen moves a button to.
    const int rowHeight = largestIn(root, "forms/make_setup_forms.py", "\\nROW_HEIGHT = (\\d+)\\n");
    QTest::newRow("last row of the General page")
        << lastGeneralRowSentence
        << largestIn(root, "forms/make_setup_forms.py", "\\(\"label_main_\\d+\",\\s*(\\d+),") / qMax(rowHeight, 1);
    QTest::newRow("last row of a transducer page")
        << lastTransducerRowSentence
        << largestIn(root, "forms/make_setup_forms.py", "\\(\"[^\"]*\",\\s*\"\\w+\",\\s*\\d+,\\s*\\d+,\\s*(\\d+),");
    // Where the echosounder setup screen puts a row's button: x, and below its label's top.
    static const QRegularExpression buttonPlace(QStringLiteral("button->move\\((\\d+), label->y\\(\\) \\+ (\\d+)\\)"));
    const QRegularExpressionMatch place = buttonPlace.match(tree.code("setup/ESSetupSetupScreen.cpp"));
    QTest::newRow("x of a General row's button") << buttonXSentence << place.captured(1).toInt();
    QTest::newRow("a General row's button below its label") << buttonBelowLabelSentence << place.captured(2).toInt();
    QTest::newRow("a new row's button below its label") << newButtonBelowLabelSentence << place.captured(2).toInt();
    static const QRegularExpression rangeList(QStringLiteral("rangeNames\\(\\{([^}]*)\\}\\)"));
    const QString ranges = rangeList.match(tree.code("echogram/MultipleES_TransducersBuffer.cpp")).captured(1);
    QTest::newRow("time-range buffers") << "to the (\\S+) time-range buffers" << int(ranges.count(QLatin1Char('"')) / 2);
    // A read keeps every data point of the history file and its companion, each as large as the size limit lets
    // it be: to the nearest hundred.
    const qint64 dataPointsPerFile = (HistoryLogger::maxFileBytes - HistoryLogger::maxHeaderBytes - 4)
        / HistoryLogger::dataPointBytes;
    QTest::newRow("data points of two full history files")
        << "up to about (\\S+) \\(each file at most" << int(qRound(2 * dataPointsPerFile / 100.0) * 100);
    // The queue for standard error, in KiB as the page gives it.
    QTest::newRow("queue for standard error")
        << "(\\S+) KiB \\(`StandardErrorWriter::pendingBytesLimit`\\)" << StandardErrorWriter::pendingBytesLimit / 1024;
    QTest::newRow("reserve of the ending's lines")
        << "(\\S+) KiB \\(`StandardErrorWriter::endingReserveBytes`\\)" << StandardErrorWriter::endingReserveBytes / 1024;
}

void TestArchitecturePage::theCountsOfTheTreeHold()
{
    QFETCH(QString, sentence);
    QFETCH(int, counted);
    QVERIFY2(counted > 0, "nothing counted: the count reads the tree wrongly");
    QString pageName;
    const QRegularExpressionMatch match = onceIn(pages, sentence, pageName);
    QVERIFY2(match.hasMatch(), qPrintable("the pages under docs/ say \"" + sentence
                                          + "\" not once: give the count so again, or count what it says here"));
    QVERIFY2(countOf(match.captured(1)) == counted,
             qPrintable(QStringLiteral("%1 says %2 in \"%3\"; the tree has %4")
                            .arg(pageName, match.captured(1), match.captured(0).simplified())
                            .arg(counted)));
}

// A number of the setting recipe is a figure tied to its constant, a count of the tree checked above or the number
// of a step: one written there by hand would go stale with the next setting, and nothing would fail.
void TestArchitecturePage::theSettingRecipeHasNoLooseNumber()
{
    int firstLine = 0;
    QString pageName;
    QString section = sectionOf(pages, QStringLiteral("## Adding a setting"), pageName, firstLine);
    QVERIFY2(!section.isEmpty(), "no page under docs/ has a section \"## Adding a setting\"");
    const QString written = section;
    // Blanks a span, keeping its line breaks so that the lines still count.
    const auto blank = [&section](int start, int length) {
        for (int i = start; i < start + length; ++i)
            if (section.at(i) != QLatin1Char('\n'))
                section[i] = QLatin1Char(' ');
    };
    for (const PageReferences::Figure& figure : PageReferences::figuresOf(written))
        blank(figure.start, figure.number.size());
    // A count the section does not give so is theCountsOfTheTreeHold's failure.
    for (const QString& sentence : settingRecipeCounts) {
        const QRegularExpressionMatch count = onceIn(written, sentence);
        if (count.hasMatch())
            blank(count.capturedStart(1), count.capturedLength(1));
    }
    // Names, the system's texts and the numbers of steps.
    static const QRegularExpression notFigures(
        QStringLiteral("`[^`\\n]*`|\"[^\"]*\"|^ *\\d+\\. |\\bsteps?\\s+\\d+(?:,\\s*\\d+)*(?:\\s+and\\s+\\d+)?"),
        QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator spans = notFigures.globalMatch(section);
    while (spans.hasNext()) {
        const QRegularExpressionMatch span = spans.next();
        blank(span.capturedStart(), span.capturedLength());
    }
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList loose;
    QRegularExpressionMatchIterator numbers = number.globalMatch(section);
    while (numbers.hasNext()) {
        const QRegularExpressionMatch found = numbers.next();
        loose << QStringLiteral("%1 (line %2)")
                     .arg(found.captured())
                     .arg(firstLine + section.leftRef(found.capturedStart()).count(QLatin1Char('\n')));
    }
    QVERIFY2(loose.isEmpty(), qPrintable(pageName + ", \"Adding a setting\": tie each number to its constant, "
                                                    "count it here or word it without: "
                                         + loose.join(QStringLiteral(", "))));
}

// The themes are counted once on the pages, where theCountsOfTheTreeHold ties the count to the palette: any other
// count or ordinal of them would go stale with the next theme, and nothing would fail.
void TestArchitecturePage::theThemesAreCountedOnlyWhereTheCountIsTied()
{
    static const QRegularExpression counted(
        QStringLiteral("\\b(\\w+)\\s+(?:colour\\s+)?themes?\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QStringList ordinals = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth",
                                         "ninth", "tenth", "eleventh", "twelfth"};
    static const QRegularExpression tied(QStringLiteral("picks\\s+one\\s+of\\s+$"));
    QStringList untied;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        QRegularExpressionMatchIterator matches = counted.globalMatch(page.value());
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const QString word = match.captured(1);
            if (countOf(word) <= 0 && !ordinals.contains(word.toLower()))
                continue;
            if (tied.match(page.value().left(match.capturedStart())).hasMatch())
                continue;
            untied << QStringLiteral("%1 line %2: \"%3\"")
                          .arg(page.key())
                          .arg(page.value().leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1)
                          .arg(match.captured(0).simplified());
        }
    }
    QVERIFY2(untied.isEmpty(), qPrintable("the themes are counted where no check reads the count; word it without: "
                                          + untied.join(QStringLiteral(", "))));
}

// The restart's waits inside the event loop and what the page says of their sum: that they fill the main thread's
// longest wait to the millisecond, so that any growth stops the build, or how much of it they leave. The waits are
// those the compile-time check adds up.
void TestArchitecturePage::theRestartWaitsFillTheLimitAsThePageSays()
{
    static const QRegularExpression check(
        QStringLiteral("static_assert\\(([^;]*?)<=\\s*MainThreadWatchdog::longestWaitMs"));
    const QRegularExpressionMatch added = check.match(tree().code(QStringLiteral("core/ApplicationRestart.cpp")));
    QVERIFY2(added.hasMatch(), "core/ApplicationRestart.cpp no longer checks its waits against the longest wait");
    QStringList terms = added.captured(1).split(QLatin1Char('+'));
    for (QString& term : terms)
        term = term.simplified();
    terms.sort();
    QCOMPARE(terms, QStringList({"ProgramEnding::printWaitMs", "RestartWaits::heldBackWritesMs",
                                 "RestartWaits::leastPoolWaitMs", "RestartWaits::roomMs"}));
    const int left = MainThreadWatchdog::longestWaitMs
        - (ProgramEnding::printWaitMs + RestartWaits::heldBackWritesMs + RestartWaits::leastPoolWaitMs
           + RestartWaits::roomMs);
    QString pageName;
    const QString filled = QStringLiteral(
        "They fill it to the millisecond, so the build stops when the watchdog's timeout shrinks or its kick "
        "interval or check period grows, and also when one of the four grows;");
    const QString leaving = QStringLiteral(
        "They leave %1 ms of it, so the build stops only when the watchdog's timeout shrinks, or its kick interval, "
        "its check period or one of the four grows, by more than that;");
    const QRegularExpressionMatch said = onceIn(
        pages, QStringLiteral("They (?:fill it to the millisecond|leave \\S+ ms of it), so the build stops [^;]*;"),
        pageName);
    QVERIFY2(said.hasMatch(), "the pages under docs/ do not say once what the restart's waits leave of the limit");
    const QString expected = left == 0 ? filled : leaving.arg(left);
    QVERIFY2(said.captured(0).simplified() == expected,
             qPrintable(QStringLiteral("%1 says \"%2\"; the waits leave %3 ms of %4 ms, so it says \"%5\"")
                            .arg(pageName, said.captured(0).simplified())
                            .arg(left)
                            .arg(MainThreadWatchdog::longestWaitMs)
                            .arg(expected)));
}

// Each change recipe opens with the files a change touches and the tests that follow by hand, each a list of
// names, and may list the tests that read the change as it is: every test the recipe's steps name is on one of its
// lists, so that a maintainer runs what will fail and what checks the change.
void TestArchitecturePage::eachRecipeOpensWithItsFilesAndTests()
{
    static const QRegularExpression heading(QStringLiteral("^## (Adding .*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression opening(QStringLiteral(
        "^## [^\\n]*\\n\\nFiles you touch(?: \\([^\\n]*\\))?:\\n((?:- [^\\n]*\\n(?:  [^\\n]*\\n)*)+)\\n"
        "Tests that follow(?: \\([^\\n]*\\))?:\\n"
        "((?:- [^\\n]*\\n(?:  [^\\n]*\\n)*)+)\\n(?:Tests that read it as it is:\\n((?:- [^\\n]*\\n(?:  [^\\n]*\\n)*)+)\\n)?"));
    int recipes = 0;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        QRegularExpressionMatchIterator headings = heading.globalMatch(page.value());
        while (headings.hasNext()) {
            const QRegularExpressionMatch recipe = headings.next();
            ++recipes;
            int line = 0;
            const QString section = sectionOf(page.value(), QStringLiteral("## ") + recipe.captured(1), line);
            const QRegularExpressionMatch lists = opening.match(section);
            QVERIFY2(lists.hasMatch(), qPrintable(QStringLiteral("%1 line %2, \"%3\": it does not open with \"Files "
                                                                 "you touch:\" and \"Tests that follow:\", each a "
                                                                 "list after its line")
                                                      .arg(page.key())
                                                      .arg(line)
                                                      .arg(recipe.captured(1))));
            QStringList files;
            for (const PageReferences::Reference& reference : PageReferences::of(lists.captured(1)))
                files << reference.text;
            QStringList listed;
            for (const PageReferences::Reference& reference : PageReferences::of(lists.captured(2) + lists.captured(3)))
                listed << reference.text.section(QLatin1Char(':'), 0, 0);
            QVERIFY2(!files.isEmpty(), qPrintable(recipe.captured(1) + ": no file in its list"));
            QVERIFY2(!listed.isEmpty(), qPrintable(recipe.captured(1) + ": no test in its list"));
            QStringList unlisted;
            for (const PageReferences::Reference& reference : PageReferences::of(section.mid(lists.capturedEnd()))) {
                const QString file = reference.text.section(QLatin1Char(':'), 0, 0);
                if (file.startsWith(QLatin1String("tests/")) && QFileInfo(file).fileName().startsWith(QLatin1String("tst_"))
                    && !listed.contains(file) && !unlisted.contains(file))
                    unlisted << file;
            }
            QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("\"%1\" names tests its list does not: %2")
                                                        .arg(recipe.captured(1), unlisted.join(QStringLiteral(", ")))));
        }
    }
    QVERIFY2(recipes >= 4, "the pages under docs/ have fewer than four change recipes");
}

// The files the page lists as scaling by the layout's factors are those that do.
void TestArchitecturePage::theScalingFilesAreTheListedOnes()
{
    QString pageName;
    const QRegularExpressionMatch list
        = onceIn(pages, "multiply by them, in \\S+ files: ([^.]*(?:\\.cpp`[^.]*)*)\\. A new", pageName);
    QVERIFY2(list.hasMatch(), "the pages under docs/ no longer list the files that multiply by the layout's factors");
    QStringList listed;
    for (const PageReferences::Reference& reference : PageReferences::of(list.captured(1)))
        listed << reference.text;
    listed.sort();
    QCOMPARE(listed, scalingFiles(tree()));
}

// The readers the page lists under "A value beyond its options" as reading within the options are those that do.
void TestArchitecturePage::theOptionReadersAreTheListedOnes()
{
    QString pageName;
    const QRegularExpressionMatch list
        = onceIn(pages, "read as option 0\" \\(`OptionIndex::withinOptions`, `OptionIndex::read`\\)\\.[^:]*: "
                        "([\\s\\S]*?)\\n- ", pageName);
    QVERIFY2(list.hasMatch(), "the pages under docs/ no longer list the readers that read within the options");
    QStringList listed;
    for (const PageReferences::Reference& reference : PageReferences::of(list.captured(1)))
        listed << classOf(reference.text);
    listed.removeDuplicates();
    listed.sort();
    QCOMPARE(listed, optionReaders(tree()));
}

// A table line longer than this is read only by scrolling: a long step goes on in rows without a number, a long
// cell in rows whose other cells are empty.
void TestArchitecturePage::noTableLineIsTooLong()
{
    QStringList tooLong;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        const QStringList lines = page.value().split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).startsWith(QLatin1Char('|')) && lines.at(i).size() > longestTableLine)
                tooLong << QStringLiteral("%1 line %2 (%3 characters)").arg(page.key()).arg(i + 1).arg(lines.at(i).size());
        }
    }
    QVERIFY2(tooLong.isEmpty(), qPrintable(QStringLiteral("table lines over %1 characters: ").arg(longestTableLine)
                                           + tooLong.join(QStringLiteral(", "))));
}

namespace {

// A link's target as a page and an anchor, "docs/RECIPES.md#adding-a-setting", from the page it stands on.
QString targetOf(const QString& pageName, const PageReferences::PageLink& link)
{
    const QString file = link.file.isEmpty()
        ? pageName
        : QDir::cleanPath(QFileInfo(pageName).path() + QLatin1Char('/') + link.file);
    return link.anchor.isEmpty() ? file : file + QLatin1Char('#') + link.anchor;
}

} // namespace

// The front, read first, gives what the program is, the commands, the folders and an index; it stays short, and its
// index reaches every flow, wherever it stands, and every change recipe. The flows stand in the order of their
// letters.
void TestArchitecturePage::theFrontIsShortAndLinksEveryFlowAndRecipe()
{
    int line = 0;
    const QString index = sectionOf(page, lastSectionOfTheFront, line);
    QVERIFY2(!index.isEmpty(), qPrintable(frontPage + " has no section \"" + lastSectionOfTheFront + "\""));
    const QString front = page.left(page.indexOf(index) + index.size());
    const int words = front.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    QVERIFY2(words <= frontWords, qPrintable(QStringLiteral("%1: the front, to the end of \"%2\", has %3 words, more "
                                                            "than %4")
                                                 .arg(frontPage, lastSectionOfTheFront)
                                                 .arg(words)
                                                 .arg(frontWords)));
    for (const QString& part : {QStringLiteral("\n## Layers\n"), QStringLiteral("    bash scripts/test.sh\n"),
                                QStringLiteral("    bash scripts/run.sh\n")})
        QVERIFY2(front.contains(part), qPrintable(frontPage + ": the front lacks \"" + part.trimmed() + "\""));

    QStringList linked;
    for (const PageReferences::PageLink& link : PageReferences::pageLinksOf(front))
        linked << targetOf(frontPage, link);
    static const QRegularExpression flowOrRecipe(QStringLiteral("^## (\\(([a-z])\\) .*|Adding .*)$"),
                                                 QRegularExpression::MultilineOption);
    QStringList unlinked;
    QStringList flows;
    for (auto other = pages.cbegin(); other != pages.cend(); ++other) {
        QRegularExpressionMatchIterator headings = flowOrRecipe.globalMatch(other.value());
        while (headings.hasNext()) {
            const QRegularExpressionMatch heading = headings.next();
            const QString anchor = PageReferences::anchorsOf(heading.captured(0)).value(0);
            if (!linked.contains(other.key() + QLatin1Char('#') + anchor))
                unlinked << other.key() + QLatin1Char('#') + anchor;
            if (other.key() == frontPage && !heading.captured(2).isEmpty())
                flows << heading.captured(2);
        }
    }
    QVERIFY2(unlinked.isEmpty(), qPrintable("the front's index does not link " + unlinked.join(QStringLiteral(", "))));
    QVERIFY2(flows.size() >= 6, qPrintable(frontPage + " has fewer than six flows"));
    QStringList inOrder = flows;
    inOrder.sort();
    QCOMPARE(flows, inOrder);
}

// Each link between the pages under docs/ leads to a page there and, when it names one, to a heading of it.
void TestArchitecturePage::everyLinkLeadsToAHeading_data()
{
    QTest::addColumn<QString>("target");
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        for (const PageReferences::PageLink& link : PageReferences::pageLinksOf(page.value()))
            QTest::newRow(qPrintable(QStringLiteral("%1 line %2: %3").arg(page.key()).arg(link.line).arg(
                targetOf(page.key(), link))))
                << targetOf(page.key(), link);
    }
}

void TestArchitecturePage::everyLinkLeadsToAHeading()
{
    QFETCH(QString, target);
    const QString file = target.section(QLatin1Char('#'), 0, 0);
    const QString anchor = target.section(QLatin1Char('#'), 1);
    QVERIFY2(QFileInfo::exists(QDir(root).filePath(file)), qPrintable(target + ": no such file"));
    if (anchor.isEmpty())
        return;
    QVERIFY2(pages.contains(file), qPrintable(target + ": a heading of a page outside docs/"));
    QVERIFY2(PageReferences::anchorsOf(pages.value(file)).contains(anchor),
             qPrintable(target + ": no heading of " + file + " makes that anchor"));
}

// A heading's anchor keeps letters, digits, "-" and "_", and its spaces as "-"; a link is read across a line break,
// a link out of the tree is none, and neither is one in fenced code.
void TestArchitecturePage::theLinkCheckReadsHeadingsAsTheWebViewDoes()
{
    const QString markdown = "# Title\n"
                             "## (a) A received record: an incoming depth\n"
                             "### How the forms' headers are made, step by step\n"
                             "See [the\nrecipes](RECIPES.md#adding-a-setting), [above](#title), "
                             "[the page](ENDING.md) and [a site](https://example.org/#x).\n"
                             "```\n"
                             "[not a link](#nowhere)\n"
                             "```\n";
    QCOMPARE(PageReferences::anchorsOf(markdown),
             QStringList({"title", "a-a-received-record-an-incoming-depth",
                          "how-the-forms-headers-are-made-step-by-step"}));
    const QList<PageReferences::PageLink> links = PageReferences::pageLinksOf(markdown);
    QCOMPARE(links.size(), 3);
    QCOMPARE(targetOf("docs/A.md", links.at(0)), QString("docs/RECIPES.md#adding-a-setting"));
    QCOMPARE(links.at(0).line, 5);
    QCOMPARE(targetOf("docs/A.md", links.at(1)), QString("docs/A.md#title"));
    QCOMPARE(targetOf("docs/A.md", links.at(2)), QString("docs/ENDING.md"));
}

QTEST_GUILESS_MAIN(TestArchitecturePage)
#include "tst_architecturepage.moc"
