#include <QDir>
#include <QFile>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "data/ServiceLoginSetup.h"

// Time of one login check on the GUI thread, at the iterations the program writes and at the most a password
// file may hold; the main thread's watchdog allows 15 s.
// Run by hand: bench_servicelogin [-iterations N | ...]
class BenchServiceLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir.isValid() && QDir::setCurrent(dir.path())); }
    void cleanup() { dir.keepIfFailed(); }
    void checkPassword_data();
    void checkPassword();

private:
    KeptTemporaryDir dir;
};

void BenchServiceLogin::checkPassword_data()
{
    QTest::addColumn<int>("iterations");
    QTest::newRow("as written") << ServiceLoginSetup::minimumIterations;
    QTest::newRow("the most accepted") << ServiceLoginSetup::maximumIterations;
}

void BenchServiceLogin::checkPassword()
{
    QFETCH(int, iterations);
    QVERIFY(QDir().mkpath("Setup_Files/HDX 200"));
    QFile file("Setup_Files/HDX 200/CU_ServiceLoginSetup.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(("Type_LocalSetup,LoginPasswordHash="
                + ServiceLoginSetup::hashText("pier7", QByteArray(16, 'S'), iterations))
                   .toUtf8());
    file.close();
    ServiceLoginSetup setup;
    setup.load();
    bool accepted = false;
    QBENCHMARK {
        accepted = setup.checkPassword("pier7");
    }
    QVERIFY(accepted);
}

QTEST_GUILESS_MAIN(BenchServiceLogin)
#include "bench_servicelogin.moc"
