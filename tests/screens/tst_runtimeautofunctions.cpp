#include <QSignalSpy>
#include <QTest>

#include "RuntimePagesFixture.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"

// The information column while the automatic functions are off: power, gain and TVG on every page. The state
// is kept for the whole program, so this executable holds only these tests, in this order.
class TestRuntimeAutoFunctions : public QObject
{
    Q_OBJECT
private slots:
    void switchingOffAndOn();
    void savesKeepTheOperatorsChoice();
};

void TestRuntimeAutoFunctions::switchingOffAndOn()
{
    RuntimeScreens pages;
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    for (int page = 0; page < 3; ++page) {
        pageSetup(page)->setInformation1(2);
        pageSetup(page)->setInformation2(3);
        pageSetup(page)->setInformation3(4);
    }
    auto spies = []() {
        QList<QSharedPointer<QSignalSpy>> list;
        for (int page = 0; page < 3; ++page) {
            list << QSharedPointer<QSignalSpy>::create(pageSetup(page), &ESRuntimeScreenSetup::Information1Changed)
                 << QSharedPointer<QSignalSpy>::create(pageSetup(page), &ESRuntimeScreenSetup::Information2Changed)
                 << QSharedPointer<QSignalSpy>::create(pageSetup(page), &ESRuntimeScreenSetup::Information3Changed);
        }
        return list;
    };
    auto expectEach = [](const QList<QSharedPointer<QSignalSpy>>& list, const QList<int>& values) {
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i]->count(), values.isEmpty() ? 0 : 1);
            if (!values.isEmpty())
                QCOMPARE(list[i]->at(0).at(0).toInt(), values[i % 3]);
        }
    };

    auto off = spies();
    emit options->AutoFunctionsChanged(1);
    expectEach(off, {19, 13, 14});
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(pageSetup(page)->getInformation1(), 19);
        QCOMPARE(pageSetup(page)->getInformation2(), 13);
        QCOMPARE(pageSetup(page)->getInformation3(), 14);
    }

    auto repeated = spies();
    emit options->AutoFunctionsChanged(1);
    expectEach(repeated, {});

    auto on = spies();
    emit options->AutoFunctionsChanged(0);
    expectEach(on, {2, 3, 4});
    QCOMPARE(pageSetup(2)->getInformation3(), 4);

    auto again = spies();
    emit options->AutoFunctionsChanged(0);
    expectEach(again, {});
}

// The settings files of pages A to C keep what the operator chose for the upper three read-outs while power,
// gain and TVG stand in their place: the next start reads that choice, and switching the automatic functions
// on there brings it back.
void TestRuntimeAutoFunctions::savesKeepTheOperatorsChoice()
{
    RuntimeScreens pages;
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    emit options->AutoFunctionsChanged(0);
    for (int page = 0; page < 3; ++page) {
        pageSetup(page)->setInformation1(5);
        pageSetup(page)->setInformation2(6);
        pageSetup(page)->setInformation3(7);
    }
    emit options->AutoFunctionsChanged(1);

    auto readBack = [](int page) {
        ESRuntimeScreenSetup next(nullptr, pageSetup(page)->objectName());
        next.loadFromFile(QStringList());
        return QList<int>{next.getInformation1(), next.getInformation2(), next.getInformation3(),
                          next.getInformation4()};
    };
    QSignalSpy shown(pageSetup(0), &ESRuntimeScreenSetup::Information1Changed);
    // A change on the page setup screen saves its page; restoring or storing setups saves them all.
    pageSetup(0)->setInformation4(8);
    pageSetup(0)->serializeSinglePropertyByName("Information4");
    QCOMPARE(readBack(0), (QList<int>{5, 6, 7, 8}));
    local->saveAllToFiles();
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(readBack(page).mid(0, 3), (QList<int>{5, 6, 7}));
        QCOMPARE(pageSetup(page)->getInformation1(), 19);
        QCOMPARE(pageSetup(page)->getInformation2(), 13);
        QCOMPARE(pageSetup(page)->getInformation3(), 14);
    }
    QCOMPARE(shown.count(), 0);

    emit options->AutoFunctionsChanged(0);
    local->saveAllToFiles();
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(pageSetup(page)->getInformation1(), 5);
        QCOMPARE(readBack(page).mid(0, 3), (QList<int>{5, 6, 7}));
    }
    // Once on again, what the pages show is the operator's own: a change now is saved as it stands.
    pageSetup(1)->setInformation2(3);
    pageSetup(1)->saveToFile();
    QCOMPARE(readBack(1).mid(0, 3), (QList<int>{5, 3, 7}));
}

QTEST_MAIN(TestRuntimeAutoFunctions)
#include "tst_runtimeautofunctions.moc"
