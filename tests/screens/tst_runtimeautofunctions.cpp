#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "core/ReceivedInputScope.h"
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
    void floodSwitchesThePagesOnceAFrame();
};

namespace {
// The pages switch the first time at once and a flood of switches once a frame: this ends the frame open now.
void endFrame(const RuntimeScreens& pages)
{
    QTimer* frame = NAMED_CHILD(QTimer, &pages, "autoFunctionsFrameTimer");
    frame->stop();
    QMetaObject::invokeMethod(frame, "timeout");
}

// As received from the junction box.
void receiveAutoFunctions(int value)
{
    ReceivedInputScope received;
    emit ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup()->AutoFunctionsChanged(value);
}

void switchAutoFunctions(const RuntimeScreens& pages, int value)
{
    receiveAutoFunctions(value);
    endFrame(pages);
}
} // namespace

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
    switchAutoFunctions(pages, 1);
    expectEach(off, {19, 13, 14});
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(pageSetup(page)->getInformation1(), 19);
        QCOMPARE(pageSetup(page)->getInformation2(), 13);
        QCOMPARE(pageSetup(page)->getInformation3(), 14);
    }

    auto repeated = spies();
    switchAutoFunctions(pages, 1);
    expectEach(repeated, {});

    auto on = spies();
    switchAutoFunctions(pages, 0);
    expectEach(on, {2, 3, 4});
    QCOMPARE(pageSetup(2)->getInformation3(), 4);

    auto again = spies();
    switchAutoFunctions(pages, 0);
    expectEach(again, {});
}

// The settings files of pages A to C keep what the operator chose for the upper three read-outs while power,
// gain and TVG stand in their place: the next start reads that choice, and switching the automatic functions
// on there brings it back.
void TestRuntimeAutoFunctions::savesKeepTheOperatorsChoice()
{
    RuntimeScreens pages;
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    switchAutoFunctions(pages, 0);
    for (int page = 0; page < 3; ++page) {
        pageSetup(page)->setInformation1(5);
        pageSetup(page)->setInformation2(6);
        pageSetup(page)->setInformation3(7);
    }
    switchAutoFunctions(pages, 1);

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

    switchAutoFunctions(pages, 0);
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

// A flood of the received setting: the pages switch at once for the first record, then not again within the
// frame, and when it ends once to the last state received, keeping the operator's read-outs through it all. A
// burst that ends where the pages stand changes nothing.
void TestRuntimeAutoFunctions::floodSwitchesThePagesOnceAFrame()
{
    RuntimeScreens pages;
    switchAutoFunctions(pages, 0);
    for (int page = 0; page < 3; ++page) {
        pageSetup(page)->setInformation1(2);
        pageSetup(page)->setInformation2(3);
        pageSetup(page)->setInformation3(4);
    }
    // Frames end only here, however slowly this build runs.
    NAMED_CHILD(QTimer, &pages, "autoFunctionsFrameTimer")->setInterval(3600000);
    QList<QSharedPointer<QSignalSpy>> switches;
    for (int page = 0; page < 3; ++page)
        switches << QSharedPointer<QSignalSpy>::create(pageSetup(page), &ESRuntimeScreenSetup::Information1Changed);
    auto expect = [&switches](const QList<int>& shown) {
        for (int page = 0; page < 3; ++page) {
            QCOMPARE(switches[page]->count(), shown.size());
            for (int i = 0; i < shown.size(); ++i)
                QCOMPARE(switches[page]->at(i).at(0).toInt(), shown[i]);
        }
    };

    for (int i = 1; i <= 101; ++i)
        receiveAutoFunctions(i % 2);
    expect({19});
    endFrame(pages);
    expect({19});
    QCOMPARE(pageSetup(1)->getInformation1(), 19);

    // The frame that ended showed what was held back and opened the next one.
    for (int i = 1; i <= 100; ++i)
        receiveAutoFunctions(i % 2);
    expect({19});
    endFrame(pages);
    expect({19, 2});
    endFrame(pages);
    expect({19, 2});

    // After a quiet frame the first switch is at once; switched on and back off within its frame, the pages
    // stand as they did.
    receiveAutoFunctions(1);
    expect({19, 2, 19});
    receiveAutoFunctions(0);
    receiveAutoFunctions(1);
    endFrame(pages);
    expect({19, 2, 19});

    endFrame(pages);
    receiveAutoFunctions(0);
    expect({19, 2, 19, 2});
    QCOMPARE(pageSetup(2)->getInformation2(), 3);
    QCOMPARE(pageSetup(2)->getInformation3(), 4);

    // The operator's switch is done at once, also within a frame of received ones.
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    emit options->AutoFunctionsChanged(1);
    expect({19, 2, 19, 2, 19});
    receiveAutoFunctions(0);
    expect({19, 2, 19, 2, 19, 2});
    receiveAutoFunctions(1);
    emit options->AutoFunctionsChanged(0);
    expect({19, 2, 19, 2, 19, 2});
    endFrame(pages);
    expect({19, 2, 19, 2, 19, 2});
}

QTEST_MAIN(TestRuntimeAutoFunctions)
#include "tst_runtimeautofunctions.moc"
