#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "echogram/DepthMarks.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/OutlinedTextLabel.h"

// The echogram view of page A in the real main window asks the window, by name, to place the depth unit button
// below its information line and to raise the brightness on a long press; its depth scale takes the first range
// of the junction box's setup.
class TestRuntimeViewServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRangeShownWhileTheBottomIsSought();
    void unitButtonFollowsTheInformationLine();
    void longPressRaisesTheBrightnessToTheAlarmLevel();

private:
    SingleES_TransducerRuntimeWidget* pageAView();
    QScopedPointer<MainWindow> f;
};

void TestRuntimeViewServices::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(1);
    f->show();
    QVERIFY(pageAView());
}

SingleES_TransducerRuntimeWidget* TestRuntimeViewServices::pageAView()
{
    const auto views = f->window.findChildren<SingleES_TransducerRuntimeWidget*>();
    for (SingleES_TransducerRuntimeWidget* view : views) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

// The setup arrives after start with the automatic functions on and no depth yet on either channel: the first
// range is shown at once, so the depth scale agrees with the range bar; a later range waits for a depth.
void TestRuntimeViewServices::firstRangeShownWhileTheBottomIsSought()
{
    ESSetupSetup* setup = ESDataClass::instance()->getSetup()->getSetupSetup();
    ESTransducerSelectSetup* transducers = setup->TransducerSelectSetup();
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    runtime->setPropertyValid("DepthTransducerCh1", false);
    runtime->setPropertyValid("DepthTransducerCh2", false);
    setup->OptionsSetup()->setAutoFunctions(0);
    SingleES_TransducerRuntimeWidget* view = pageAView();
    auto* marks = view->findChild<DepthMarks*>();
    QVERIFY(marks);
    QCOMPARE(marks->depthRange(), 500.0);
    const auto scale = [marks] {
        QStringList texts;
        for (const QLabel* label : marks->getRightLabels())
            texts << label->text();
        return texts;
    };
    QCOMPARE(scale(), QStringList({"100 ", "200 ", "300 ", "400 "}));

    // Both channels' ranges to 10 m, the second one's record last.
    {
        const QSignalBlocker quiet(transducers->TransducerSetup1());
        transducers->TransducerSetup1()->setRange(1);
    }
    transducers->TransducerSetup2()->setRange(1);
    endEchogramFrames(f->window);
    QCOMPARE(marks->depthRange(), 10.0);
    QCOMPARE(scale(), QStringList({"2.0 ", "4.0 ", "6.0 ", "8.0 "}));
    QCOMPARE(NAMED_CHILD(QLabel, FOUND(f->widget("es_rt_BottomBar1_RuntimeScreenSetupA_btn_1")), "value_label")->text(),
             QString("10 <i>m</i>"));

    // 20 m while the bottom is still sought: held until the depth is valid.
    transducers->TransducerSetup1()->setRange(2);
    transducers->TransducerSetup2()->setRange(2);
    endEchogramFrames(f->window);
    QCOMPARE(marks->depthRange(), 10.0);
    runtime->setPropertyValid("DepthTransducerCh1", true);
    view->setDepthValue("7.5");
    endEchogramFrames(f->window);
    QCOMPARE(marks->depthRange(), 20.0);
    runtime->setPropertyValid("DepthTransducerCh1", false);
    view->setDepthValue("7.5");
}

void TestRuntimeViewServices::unitButtonFollowsTheInformationLine()
{
    SingleES_TransducerRuntimeWidget* view = pageAView();
    auto* info = NAMED_CHILD(OutlinedTextLabel, view, "infoLabel");
    QPushButton* unit = FOUND(f->button("unit_button"));
    unit->move(1, 1);
    view->changeFontSize("Large");
    QCOMPARE(unit->x(), info->x() - 10);
    QVERIFY(unit->y() > info->y());
}

void TestRuntimeViewServices::longPressRaisesTheBrightnessToTheAlarmLevel()
{
    f->window.setCurrentBrightness(5, false);
    QSignalSpy changes(&f->window, &BaseScreen::brightnessChanged);
    QTimer* longPress = NAMED_CHILD(QTimer, pageAView(), "longPressTimer");
    expire(longPress);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 20);
}

QTEST_MAIN(TestRuntimeViewServices)
#include "tst_runtimeviewservices.moc"
