#include <QtTest>

#include "core/SystemInformation.h"

// The identity seam used by tests of other identities: a record installed before the first use is the
// one every caller sees; once the identity is in use it cannot be replaced.
class TestSystemInformationInstalled : public QObject
{
    Q_OBJECT
private slots:
    void installedRecordIsUsedUntilReplacedIsRefused();
};

void TestSystemInformationInstalled::installedRecordIsUsedUntilReplacedIsRefused()
{
    auto* junctionBox = new SystemInformation("JB", "JB", "LINUX", "HDX100", "SD", "161");
    QVERIFY(SystemInformation::installForTesting(junctionBox));
    QCOMPARE(SystemInformation::instance(), junctionBox);
    QVERIFY(SystemInformation::instance()->isHardwareJB);
    QVERIFY(SystemInformation::instance()->isHdx100);

    QTest::ignoreMessage(QtDebugMsg, "SystemInformation::installForTesting(): the identity is already in use");
    QVERIFY(!SystemInformation::installForTesting(new SystemInformation("CU", "CU", "WINDOWS", "HDX200", "SD", "161")));
    QCOMPARE(SystemInformation::instance(), junctionBox);
}

QTEST_GUILESS_MAIN(TestSystemInformationInstalled)
#include "tst_systeminformationinstalled.moc"
