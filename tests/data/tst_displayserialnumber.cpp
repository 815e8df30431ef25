#include <QSignalSpy>
#include <QtTest>

#include "KeptTemporaryDir.h"
#include "core/SerialNumberStore.h"
#include "data/DU_R210_Setup.h"

// The display serial number follows the process-wide serial-number store, which keeps what it is given
// for the rest of the run. The functions run in order: the first starts with an empty store.

class TestDisplaySerialNumber : public QObject
{
    Q_OBJECT
private slots:
    void takenWhileStoreHoldsNone();
    void writeOnceWhileStoreHoldsOne();
    void largeNumbersStayUnsigned();
};

void TestDisplaySerialNumber::takenWhileStoreHoldsNone()
{
    SerialNumberStore* store = SerialNumberStore::instance();
    QVERIFY(!store->hasDisplaySerialNumber());
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    QSignalSpy spy(&display, &DU_R210_Setup::DisplaySerialNumberChanged);

    // 99999 (the default) is taken and signalled but leaves the store empty.
    display.setDisplaySerialNumber(99999);
    QCOMPARE(display.getDisplaySerialNumber(), 99999u);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!store->hasDisplaySerialNumber());

    display.setDisplaySerialNumber(555);
    QCOMPARE(display.getDisplaySerialNumber(), 555u);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toUInt(), 555u);
    QVERIFY(store->hasDisplaySerialNumber());
    QCOMPARE(store->displaySerialNumber(), 555u);
}

void TestDisplaySerialNumber::writeOnceWhileStoreHoldsOne()
{
    SerialNumberStore* store = SerialNumberStore::instance();
    store->setDisplaySerialNumber(12345);
    QCOMPARE(store->displaySerialNumber(), 12345u);
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    QSignalSpy spy(&display, &DU_R210_Setup::DisplaySerialNumberChanged);

    display.setDisplaySerialNumber(12345);
    QCOMPARE(display.getDisplaySerialNumber(), 12345u);
    QCOMPARE(spy.count(), 1);

    display.setDisplaySerialNumber(12345);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toUInt(), 12345u);

    for (uint other : {555u, 99999u, 0u}) {
        display.setDisplaySerialNumber(other);
        QCOMPARE(display.getDisplaySerialNumber(), 12345u);
    }
    QCOMPARE(spy.count(), 2);
    QCOMPARE(store->displaySerialNumber(), 12345u);

    // The metadata default 99999 cannot replace a held serial number either.
    DU_R210_Setup fresh(nullptr, QStringLiteral("Fresh"));
    fresh.setDefaultValuesFromClassInfo(QStringList());
    QCOMPARE(fresh.getDisplaySerialNumber(), 0u);
}

// Serial numbers beyond the int range reach the store and come back unchanged; the store given to the
// display setup is the one it follows.
void TestDisplaySerialNumber::largeNumbersStayUnsigned()
{
    KeptTemporaryDir folder;
    SerialNumberStore store(folder.path() + "/", false);
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    display.setSerialNumberStore(&store);
    QSignalSpy spy(&display, &DU_R210_Setup::DisplaySerialNumberChanged);

    display.setDisplaySerialNumber(4294967295u);
    QCOMPARE(store.displaySerialNumber(), 4294967295u);
    QCOMPARE(display.getDisplaySerialNumber(), 4294967295u);
    display.setDisplaySerialNumber(4294967295u);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toUInt(), 4294967295u);
    display.setDisplaySerialNumber(2147483648u);
    QCOMPARE(display.getDisplaySerialNumber(), 4294967295u);
    QCOMPARE(spy.count(), 2);
    QVERIFY(display.serialize().contains(",DisplaySerialNumber=4294967295,"));
}

QTEST_GUILESS_MAIN(TestDisplaySerialNumber)
#include "tst_displayserialnumber.moc"
