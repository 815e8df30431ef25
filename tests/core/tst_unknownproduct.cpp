/*
 * Runs its own executable a second time with an argument that makes main() build a
 * SystemInformation from the product text "XYZ", then judges that child by its exit status and
 * standard error.
 */
#include <QtTest>

#include <QProcess>

#include "core/SystemInformation.h"

// A product text outside the known ones ends the process at once, in a child process of this test.
class TestUnknownProduct : public QObject
{
    Q_OBJECT
private slots:
    void unknownProductEndsTheProcessAbnormally();
};

void TestUnknownProduct::unknownProductEndsTheProcessAbnormally()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Were AddressSanitizer to catch an abort, the child would leave with an exit code, which
    // QProcess reports as NormalExit.
    environment.insert("ASAN_OPTIONS", "detect_leaks=0:handle_abort=0");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"build-unknown-product"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(output.contains("SystemInformation::SystemInformation() - PRODUCT TYPE NOT INITIALIZED!!!\n"),
             qPrintable(output));
    QVERIFY2(!output.contains("Product: "), qPrintable(output));
}

int main(int argc, char** argv)
{
    // Checked before the test runs, or the child would start children of its own.
    if (argc > 1 && qstrcmp(argv[1], "build-unknown-product") == 0) {
        SystemInformation record("CU", "CU", "WINDOWS", "XYZ", "SD", "161");
        // Reached only if the constructor returns; the parent then sees NormalExit and fails.
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestUnknownProduct test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unknownproduct.moc"
