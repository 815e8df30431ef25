#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/OutlinedTextLabel.h"

// The echogram view of page A in the real main window asks the window, by name, to place the depth unit button
// below its information line and to raise the brightness on a long press.
class TestRuntimeViewServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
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
    f->stack("stacked_basescreen")->setCurrentIndex(1);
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

void TestRuntimeViewServices::unitButtonFollowsTheInformationLine()
{
    SingleES_TransducerRuntimeWidget* view = pageAView();
    auto* info = view->findChild<OutlinedTextLabel*>("infoLabel");
    QVERIFY(info);
    QPushButton* unit = f->button("unit_button");
    unit->move(1, 1);
    view->changeFontSize("Large");
    QCOMPARE(unit->x(), info->x() - 10);
    QVERIFY(unit->y() > info->y());
}

void TestRuntimeViewServices::longPressRaisesTheBrightnessToTheAlarmLevel()
{
    f->window.setCurrentBrightness(5, false);
    QSignalSpy changes(&f->window, &BaseScreen::brightnessChanged);
    QTimer* longPress = pageAView()->findChild<QTimer*>("longPressTimer");
    QVERIFY(longPress);
    expire(longPress);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 20);
}

QTEST_MAIN(TestRuntimeViewServices)
#include "tst_runtimeviewservices.moc"
