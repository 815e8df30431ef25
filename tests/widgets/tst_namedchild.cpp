/*
 * Checks the child lookups, including the failing ones, by running this program a second time.
 * main() picks the test object by an environment variable: without it TestNamedChild runs, with it
 * MissingChildren, whose first three functions are meant to fail. TestNamedChild starts the second
 * copy with the variable set and judges it by its exit code and its output.
 */
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QtTest>

#include "NamedChild.h"

// Test functions that meet a form without the widget they look up; a second copy of this program runs them.
class MissingChildren : public QObject
{
    Q_OBJECT
private slots:
    void namedChildMacro()
    {
        QWidget root;
        root.setObjectName("root");
        NAMED_CHILD(QLabel, &root, "missing_label")->setText("reached");
        // The lines starting with "after the" must not appear in the output; the parent process
        // searches for those words.
        qInfo("after the named child");
    }
    void helperLookup()
    {
        QWidget root;
        root.setObjectName("root");
        new QLabel(&root); // a child of another kind and name
        // The helper can only return null, and namedChild() has reported the failure by then;
        // FOUND stops this function without reporting a second one.
        FOUND(button(&root, "missing_btn"))->click();
        qInfo("after the helper's lookup");
    }
    void plainLookup()
    {
        QWidget root;
        // findChild() reports nothing itself, so here the message comes from FOUND and quotes the
        // expression.
        FOUND(root.findChild<QPushButton*>("missing_btn"))->click();
        qInfo("after the plain lookup");
    }
    void nextFunctionRuns() { QVERIFY(true); }

private:
    static QPushButton* button(QWidget* root, const QString& name) { return namedChild<QPushButton>(root, name); }
};

// A missing widget fails the test function that looks it up, which stops there; the test program goes on.
class TestNamedChild : public QObject
{
    Q_OBJECT
private slots:
    void presentChild();
    void missingChildFailsItsTestFunction();
};

void TestNamedChild::presentChild()
{
    QWidget root;
    // The label is a grandchild of root, so the lookup has to search below the direct children.
    auto* label = new QLabel(new QWidget(&root));
    label->setObjectName("value_label");
    QCOMPARE(NAMED_CHILD(QLabel, &root, "value_label"), label);
    QCOMPARE(namedChild<QLabel>(&root, "value_label"), label);
    QVERIFY(!QTest::currentTestFailed());
}

void TestNamedChild::missingChildFailsItsTestFunction()
{
    QProcess missing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NAMED_CHILD_MISSING", "1");
    missing.setProcessEnvironment(environment);
    // Merged, so that readAll() also returns what the copy writes to standard error.
    missing.setProcessChannelMode(QProcess::MergedChannels);
    missing.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(missing.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(missing.readAll());
    QCOMPARE(missing.exitStatus(), QProcess::NormalExit);
    // qExec() returns the number of failed test functions, here three of the four.
    QVERIFY2(missing.exitCode() == 3, qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : MissingChildren::namedChildMacro() no QLabel missing_label below root"),
             qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : MissingChildren::helperLookup() no QPushButton missing_btn below root"),
             qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : MissingChildren::plainLookup() nothing found: "
                             "root.findChild<QPushButton*>(\"missing_btn\")"),
             qPrintable(output));
    QVERIFY2(output.contains("PASS   : MissingChildren::nextFunctionRuns()"), qPrintable(output));
    QVERIFY2(!output.contains("after the"), qPrintable(output));
    // One failure for each function, so no lookup is reported twice.
    QCOMPARE(output.count("FAIL!"), 3);
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The variable's presence decides, not its value.
    if (qEnvironmentVariableIsSet("NAMED_CHILD_MISSING")) {
        MissingChildren missing;
        return QTest::qExec(&missing, argc, argv);
    }
    TestNamedChild test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namedchild.moc"
