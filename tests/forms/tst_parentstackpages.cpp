/*
 * Runs a CMake script on small made-up headers and checks the file it writes or the error it
 * prints. Each row of rewrite_data passes through header() and reaches rewrite(), which saves the
 * input in a temporary folder, starts cmake on it and reads the result back. The code under test
 * is handled purely as text.
 */
#include <QtTest>

#include <QProcess>

#include "KeptTemporaryDir.h"

namespace {

// TEST_DATA_DIR has to be a string literal set by the build, since it is joined to the rest of the
// path at compile time.
QString stepFile()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../forms/ParentStackPages.cmake"));
}

// A header as uic writes it: the stack, then its pages, then the additions.
QString header(const QString& body)
{
    // The body brings its own indentation and final newline; without that newline the closing
    // brace would join its last statement.
    return "class Ui_Form\n{\npublic:\n    void setupUi(QWidget *Form)\n    {\n" + body + "    }\n};\n";
}

} // namespace

// The step that makes the pages of every stack of a form's header inside their stack: what it rewrites, what
// it leaves, and that it stops the build, naming the stack and page, when a page added to a stack would still
// be made without a parent (another uic's spelling, a page class of its own, a page made before its stack).
class TestParentStackPages : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output"); // empty: the step fails
        QTest::addColumn<QString>("error");

        QTest::newRow("uic's header")
            << header("        stack = new QStackedWidget(Form);\n        page = new QWidget();\n"
                      "        label = new QLabel(page);\n        stack->addWidget(page);\n")
            << header("        stack = new QStackedWidget(Form);\n        page = new QWidget(stack);\n"
                      "        label = new QLabel(page);\n        stack->addWidget(page);\n")
            << "";
        // Both "new QWidget( )" and "new QWidget;" become "new QWidget(stack)", while the odd
        // spacing elsewhere has to survive unchanged.
        QTest::newRow("other spacing, inserted, no parentheses")
            << header("        stack = new  QStackedWidget (Form);\n        page = new QWidget( );\n"
                      "        page_2 = new QWidget;\n        stack -> addWidget( page );\n"
                      "        stack->insertWidget(1, page_2);\n")
            << header("        stack = new  QStackedWidget (Form);\n        page = new QWidget(stack);\n"
                      "        page_2 = new QWidget(stack);\n        stack -> addWidget( page );\n"
                      "        stack->insertWidget(1, page_2);\n")
            << "";
        // "stackedWidget->addWidget(" also occurs inside "other_stackedWidget->addWidget(", so a
        // plain text search could hand page_2 to the wrong stack.
        QTest::newRow("stacks whose names end alike")
            << header("        stackedWidget = new QStackedWidget(Form);\n"
                      "        other_stackedWidget = new QStackedWidget(Form);\n        page = new QWidget();\n"
                      "        page_2 = new QWidget();\n        stackedWidget->addWidget(page);\n"
                      "        other_stackedWidget->addWidget(page_2);\n")
            << header("        stackedWidget = new QStackedWidget(Form);\n"
                      "        other_stackedWidget = new QStackedWidget(Form);\n"
                      "        page = new QWidget(stackedWidget);\n        page_2 = new QWidget(other_stackedWidget);\n"
                      "        stackedWidget->addWidget(page);\n        other_stackedWidget->addWidget(page_2);\n")
            << "";
        // Serves as input and expected output alike: SetupScreens() is accepted without a parent,
        // unlike MyPage() in the next row, and the layout's addWidget is not taken for a stack's.
        const QString placed = header("        stack = new QStackedWidget(Form);\n"
                                      "        setup_screens = new SetupScreens();\n"
                                      "        stack->addWidget(setup_screens);\n"
                                      "        layout->addWidget(label);\n");
        QTest::newRow("screen built once placed, a layout") << placed << placed << "";
        QTest::newRow("page of a class of its own")
            << header("        stack = new QStackedWidget(Form);\n        page = new MyPage();\n"
                      "        stack->addWidget(page);\n")
            << "" << "stack: page page is made without a parent";
        // Writing "new QWidget(stack)" here would use the pointer before the line that sets it, so
        // the step has to fail instead.
        QTest::newRow("page made before its stack")
            << header("        page = new QWidget();\n        stack = new QStackedWidget(Form);\n"
                      "        stack->addWidget(page);\n")
            << "" << "stack: page page is made without a parent";
    }

    void rewrite()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, error);
        KeptTemporaryDir folder;
        QFile in(folder.filePath("ui_Form.h.uic"));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write(input.toUtf8());
        // Closing flushes the text to disk before cmake opens the file.
        in.close();
        const QString out = folder.filePath("ui_Form.h");

        QProcess cmake;
        // CMake prints errors to standard error; merged, one read catches them with the rest.
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        // The -D definitions stand before -P, as cmake needs them set before it runs the script.
        cmake.start("cmake", {"-DIN=" + in.fileName(), "-DOUT=" + out, "-P", stepFile()});
        // Also false when cmake cannot be started, for example when it is not on the path.
        QVERIFY(cmake.waitForFinished(60000));
        const QString messages = QString::fromLocal8Bit(cmake.readAll());

        // An expected failure needs three things: a non-zero exit code, the message naming stack
        // and page, and no output file that a build could pick up.
        if (output.isEmpty()) {
            QVERIFY2(cmake.exitCode() != 0, qPrintable(messages));
            QVERIFY2(messages.contains(error), qPrintable(messages));
            QVERIFY(!QFileInfo::exists(out));
            return;
        }
        QVERIFY2(cmake.exitCode() == 0, qPrintable(messages));
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readAll()), output);
    }
};

QTEST_GUILESS_MAIN(TestParentStackPages)
#include "tst_parentstackpages.moc"
