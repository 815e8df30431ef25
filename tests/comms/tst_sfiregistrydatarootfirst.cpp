#include <QtTest>

#include "comms/ListOfSfisOnNetwork.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"

// The data root exists before the registry is first asked for: the registry reads and follows the
// settings from its first use.
class TestSfiRegistryDataRootFirst : public QObject
{
    Q_OBJECT
private slots:
    void settingsReadAndFollowed()
    {
        DU_R210_Setup* display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
        display->setLocalSFI("SD0105");
        ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
        QCOMPARE(sfis->getLocalSfi(), QString("SD0105"));
        QCOMPARE(sfis->getPairedSfi(), QString("SD0105"));
        display->setLocalSFI("SD0106");
        QCOMPARE(sfis->getLocalSfi(), QString("SD0106"));
        QCOMPARE(sfis->getPairedSfi(), QString("SD0106"));
        display->setPairedSFI("SD0107");
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0107"});
        QCOMPARE(sfis->getSfisOnNetwork(), QStringList{"SD0107"});
    }
};

QTEST_MAIN(TestSfiRegistryDataRootFirst)
#include "tst_sfiregistrydatarootfirst.moc"
