/*
 * One main window with its runtime pages serves all the tests, which drive it through settings,
 * received records, button presses and timers, and check what the buttons, bars, titles and the
 * channel switching question show. init() starts each test on page A, and cleanup() puts the page,
 * information, frequency and connector settings back, so a test may leave those altered. Waiting
 * is replaced by ending timers by hand: the hiding timer through expire(), the frames of the
 * buttons and of the title through helpers that close them. The paint counts hold only while
 * everything else that repaints is kept still.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QScopeGuard>
#include <QTest>

#include "ButtonFrames.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "PaintCounter.h"
#include "RuntimePagesFixture.h"
#include "core/PacedAction.h"
#include "core/ReceivedInputScope.h"
#include "data/ESRuntime.h"
#include "echogram/AbstractEchogramDrawingWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "data/ESSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "widgets/CustomDialog.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "screens/RuntimeWidgetES.h"
#include "widgets/RuntimeScreenButton.h"

// The runtime pages in the main window: information column and bottom bars, navigation and titles.
class TestRuntimeScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void greyLabelsBehindTheButtons();
    void runtimeButtonsShowTheirSettings_data();
    void runtimeButtonsShowTheirSettings();
    void readOutsWithoutValue();
    void receivedFloodPaintedOnceAFrame_data();
    void receivedFloodPaintedOnceAFrame();
    void informationColumn_data();
    void informationColumn();
    void pressOnHiddenColumnOnlyBringsItBack();
    void timerOnlyInTheMainWindowStack();
    void bottomBarsTwoAndThree_data();
    void bottomBarsTwoAndThree();
    void navigation_data();
    void navigation();
    void switchingOffTheShownPage_data();
    void switchingOffTheShownPage();
    void titles();
    void frequencyFloodTitledOnceAFrame();
    void titleOfPageCFollowsTheSelectedConnector();
    void secondInitializeAddsNoTitle();
    void channelSwitchingQuestion_data();
    void channelSwitchingQuestion();

private:
    RuntimeScreens* runtime() { return f->window.getRuntimeScreens(); }
    QStackedWidget* pages() { return runtime()->getStackedEsRuntime(); }
    QTimer* hideTimer() { return namedChild<QTimer>(runtime(), "info_hide_timer"); }
    RuntimeScreenButton* rtButton(const QString& name) { return f->widget<RuntimeScreenButton>(name); }
    // Channels count from 1 here, as in the name of the setting: 1 is TransducerSetup1. The page
    // indexes in these tests count from 0.
    EnumPropertyInfo* frequency(int channel)
    {
        return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(
            "SensorFrequency", "TransducerSetup" + QString::number(channel));
    }
    QScopedPointer<MainWindow> f;
};

void TestRuntimeScreens::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
}

void TestRuntimeScreens::init()
{
    // Fails at once if an earlier test left the pages outside the window's stack or another screen
    // in front, rather than in some later check.
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentWidget(), static_cast<QWidget*>(runtime()));
    pages()->setCurrentIndex(0);
}

void TestRuntimeScreens::cleanup()
{
    // An empty string switches no page off, which brings back those a test had switched off.
    switchPagesOff("");
    for (int page = 0; page < 3; ++page) {
        pageSetup(page)->setInformation(0);
        pageSetup(page)->setBottomBars(0);
    }
    frequency(1)->setCurrentValueToDisplay("50");
    frequency(2)->setCurrentValueToDisplay("50");
    ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings()->setSelectedConnectorOnRuntimeScreen(0);
    pages()->setCurrentIndex(0);
    runtime()->showBottomAndSideInfo();
}

void TestRuntimeScreens::greyLabelsBehindTheButtons()
{
    // Both points lie right of x 628, where the echogram holder ends while the column is shown,
    // and above its foot at 447, so the grey seen there belongs to the column.
    const QImage image = runtime()->grab().toImage();
    QCOMPARE(image.pixelColor(720, 375), QColor(93, 93, 93));
    QCOMPARE(image.pixelColor(720, 440), QColor(93, 93, 93));
}

void TestRuntimeScreens::runtimeButtonsShowTheirSettings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("Information1 of A") << "es_rt_Information1_RuntimeScreenSetupA_btn_1" << "Shallow (Keel)";
    QTest::newRow("Information2 of B") << "es_rt_Information2_RuntimeScreenSetupB_btn_2" << "Gain";
    QTest::newRow("Information3 of C") << "es_rt_Information3_RuntimeScreenSetupC_btn_3" << "TVG";
    QTest::newRow("Information5 of C") << "es_rt_Information5_RuntimeScreenSetupC_btn_3" << "Draft";
}

void TestRuntimeScreens::runtimeButtonsShowTheirSettings()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    const QString shown = NAMED_CHILD(QLabel, FOUND(rtButton(button)), "text_label")->text();
    QVERIFY2(shown.contains(title), qPrintable(shown));
    int bound_titles = 0;
    for (RuntimeScreenButton* b : runtime()->findChildren<RuntimeScreenButton*>())
        if (!NAMED_CHILD(QLabel, b, "text_label")->text().isEmpty())
            ++bound_titles;
    // Three pages with eight buttons each, three bottom bars and five information buttons: a title
    // missing on a page that is not shown is noticed too.
    QCOMPARE(bound_titles, 24);
}

// Before the first data every read-out without a value shows "-/-", the runtime depth as well as the settings
// whose numbers have not been shown yet; none shows its unit alone. The first value replaces it.
void TestRuntimeScreens::readOutsWithoutValue()
{
    // Ends the frame first, because a button may hold a new value back until then. A missing
    // button or label gives an empty text, which the checks below reject.
    const auto value = [this](const QString& button) {
        const RuntimeScreenButton* shown = rtButton(button);
        if (shown)
            ButtonFrames::end(shown);
        const QLabel* label = shown ? namedChild<QLabel>(shown, "value_label") : nullptr;
        return label ? label->text() : QString();
    };
    // Depth, Alarm Shallow, TVG and Draft.
    for (const char* button :
         {"es_rt_Information4_RuntimeScreenSetupA_btn_1", "es_rt_Information1_RuntimeScreenSetupA_btn_1",
          "es_rt_Information3_RuntimeScreenSetupB_btn_2", "es_rt_Information5_RuntimeScreenSetupC_btn_3"})
        QCOMPARE(value(button), QString("-/-"));
    const QList<RuntimeScreenButton*> buttons = runtime()->findChildren<RuntimeScreenButton*>();
    QCOMPARE(buttons.size(), 24);
    for (RuntimeScreenButton* button : buttons) {
        const QString text = value(button->objectName());
        // A unit without its number would start with the blank that stands between the two, as in
        // " %".
        QVERIFY2(!text.trimmed().isEmpty() && !text.startsWith(' '), qPrintable(button->objectName() + ": " + text));
    }

    EsTransducerSetup* channel2 =
        ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup2();
    const int tvg = channel2->TvgPercentage();
    // The new value must differ from the current one, or the check would pass without any change:
    // 40, or 41 if it is 40 already. Setting the old value again shows that the button follows a
    // second change as well.
    channel2->setTvgPercentage(tvg == 40 ? 41 : 40);
    QCOMPARE(value("es_rt_Information3_RuntimeScreenSetupB_btn_2"),
             QString::number(channel2->TvgPercentage()) + " %");
    channel2->setTvgPercentage(tvg);
    QCOMPARE(value("es_rt_Information3_RuntimeScreenSetupB_btn_2"), QString::number(tvg) + " %");
}

void TestRuntimeScreens::receivedFloodPaintedOnceAFrame_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("runtime depth") << "Type_Runtime,SingleProperty,ESRuntime,DepthSurface=%1"
                                   << QStringList{"12.3", "14.5"};
    QTest::newRow("alarm limit") << "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=%1"
                                 << QStringList{"25.0", "10.0"};
    // Power, gain and TVG in place of the operator's read-outs, and back: the buttons are bound anew each time the
    // pages switch, once a frame.
    QTest::newRow("automatic functions") << "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,AutoFunctions=%1"
                                         << QStringList{"1", "0"};
}

// Records alternating within one frame, each taken in on its own pass of the event loop: the buttons of the
// page paint in the pass of the first and once more when the frame ends, and then show the last.
void TestRuntimeScreens::receivedFloodPaintedOnceAFrame()
{
    QFETCH(QString, record);
    QFETCH(QStringList, values);
    const auto receive = [&record](const QString& value) {
        // Lives until the lambda returns, so the record is taken in within this scope. The prefix
        // of the record decides whether the runtime data or the setup data reads it.
        ReceivedInputScope received;
        const QString text = record.arg(value);
        ESDataClass* data = ESDataClass::instance();
        return text.startsWith("Type_Runtime") ? data->getRuntime()->deserializeSingleProperty(text)
                                               : data->getSetup()->deserializeSingleProperty(text);
    };
    // The last value is set beforehand, so the first record of the flood is a real change and the
    // end of the flood comes back to this state.
    QVERIFY(receive(values.last()));
    ButtonFrames::holdOpen(runtime());
    // What time does to the page is done before counting, or held: the side column hides a while after the
    // page is shown, and the echogram behind the buttons scrolls on with the clock, and repaints them whenever its
    // renderer hands a picture over, late on a busy machine.
    if (FOUND(hideTimer())->isActive())
        expire(hideTimer());
    QTimer* scroll = NAMED_CHILD(QTimer, ESDataClass::instance()->getTransducersBuffer(), "refreshTimer");
    scroll->stop();
    // A guard and not a plain call at the end, since a failing check returns from the function
    // early and the timer would stay stopped for the tests after it.
    const auto scrollAgain = qScopeGuard([scroll] { scroll->start(); });
    const HeldStill echogramsStill(f->window.findChildren<AbstractEchogramDrawingWidget*>());
    // Paints still waiting are done before the counters are attached, and so are not counted.
    QCoreApplication::processEvents();
    QList<QSharedPointer<PaintCounter>> counters;
    for (RuntimeScreenButton* button : pages()->widget(0)->findChildren<RuntimeScreenButton*>())
        for (const char* label : {"text_label", "value_label"})
            counters << QSharedPointer<PaintCounter>::create(NAMED_CHILD(QLabel, button, label));
    // Once the event loop has done all a change leads to (a text's new layout may ask for another paint).
    const auto paints = [&counters] {
        // The sum runs on from call to call and is never reset, so an unchanged result means that
        // nothing was painted since the last call.
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        int sum = 0;
        for (const auto& counter : qAsConst(counters))
            sum += counter->paints;
        return sum;
    };

    QVERIFY(receive(values.first()));
    const int first = paints();
    QVERIFY(first > 0);
    // An odd i takes the second value and an even one the first. The last i, 101, is odd, so the
    // flood ends on the value set before it, while the labels are not painted again until the
    // frame ends.
    for (int i = 1; i <= 101; ++i) {
        QVERIFY(receive(values.at(i % 2)));
        QCOMPARE(paints(), first);
    }
    ButtonFrames::end(runtime());
    const int atFrameEnd = paints();
    QVERIFY(atFrameEnd > first);
    // Nothing waits any more, so a second frame end must paint nothing.
    ButtonFrames::end(runtime());
    QCOMPARE(paints(), atFrameEnd);
    // What was shown before the flood is shown again: the last record repeated it.
    ButtonFrames::end(runtime());
    for (RuntimeScreenButton* button : pages()->widget(0)->findChildren<RuntimeScreenButton*>()) {
        // The label wraps the unit in italics markup, which the button's own value does not have,
        // so the tags are taken out before comparing.
        QCOMPARE(NAMED_CHILD(QLabel, button, "value_label")->text().remove("<i>").remove("</i>"), button->value());
    }
}

// The first letter of a pair is for page A, the second for B; S slides and F is fixed. A holder
// 628 wide leaves room for the column, and 800 means that the column is hidden. The last two rows
// give the pages opposite settings, to show that those of the shown page decide.
void TestRuntimeScreens::informationColumn_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("informationAB");
    QTest::addColumn<QString>("bottomBarsAB");
    QTest::addColumn<QSize>("holder");
    QTest::addColumn<bool>("barsShown");
    QTest::newRow("A: column slides, bars fixed") << 0 << "SF" << "FF" << QSize(800, 447) << true;
    QTest::newRow("A: both fixed") << 0 << "FF" << "FF" << QSize(628, 447) << true;
    QTest::newRow("A: both slide") << 0 << "SF" << "SF" << QSize(800, 447) << false;
    QTest::newRow("B slides, A fixed: B decides") << 1 << "FS" << "FS" << QSize(800, 447) << false;
    QTest::newRow("A fixed on A, B slides") << 0 << "FS" << "FS" << QSize(628, 447) << true;
}

void TestRuntimeScreens::informationColumn()
{
    QFETCH(int, page);
    QFETCH(QString, informationAB);
    QFETCH(QString, bottomBarsAB);
    QFETCH(QSize, holder);
    QFETCH(bool, barsShown);
    for (int p = 0; p < 2; ++p) {
        pageSetup(p)->setInformation(informationAB[p] == 'S' ? 1 : 0);
        pageSetup(p)->setBottomBars(bottomBarsAB[p] == 'S' ? 1 : 0);
    }
    pages()->setCurrentIndex(page);
    // The timer runs in the fixed rows too: the settings decide what happens at its end, not
    // whether it starts.
    QVERIFY(FOUND(hideTimer())->isActive());
    QCOMPARE(FOUND(hideTimer())->interval(), 5000);
    QVERIFY(FOUND(hideTimer())->isSingleShot());
    expire(FOUND(hideTimer()));

    const QString n = QString::number(page + 1);
    QCOMPARE(FOUND(f->widget("es_runtime_holder_" + n))->size(), holder);
    QCOMPARE(runtime()->isSideInfoShown(), holder.width() == 628);
    const QString letter(QChar('A' + page));
    RuntimeScreenButton* bar1 = FOUND(rtButton("es_rt_BottomBar1_RuntimeScreenSetup" + letter + "_btn_" + n));
    QCOMPARE(bar1->isVisible(), barsShown);
    if (barsShown) {
        // Later children are stacked above earlier ones, so this says that the bar lies over the
        // echogram holder and is not covered by it.
        const QObjectList order = bar1->parentWidget()->children();
        QVERIFY(order.indexOf(bar1) > order.indexOf(FOUND(f->widget("es_runtime_holder_" + n))));
    }
    // Hiding the column does not hide its buttons: the holder widens to 800, and isVisible() stays
    // true whether or not something covers the button.
    QCOMPARE(FOUND(rtButton("es_rt_Information1_RuntimeScreenSetup" + letter + "_btn_" + n))->isVisible(), true);
}

void TestRuntimeScreens::pressOnHiddenColumnOnlyBringsItBack()
{
    pageSetup(0)->setInformation(1);
    runtime()->showBottomAndSideInfo();
    expire(FOUND(hideTimer()));
    QCOMPARE(FOUND(f->widget("es_runtime_holder_1"))->size(), QSize(800, 447));
    // A press that the page widget does not accept goes on to its parents, so the holder's count
    // tells whether the press was swallowed: 0 after the one that brings the column back, 1 after
    // the next.
    PressCounter reachedHolder(FOUND(f->widget("es_runtime_holder_1")));

    QTest::mousePress(FOUND(f->widget<RuntimeWidgetES>("es_runtime_1")), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(reachedHolder.presses, 0);
    QCOMPARE(FOUND(f->widget("es_runtime_holder_1"))->size(), QSize(628, 447));
    QVERIFY(runtime()->isSideInfoShown());
    QVERIFY(FOUND(hideTimer())->isActive());

    QTest::mousePress(FOUND(f->widget<RuntimeWidgetES>("es_runtime_1")), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(reachedHolder.presses, 1);
}

void TestRuntimeScreens::timerOnlyInTheMainWindowStack()
{
    // Pages outside a stack: no hiding ever starts; back in the stack it does.
    QStackedWidget* home = FOUND(f->stack("stacked_basescreen"));
    // The pages become children of this local widget and would be deleted with it, so they have to
    // be back in the stack before the function returns.
    QWidget elsewhere;
    FOUND(hideTimer())->stop();
    runtime()->setParent(&elsewhere);
    runtime()->showBottomAndSideInfo();
    QVERIFY(!FOUND(hideTimer())->isActive());
    home->insertWidget(1, runtime());
    home->setCurrentIndex(1);
    runtime()->showBottomAndSideInfo();
    QVERIFY(FOUND(hideTimer())->isActive());
}

void TestRuntimeScreens::bottomBarsTwoAndThree_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    const QStringList settings = {"BottomBar2 A", "BottomBar3 A", "BottomBar2 B", "BottomBar3 B", "BottomBar2 C",
                               "BottomBar3 C"};
    // Each slot gets "None" in three spellings, as its case must not matter, and one other value,
    // which shows the bar.
    for (const QString& slot : settings) {
        QTest::newRow(qPrintable(slot + " None")) << slot << "None" << false;
        QTest::newRow(qPrintable(slot + " none")) << slot << "none" << false;
        QTest::newRow(qPrintable(slot + " NONE")) << slot << "NONE" << false;
        QTest::newRow(qPrintable(slot + " Speed")) << slot << "Speed Log" << true;
    }
}

void TestRuntimeScreens::bottomBarsTwoAndThree()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(bool, shown);
    // "BottomBar2 A" gives the property BottomBar2, the letter A and n 1; the page index is one
    // less than n.
    const QString property = setting.section(' ', 0, 0);
    const QString letter = setting.section(' ', 1, 1);
    const QString n = QString::number(letter[0].unicode() - 'A' + 1);
    pages()->setCurrentIndex(n.toInt() - 1);
    RuntimeScreenButton* bar = FOUND(rtButton("es_rt_" + property + "_RuntimeScreenSetup" + letter + "_btn_" + n));
    PropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo("ls", property, "RuntimeScreenSetup" + letter);
    QVERIFY(info);

    // Reported while the timer has hidden the bars: a bar that is not "None" comes at once.
    pageSetup(n.toInt() - 1)->setBottomBars(1);
    expire(FOUND(hideTimer()));
    QVERIFY(bar->isHidden());
    // The signal is sent by itself, without changing the stored setting: the bar has to follow the
    // value the signal carries.
    emit info->valueChanged(value);
    QCOMPARE(bar->isVisible(), shown);
    QCOMPARE(bar->accessibleDescription(), QString(shown ? "ON" : "off"));

    // Bringing the information back must not show a bar set to "None"; a later value other than
    // that does.
    runtime()->showBottomAndSideInfo();
    QCOMPARE(bar->isVisible(), shown);
    emit info->valueChanged("Depth");
    QVERIFY(bar->isVisible());
}

void TestRuntimeScreens::navigation_data()
{
    QTest::addColumn<QString>("off");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("to");
    QTest::newRow("B off, right from A") << "B" << 0 << "right" << 2;
    QTest::newRow("B off, left from A") << "B" << 0 << "left" << 2;
    QTest::newRow("none off, right from C wraps") << "" << 2 << "right" << 0;
    QTest::newRow("none off, left from A wraps") << "" << 0 << "left" << 2;
    QTest::newRow("A and C off, right from B") << "AC" << 1 << "right" << 1;
    QTest::newRow("A and C off, left from B") << "AC" << 1 << "left" << 1;
    QTest::newRow("all off, right") << "ABC" << 0 << "right" << 0;
    QTest::newRow("all off, left") << "ABC" << 0 << "left" << 0;
}

void TestRuntimeScreens::navigation()
{
    QFETCH(QString, off);
    QFETCH(int, from);
    QFETCH(QString, arrow);
    QFETCH(int, to);
    pages()->setCurrentIndex(from);
    switchPagesOff(off);
    // Switching off page A while it is shown moves on to B, even in the rows where B goes off too.
    // The index is then set back, so that the arrow starts from the page the row names.
    QCOMPARE(pages()->currentIndex(), from == 0 && off.contains('A') ? 1 : from);
    pages()->setCurrentIndex(from);
    QSignalSpy source(runtime(), &RuntimeScreens::changeEchogramSource);
    QPushButton* button = FOUND(f->button("navigate_" + arrow + "_button"));
    // The arrows act on release, not on press. The source is announced once even when the page
    // stays the same, as in the rows with A and C off, where B leads to B.
    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(pages()->currentIndex(), from);
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(pages()->currentIndex(), to);
    QCOMPARE(source.count(), 1);
    QCOMPARE(source.at(0).at(0).toInt(), to);
    QCOMPARE(runtime()->getCurrentChannel(), to);
}

// A shown page that is switched off gives way to the first page still on: C and B to A, A to B.
// Switching off a page that is not shown, as in the last row, leaves the shown one.
void TestRuntimeScreens::switchingOffTheShownPage_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("off");
    QTest::addColumn<int>("page");
    QTest::newRow("C shown, C off") << 2 << "C" << 0;
    QTest::newRow("B shown, B off") << 1 << "B" << 0;
    QTest::newRow("A shown, A off, B on") << 0 << "A" << 1;
    QTest::newRow("B shown, A off") << 1 << "A" << 1;
}

void TestRuntimeScreens::switchingOffTheShownPage()
{
    QFETCH(int, shown);
    QFETCH(QString, off);
    QFETCH(int, page);
    pages()->setCurrentIndex(shown);
    switchPagesOff(off);
    QCOMPARE(pages()->currentIndex(), page);
    QCOMPARE(runtime()->getCurrentChannel(), page);
}

void TestRuntimeScreens::titles()
{
    QSignalSpy titles(runtime(), &RuntimeScreens::signalRightTitleLabelText);
    // Turning to B and back makes the title be set anew; setting the index that is already current
    // would not count as a change of page.
    pages()->setCurrentIndex(1);
    pages()->setCurrentIndex(0);
    QCOMPARE(f->text("title_label_right"), QString("Fwd /50 kHz"));
    frequency(1)->setCurrentValueToDisplay("200");
    QCOMPARE(f->text("title_label_right"), QString("Fwd /200 kHz"));

    pages()->setCurrentIndex(1);
    QCOMPARE(f->text("title_label_right"), QString("Aft /50 kHz"));
    titles.clear();
    // While B is shown the title belongs to channel 2, so a change on channel 1 must send none.
    frequency(1)->setCurrentValueToDisplay("38");
    QCOMPARE(titles.count(), 0);
    frequency(2)->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 1);
    QCOMPARE(f->text("title_label_right"), QString("Aft /200 kHz"));
}

// Received frequencies alternating within one frame: the right title is painted for the first and once more
// when the frame ends, with the frequency of that moment; one that leaves the title as it is paints nothing.
void TestRuntimeScreens::frequencyFloodTitledOnceAFrame()
{
    QTimer* frame = NAMED_CHILD(QTimer, runtime(), "transducerTitleFrameTimer");
    const auto endFrame = [frame] {
        // timeout is a private signal of QTimer that emit cannot reach from here, so it is invoked
        // by name. The timer is stopped first so that it does not fire on its own as well.
        frame->stop();
        QMetaObject::invokeMethod(frame, "timeout");
    };
    // Closes a frame that an earlier test may have left open; otherwise the first change below
    // could be held back instead of being painted at once.
    endFrame();
    // Frames end only here, however slowly this build runs.
    frame->setInterval(3600000);
    const auto restore = qScopeGuard([frame] { frame->setInterval(PacedAction::frameIntervalMs); });
    // The clock beside the title changes with time on its own.
    QTimer* clock = NAMED_CHILD(QTimer, &f->window, "clock_timer");
    clock->stop();
    const auto clockAgain = qScopeGuard([clock] { clock->start(); });
    QLabel* title = f->widget<QLabel>("title_label_right");
    QCOMPARE(title->text(), QString("Fwd /50 kHz"));
    PaintCounter counter(title);
    const auto paints = [&counter] {
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        return counter.paints;
    };
    const int before = paints();

    frequency(1)->setCurrentValueToDisplay("200");
    const int first = paints();
    QVERIFY(first > before);
    QCOMPARE(title->text(), QString("Fwd /200 kHz"));
    // Odd passes set 50, so the stored frequency ends at 50 while the title still reads 200: it is
    // not touched until the frame ends.
    for (int i = 1; i <= 101; ++i) {
        frequency(1)->setCurrentValueToDisplay(i % 2 ? "50" : "200");
        QCOMPARE(paints(), first);
    }
    QCOMPARE(title->text(), QString("Fwd /200 kHz"));
    endFrame();
    const int atFrameEnd = paints();
    QVERIFY(atFrameEnd > first);
    QCOMPARE(title->text(), QString("Fwd /50 kHz"));
    endFrame();
    QCOMPARE(paints(), atFrameEnd);

    // Changed and back within a frame: its end leaves the title as it stands.
    frequency(1)->setCurrentValueToDisplay("200");
    const int quietChange = paints();
    QVERIFY(quietChange > atFrameEnd);
    // The title shows 200 already and the frame ends on 200, so the 50 in between is never
    // painted.
    frequency(1)->setCurrentValueToDisplay("50");
    frequency(1)->setCurrentValueToDisplay("200");
    endFrame();
    QCOMPARE(paints(), quietChange);
    QCOMPARE(title->text(), QString("Fwd /200 kHz"));
}

void TestRuntimeScreens::titleOfPageCFollowsTheSelectedConnector()
{
    EnumPropertyInfo* selected = ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getEnumPropertyInfo(
        "SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
    frequency(2)->setCurrentValueToDisplay("200");
    pages()->setCurrentIndex(2);
    QCOMPARE(f->text("title_label_right"), QString("Fwd /50 kHz"));
    // Page C follows the selected connector: with 2 it takes the name and the frequency of channel
    // 2, and it keeps to them after turning away and back.
    selected->setCurrentValueToDisplay("2");
    QCOMPARE(f->text("title_label_right"), QString("Aft /200 kHz"));
    pages()->setCurrentIndex(0);
    pages()->setCurrentIndex(2);
    QCOMPARE(f->text("title_label_right"), QString("Aft /200 kHz"));
}

void TestRuntimeScreens::secondInitializeAddsNoTitle()
{
    // A repeated call must not connect the frequency a second time: one change would then send two
    // titles.
    runtime()->initialize();
    QSignalSpy titles(runtime(), &RuntimeScreens::signalRightTitleLabelText);
    frequency(1)->setCurrentValueToDisplay("200");
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), QString("Fwd /200 kHz"));
}

void TestRuntimeScreens::channelSwitchingQuestion_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The option counts the other way round from the question: yes to turning off takes it from 0
    // to 1, yes to turning on from 1 to 0. No leaves it as it was and sends nothing.
    QTest::newRow("turn off, yes") << "Off" << "ok_btn" << 0 << 1;
    QTest::newRow("turn on, yes") << "On" << "ok_btn" << 1 << 0;
    QTest::newRow("turn off, no") << "Off" << "cancel_btn" << 0 << 0;
}

void TestRuntimeScreens::channelSwitchingQuestion()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, before);
    QFETCH(int, after);
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    options->setSwitchChannelBasedOnDepth(before);
    CustomDialog* dialog = f->window.getCustomDialog();
    // The slot's name is put together from the row, for example
    // show_TurningOff_AutoChannelSwitchingDialog, so a renamed slot is noticed when the test runs
    // and not when it compiles.
    QVERIFY(QMetaObject::invokeMethod(runtime(), qPrintable("show_Turning" + question + "_AutoChannelSwitchingDialog")));
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(),
             "Do you want to turn " + question.toLower() + " automatic channel switching?");
    // Made after the starting value is set, so the spies count just what the answer causes.
    QSignalSpy changed(options, &ESOptionsSetup::SwitchChannelBasedOnDepthChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog, answer), Qt::LeftButton);
    QCOMPARE(options->SwitchChannelBasedOnDepth(), after);
    const bool yes = answer == "ok_btn";
    QCOMPARE(changed.count(), yes ? 1 : 0);
    QCOMPARE(sent.count(), yes ? 1 : 0);
    if (yes)
        QVERIFY2(sent.at(0).at(0).toString().contains("SwitchChannelBasedOnDepth"), qPrintable(sent.at(0).at(0).toString()));

    // Every connection to the shared box has gone with the answer: a later answer reaches nothing here.
    changed.clear();
    // In the row answered with no, a connection left over would take this ok as its own answer and
    // turn the option from 0 to 1.
    dialog->showDialog("another screen's question", "q", 0);
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog, "ok_btn"), Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    // cleanup() does not reset this option, so each row that runs to its end leaves it at 1.
    options->setSwitchChannelBasedOnDepth(1);
}

QTEST_MAIN(TestRuntimeScreens)
#include "tst_runtimescreens.moc"
