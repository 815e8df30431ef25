/*
 * Tests the SFI registry as a control unit uses it: which SFIs are known on the network, which one
 * is connected, and how the display settings feed both. The registry and the data root are single
 * shared objects, so state carries over from test to test; init empties the lists before each one,
 * and a test that changes the local SFI puts it back. Known and connected are separate: connecting
 * also makes an SFI known, disconnecting leaves it known, and removing drops it from both lists.
 * The creation order in initTestCase matters, because it is itself under test.
 */
#include <QtTest>

#include <memory>

#include "comms/ListOfSfisOnNetwork.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/SettingMetadataText.h"
#include "data/Validator.h"
#include "data/ValidatorFactory.h"

// The control unit's registry. The registry is made before the data root here: the data root's SFI
// validators ask for the live list while the root is being built.
class TestSfiRegistry : public QObject
{
    Q_OBJECT
private:
    // Borrowed pointers to shared objects, set once in initTestCase; the tests never delete them.
    ListOfSfisOnNetwork* sfis = nullptr;
    DU_R210_Setup* display = nullptr;

    void forgetAll()
    {
        // Walking the known SFIs is enough to empty both lists, since removeSfi also ends a
        // connection.
        for (const QString& sfi : sfis->getSfisOnNetwork())
            sfis->removeSfi(sfi);
    }

private slots:
    void initTestCase()
    {
        sfis = ListOfSfisOnNetwork::instance();
        // Asked for before the data root exists, just as the validators do while the root is being
        // built.
        QStringList* live = sfis->getSfiList();
        // The folder is looked for in the working directory, so the test has to start in one that
        // does not hold it yet.
        QVERIFY2(!QDir("Setup_Files").exists(), "the registry alone must not build the data root");
        // This first call builds the data root, which creates the folder.
        display = ESDataClass::instance()->getLocalSetup()->getDisplaySetup();
        QVERIFY(QDir("Setup_Files").exists());
        QCOMPARE(ListOfSfisOnNetwork::instance(), sfis);
        // The pointer must stay the same, or code that took the list during the build would look
        // at an outdated one.
        QCOMPARE(sfis->getSfiList(), live);
    }

    void init()
    {
        // QtTest calls this before every test function and every data row, so rows don't see each
        // other's SFIs.
        forgetAll();
    }

    void localAndPairedFollowLocalSetting()
    {
        QCOMPARE(sfis->getLocalSfi(), QString("SD0109"));
        // While no partner has been set, the paired SFI follows the local one.
        QCOMPARE(sfis->getPairedSfi(), QString("SD0109"));
        display->setLocalSFI("SD0111");
        QCOMPARE(sfis->getLocalSfi(), QString("SD0111"));
        QCOMPARE(sfis->getPairedSfi(), QString("SD0111"));
        // Put back because a later test expects SD0109 as the local SFI.
        display->setLocalSFI("SD0109");
        QCOMPARE(sfis->getPairedSfi(), QString("SD0109"));
        QVERIFY(sfis->getConnectedSfis().isEmpty());
        QVERIFY(!sfis->isDisplayConnected());
    }

    void pairedSettingConnectsThePartner()
    {
        // Setting the partner goes through the settings object only; the registry must notice the
        // change and connect it.
        display->setPairedSFI("SD0107");
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0107"});
        QCOMPARE(sfis->getSfisOnNetwork(), QStringList{"SD0107"});
        QCOMPARE(sfis->getFirstConnectedSfi(), QString("SD0107"));
        QCOMPARE(sfis->getLocalSfi(), QString("SD0109"));
    }

    void controlUnitIsConnectedToOneSfi()
    {
        QSignalSpy comms(sfis, &ListOfSfisOnNetwork::commsToDisplayStateChanged);
        QSignalSpy newDisplay(sfis, &ListOfSfisOnNetwork::newDisplayConnected);
        sfis->connectSfi("SD0107");
        sfis->connectSfi("SD0110");
        // The second connection replaces the first, while SD0107 stays known on the network.
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0110"});
        QCOMPARE(sfis->getConnectedDisplaySfis(), QStringList{"SD0110"});
        QCOMPARE(sfis->getSfisOnNetwork(), (QStringList{"SD0107", "SD0110"}));
        // Connecting the same SFI again must not enter it twice.
        sfis->connectSfi("SD0110");
        QCOMPARE(sfis->getSfisOnNetwork(), (QStringList{"SD0107", "SD0110"}));
        // A control unit does not report display connections, so both signals stay silent through
        // three connections.
        QCOMPARE(comms.count(), 0);
        QCOMPARE(newDisplay.count(), 0);
    }

    void changedSfiOfADevice_data()
    {
        QTest::addColumn<QString>("newSfi");
        QTest::addColumn<QString>("oldSfi");
        QTest::addColumn<QStringList>("network");
        QTest::addColumn<QStringList>("connected");
        // Before each row: "SD0107" known, "SD0110" known and connected.
        QTest::newRow("connected one") << "SD0112" << "SD0110" << QStringList{"SD0107", "SD0112"}
                                       << QStringList{"SD0112"};
        // With equal old and new SFI nothing may be removed, added or moved.
        QTest::newRow("equal") << "SD0110" << "SD0110" << QStringList{"SD0107", "SD0110"} << QStringList{"SD0110"};
        // SD0107 is taken out and SD0112 goes to the end, giving SD0110, SD0112. The connection
        // belongs to another device and stays.
        QTest::newRow("not connected") << "SD0112" << "SD0107" << QStringList{"SD0110", "SD0112"}
                                       << QStringList{"SD0110"};
        // There is nothing to replace, so the new SFI is only added to the known ones and is not
        // connected.
        QTest::newRow("unknown old") << "SD0112" << "SD0199" << QStringList{"SD0107", "SD0110", "SD0112"}
                                     << QStringList{"SD0110"};
    }
    void changedSfiOfADevice()
    {
        QFETCH(QString, newSfi);
        QFETCH(QString, oldSfi);
        // addSfi makes an SFI known without connecting it, which gives the rows both kinds to work
        // on.
        sfis->addSfi("SD0107");
        sfis->connectSfi("SD0110");
        sfis->deviceOnNetworkChangedLocalSfi(newSfi, oldSfi);
        QTEST(sfis->getSfisOnNetwork(), "network");
        QTEST(sfis->getConnectedSfis(), "connected");
    }

    void nothingConnectedGivesEmptyFirstSfi()
    {
        // Qt compares a null and an empty string as equal, so this holds for either.
        QCOMPARE(sfis->getFirstConnectedSfi(), QString(""));
        sfis->connectSfi("SD0110");
        sfis->removeSfi("SD0110");
        QVERIFY(sfis->getConnectedSfis().isEmpty());
        QCOMPARE(sfis->getFirstConnectedSfi(), QString(""));
    }

    void disconnectingAnUnknownSfiOnlyWritesTheLine()
    {
        sfis->connectSfi("SD0110");
        // The line is written before anything is known about a match, so it appears for an SFI
        // that was never connected.
        QTest::ignoreMessage(QtDebugMsg, "Disconnect SFI: AB0001");
        sfis->disconnectSfi("AB0001");
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0110"});
        QCOMPARE(sfis->getSfisOnNetwork(), QStringList{"SD0110"});

        QTest::ignoreMessage(QtDebugMsg, "Disconnect SFI: SD0110");
        sfis->disconnectSfi("SD0110");
        QVERIFY(sfis->getConnectedSfis().isEmpty());
        QVERIFY(sfis->getConnectedDisplaySfis().isEmpty());
        QCOMPARE(sfis->getSfisOnNetwork(), QStringList{"SD0110"});
    }

    void onlyWellFormedSfisAreTaken_data()
    {
        QTest::addColumn<QString>("sfi");
        // The first two rows miss only the length; the last two have six characters and miss only
        // the pattern.
        QTest::newRow("5 characters") << "SD010";
        QTest::newRow("7 characters") << "SD01089";
        // The comma and "d:" would read as a further field if this text were put into a TAG block.
        QTest::newRow("TAG text") << "AB,d:X1";
        QTest::newRow("empty") << "";
        QTest::newRow("digit first") << "1D0108";
        QTest::newRow("letter last") << "SD010X";
    }
    void onlyWellFormedSfisAreTaken()
    {
        QFETCH(QString, sfi);
        // A good connection is in place first, to show that a refused SFI does not push it out.
        sfis->connectSfi("SD0110");
        const QByteArray line = "SFI refused, not two letters and four digits: \"" + sfi.toUtf8() + '"';
        // An announced message is used up by one match, so it is announced again for each of the
        // three calls.
        QTest::ignoreMessage(QtDebugMsg, line.constData());
        sfis->connectSfi(sfi);
        QTest::ignoreMessage(QtDebugMsg, line.constData());
        sfis->addSfi(sfi);
        QTest::ignoreMessage(QtDebugMsg, line.constData());
        // The new SFI is refused before the old one is given up, so SD0110 stays known and
        // connected.
        sfis->deviceOnNetworkChangedLocalSfi(sfi, "SD0110");
        QCOMPARE(sfis->getSfisOnNetwork(), QStringList{"SD0110"});
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"SD0110"});
        QCOMPARE(sfis->getConnectedDisplaySfis(), QStringList{"SD0110"});
    }

    void eitherLetterCaseIsWellFormed()
    {
        // The text is kept as given and not turned into capitals.
        sfis->connectSfi("sd0110");
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"sd0110"});
        // Removal compares letter case, so this call finds nothing to remove.
        sfis->removeSfi("SD0110");
        QCOMPARE(sfis->getConnectedSfis(), QStringList{"sd0110"});
    }

    void removingTakesAnyText()
    {
        *sfis->getSfiList() << "AB,d:X1";
        // The text was put straight into the live list, where no form check runs. Removal must not
        // check the form either, or such an entry could never be taken out.
        sfis->removeSfi("AB,d:X1");
        QVERIFY(sfis->getSfisOnNetwork().isEmpty());
    }

    void settingValidatorRefusesAConnectedSfi()
    {
        const QMetaObject& meta = DU_R210_Setup::staticMetaObject;
        // The validator is built from the text attached to the setting itself, so the test covers
        // the rule the setting really carries.
        const QString metadata = QString::fromLatin1(meta.classInfo(meta.indexOfClassInfo("LocalSFI")).value());
        QString validatorText;
        QVERIFY(SettingMetadataText::findValue(metadata, "validator=", &validatorText));
        const std::unique_ptr<Validator> validator = ValidatorFactory::createValidator(validatorText);
        QVERIFY(validator);
        QVERIFY(validator->validate("SD0110"));
        sfis->connectSfi("SD0110");
        // The same validator object now gives another answer without being rebuilt, so it reads
        // the live list at each call.
        QVERIFY(!validator->validate("SD0110"));
        QCOMPARE(validator->errorMessage(), QString("- SFI is taken by another device on the network!"));
        sfis->removeSfi("SD0110");
        QVERIFY(validator->validate("SD0110"));
    }

    void initDoesNoHarmAfterUse()
    {
        // This is the registry's own init, called a second time on an object already in use.
        sfis->init();
        QCOMPARE(sfis->getLocalSfi(), QString("SD0109"));
        // The timer that watches for displays belongs to a junction box; a control unit must not
        // get one.
        QVERIFY(!sfis->findChild<QTimer*>("displayCommsTimer"));
    }
};

QTEST_MAIN(TestSfiRegistry)
#include "tst_sfiregistry.moc"
