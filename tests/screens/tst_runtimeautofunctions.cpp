#include <QSignalSpy>
#include <QTest>

#include "RuntimePagesFixture.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"

// The information column while the automatic functions are off: power, gain and TVG on every page. The state
// is kept for the whole program, so this executable holds only this test.
class TestRuntimeAutoFunctions : public QObject
{
    Q_OBJECT
private slots:
    void switchingOffAndOn();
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

QTEST_MAIN(TestRuntimeAutoFunctions)
#include "tst_runtimeautofunctions.moc"
