#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "screens/BaseScreen.h"
#include "widgets/BrightnessSliderWrapper.h"
#include "widgets/SliderPressFilter.h"

// The brightness control: levels applied through the main window, held buttons with a growing step, the popup's
// inactivity hiding, the preset letters chosen from the level, and the press filter's jump. One main window
// serves the functions, each with a page of its own on it; init() puts the window's level back.
class TestBrightnessSlider : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void percentLabel_data();
    void percentLabel();
    void forcedAndUnforcedLevels();
    void heldButtons_data();
    void heldButtons();
    void popupHidesAfterInactivity_data();
    void popupHidesAfterInactivity();
    void followedLevelBelowSlider_data();
    void followedLevelBelowSlider();
    void presetLettersFromBrightness_data();
    void presetLettersFromBrightness();
    void pressFilter_data();
    void pressFilter();

private:
    std::unique_ptr<BaseScreen> window;
    // The level of the window as it is made.
    int initialBrightness = 0;
};

namespace {

RemoteDimmingSetup* remote()
{
    return ESDataClass::instance()->getLocalSetup()->getDimmingSetup();
}

// The driven widgets on a page of the main window, so that the wrapper finds the window that holds the level.
// The page goes with this object.
struct SliderInWindow {
    BaseScreen& window;
    QWidget* page = new QWidget(&window);
    QSlider* slider = new QSlider(Qt::Vertical, page);
    QPushButton* increase = new QPushButton(page);
    QPushButton* decrease = new QPushButton(page);
    QLabel* label = new QLabel(page);
    BrightnessSliderWrapper* wrapper;
    QTimer* stepTimer;
    QTimer* noActivityTimer;

    SliderInWindow(BaseScreen& window, bool alwaysVisible, bool signalsHiding)
        : window(window)
        , wrapper(new BrightnessSliderWrapper(slider, increase, decrease, label, alwaysVisible, page, signalsHiding))
        , stepTimer(namedChild<QTimer>(wrapper, "stepTimer"))
        , noActivityTimer(wrapper->findChild<QTimer*>("noActivityTimer"))
    {
        slider->setRange(0, 255);
        slider->setGeometry(0, 0, 40, 371);
        increase->setGeometry(50, 0, 40, 40);
        decrease->setGeometry(50, 50, 40, 40);
        page->show();
    }
    ~SliderInWindow() { delete page; }
    SliderInWindow(const SliderInWindow&) = delete;
    SliderInWindow& operator=(const SliderInWindow&) = delete;
    static void tick(QTimer* timer, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    }
    // The operator taps the slider, far from its handle at the top, at the lowest place that reads the level.
    void tapLevel(int level)
    {
        wrapper->setBrightness(slider->maximum(), false, true);
        const double range = slider->maximum() - slider->minimum();
        int fromBottom = 0;
        while (fromBottom < slider->height() && int(range * fromBottom / slider->height() + slider->minimum()) < level)
            ++fromBottom;
        const QPoint at(slider->width() / 2, slider->height() - fromBottom);
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
    }
};

QList<int> firstArguments(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values.append(call.at(0).toInt());
    return values;
}

void setPresetLevels(int off, int night, int twilight)
{
    LocalDimmingSetupContainer* presets = ESDataClass::instance()->getLocalSetup()->getDimmingSetupContainer();
    presets->getOffDimmingSetup()->setBrightness(off);
    presets->getNightDimmingSetup()->setBrightness(night);
    presets->getTwilightDimmingSetup()->setBrightness(twilight);
}

} // namespace

void TestBrightnessSlider::initTestCase()
{
    window = std::make_unique<BaseScreen>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    initialBrightness = int(window->getCurrentBrightness());
}

void TestBrightnessSlider::init()
{
    window->setCurrentBrightness(initialBrightness, false);
    QCOMPARE(int(window->getCurrentBrightness()), initialBrightness);
}

void TestBrightnessSlider::cleanupTestCase()
{
    window.reset();
}

void TestBrightnessSlider::percentLabel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("recorded"); // the setting's percentage, which the dimming sentence carries: 0 to 99
    QTest::newRow("128") << 128 << "50%" << 50;
    QTest::newRow("255") << 255 << "100%" << 99;
    QTest::newRow("254") << 254 << "99%" << 99;
    QTest::newRow("0") << 0 << "0%" << 0;
}

void TestBrightnessSlider::percentLabel()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(int, recorded);
    SliderInWindow f(*window, true, false);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    remote()->setCurrentBrightnessPercentage(-1); // none recorded yet
    f.wrapper->setBrightness(level, true, true);
    QCOMPARE(f.label->text(), text);
    QCOMPARE(int(f.window.getCurrentBrightness()), level);
    f.wrapper->updateSetupValue();
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), recorded);
}

void TestBrightnessSlider::forcedAndUnforcedLevels()
{
    SliderInWindow f(*window, true, false);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    f.wrapper->setBrightness(128, false, true);
    QCOMPARE(int(f.window.getCurrentBrightness()), 128);
    QSignalSpy applied(&f.window, &BaseScreen::brightnessChanged);
    QSignalSpy values(f.wrapper, &BrightnessSliderWrapper::valueChanged);

    f.wrapper->setBrightness(128, true, true);
    QCOMPARE(firstArguments(applied), QList<int>{128});
    QCOMPARE(firstArguments(values), QList<int>{128});

    f.label->clear();
    f.wrapper->setBrightness(128, false, true);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(firstArguments(values), QList<int>({128, 128}));
    QCOMPARE(f.label->text(), QString("50%"));
}

void TestBrightnessSlider::heldButtons_data()
{
    QTest::addColumn<bool>("increase");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QList<int>>("appliedLevels");
    QTest::newRow("+ held from 250") << true << 250 << 5 << QList<int>{251, 253, 255};
    QTest::newRow("- once from 3") << false << 3 << 0 << QList<int>{2};
    QTest::newRow("- held from 20 stops at 0") << false << 20 << 7 << QList<int>{19, 17, 14, 10, 5, 0};
}

void TestBrightnessSlider::heldButtons()
{
    QFETCH(bool, increase);
    QFETCH(int, start);
    QFETCH(int, repeats);
    QFETCH(QList<int>, appliedLevels);
    // The pop-up slider: it applies the steps below the alert minimum as they are (the setup page keeps the minimum).
    SliderInWindow f(*window, false, false);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    f.wrapper->setBrightness(start, false, true);
    QSignalSpy applied(&f.window, &BaseScreen::brightnessChanged);
    QPushButton* button = increase ? f.increase : f.decrease;

    QTest::mousePress(button, Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QVERIFY(f.stepTimer->isActive());
    QVERIFY(f.stepTimer->isSingleShot());
    QCOMPARE(f.stepTimer->interval(), 400);
    for (int i = 0; i < repeats; ++i) {
        SliderInWindow::tick(f.stepTimer);
        QCOMPARE(f.stepTimer->interval(), 70);
        QVERIFY(f.stepTimer->isActive());
    }
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!f.stepTimer->isActive());
    QCOMPARE(f.stepTimer->interval(), 400);
    QCOMPARE(firstArguments(applied), appliedLevels);

    // After the release a new press starts again with a step of one.
    applied.clear();
    f.wrapper->setBrightness(100, false, true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(int(f.window.getCurrentBrightness()), increase ? 101 : 99);
}

void TestBrightnessSlider::popupHidesAfterInactivity_data()
{
    QTest::addColumn<bool>("signalsHiding");
    QTest::newRow("signals its hiding") << true;
    QTest::newRow("records the percentage") << false;
}

void TestBrightnessSlider::popupHidesAfterInactivity()
{
    QFETCH(bool, signalsHiding);
    setPresetLevels(20, 60, 120);
    remote()->setCurrentBrightnessPercentage(50);
    SliderInWindow f(*window, false, signalsHiding);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    QVERIFY(f.noActivityTimer);
    QCOMPARE(f.noActivityTimer->interval(), 300);
    QVERIFY(!f.noActivityTimer->isSingleShot());
    f.wrapper->setBrightness(200, false, true);
    QSignalSpy hidden(f.wrapper, &BrightnessSliderWrapper::sliderHidden);
    f.wrapper->showBrightnessSlider();

    SliderInWindow::tick(f.noActivityTimer, 7);
    QTest::mouseClick(f.increase, Qt::LeftButton);
    SliderInWindow::tick(f.noActivityTimer, 7);
    QVERIFY(!f.slider->isHidden());
    QVERIFY(!f.label->isHidden());
    QCOMPARE(hidden.count(), 0);
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), 50);

    SliderInWindow::tick(f.noActivityTimer);
    QVERIFY(f.slider->isHidden());
    QVERIFY(f.label->isHidden());
    QVERIFY(!f.noActivityTimer->isActive());
    QCOMPARE(hidden.count(), signalsHiding ? 1 : 0);
    // 201 / 2.56 = 78.5 rounds to 79.
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), signalsHiding ? 50 : 79);
}

void TestBrightnessSlider::followedLevelBelowSlider_data()
{
    QTest::addColumn<int>("before"); // the level the popup showed and recorded before, on a slider of 2 to 255
    QTest::addColumn<int>("level");  // set elsewhere, below the slider's least value
    QTest::newRow("0 % from 50 %") << 128 << 0;
    QTest::newRow("the Off preset's level from 50 %") << 128 << 1;
    QTest::newRow("0 % from the slider's least value") << 2 << 0;
}

// The runtime pages' popup follows a level set elsewhere, such as a bridge dimmer's 0 %, that its slider cannot
// show: it opens at the slider's least value and reports the level, which stays in force, and records that
// level's percentage when it hides. A - pressed on it goes no lower and changes nothing.
void TestBrightnessSlider::followedLevelBelowSlider()
{
    QFETCH(int, before);
    QFETCH(int, level);
    SliderInWindow f(*window, false, false);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    f.slider->setRange(2, 255);
    f.wrapper->setFollowBrightnessChanges(true);
    window->setCurrentBrightness(before, false);
    QCOMPARE(f.slider->value(), before);
    SliderInWindow::tick(f.noActivityTimer, 8);
    QVERIFY(f.slider->isHidden());
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), RemoteDimmingSetup::percentForLevel(before));
    QSignalSpy applied(window.get(), &BaseScreen::brightnessChanged);

    window->setCurrentBrightness(level, false);
    QCOMPARE(firstArguments(applied), QList<int>{level});
    QVERIFY(!f.slider->isHidden());
    QCOMPARE(f.slider->value(), 2);
    QCOMPARE(f.label->text(), QString("0%"));
    QTest::mouseClick(f.decrease, Qt::LeftButton);
    QCOMPARE(firstArguments(applied), QList<int>{level});
    QCOMPARE(f.label->text(), QString("0%"));

    SliderInWindow::tick(f.noActivityTimer, 8);
    QVERIFY(f.slider->isHidden());
    QCOMPARE(int(window->getCurrentBrightness()), level);
    QCOMPARE(remote()->getCurrentBrightnessPercentage(), 0);
}

void TestBrightnessSlider::presetLettersFromBrightness_data()
{
    QTest::addColumn<int>("brightness");
    // How the level came: the operator's "tap" on the slider, one on the percentage "recorded", or another way.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("letter"); // picked; empty: the letters stay
    QTest::newRow("20") << 20 << "tap" << "O";
    QTest::newRow("21") << 21 << "tap" << "N";
    QTest::newRow("60") << 60 << "tap" << "N";
    QTest::newRow("61") << 61 << "tap" << "K";
    QTest::newRow("121") << 121 << "tap" << "D";
    QTest::newRow("40, set elsewhere") << 40 << "elsewhere" << "";
    QTest::newRow("40, tapped, then a received command") << 40 << "command" << "";
    QTest::newRow("40, tapped, popup closed and opened by a level set elsewhere") << 40 << "reopened" << "";
    QTest::newRow("40, tapped: the percentage recorded") << 40 << "recorded" << "";
}

// As the popup waits it picks the letters of the level's band, but only after the operator changed the level on
// it since it opened, and no received dimming command came after: a level shown because it changed elsewhere
// keeps the letters. A level that reads the percentage recorded keeps them too: only a change of percentage is
// stored and sent.
void TestBrightnessSlider::presetLettersFromBrightness()
{
    QFETCH(int, brightness);
    QFETCH(QString, way);
    QFETCH(QString, letter);
    setPresetLevels(20, 60, 120);
    remote()->setCurrentBrightnessPercentage(way == "recorded" ? RemoteDimmingSetup::percentForLevel(brightness) : 50);
    const QString other = letter == "D" ? "O" : "D";
    remote()->setDimmingPreset(other);
    remote()->setColorPalette(other);
    SliderInWindow f(*window, false, false);
    if (QTest::currentTestFailed())
        return; // the wrapper's step timer is missing
    f.wrapper->showBrightnessSlider();
    QSignalSpy dimming(remote(), &RemoteDimmingSetup::DimmingPresetChanged);
    QSignalSpy palette(remote(), &RemoteDimmingSetup::ColorPaletteChanged);
    if (way == "elsewhere") {
        f.wrapper->setBrightness(brightness, false, true);
    } else {
        f.tapLevel(brightness);
        if (way == "command") {
            remote()->beginReceivedCommand();
            remote()->endReceivedCommand();
        } else if (way == "reopened") {
            QVERIFY(QMetaObject::invokeMethod(f.wrapper, "hideBrightnessSlider", Qt::DirectConnection));
            f.wrapper->showBrightnessSlider();
            f.wrapper->setBrightness(brightness, false, true);
        }
    }
    QCOMPARE(int(window->getCurrentBrightness()), brightness);
    QCOMPARE(dimming.count(), 0);

    SliderInWindow::tick(f.noActivityTimer, 3);
    const int picks = letter.isEmpty() ? 0 : 1;
    const QString inForce = letter.isEmpty() ? other : letter;
    QCOMPARE(dimming.count(), picks);
    QCOMPARE(palette.count(), picks);
    QCOMPARE(remote()->getDimmingPreset(), inForce);
    QCOMPARE(remote()->getColorPalette(), inForce);
}

void TestBrightnessSlider::pressFilter_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fromBottom");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("value");
    QTest::newRow("far from the handle jumps") << 371 << 271 << true << 186;
    QTest::newRow("far below the handle jumps") << 371 << 20 << true << 13;
    QTest::newRow("within 49 px of the handle") << 371 << 230 << false << 128;
    QTest::newRow("zero height") << 0 << 0 << false << 128;
}

void TestBrightnessSlider::pressFilter()
{
    QFETCH(int, height);
    QFETCH(int, fromBottom);
    QFETCH(bool, consumed);
    QFETCH(int, value);
    QSlider slider(Qt::Vertical);
    slider.setRange(0, 255);
    slider.setValue(128);
    slider.resize(30, height);
    SliderPressFilter filter;
    filter.setSlider(&slider);
    const QPointF at(10, height - fromBottom);
    QMouseEvent press(QEvent::MouseButtonPress, at, slider.mapToGlobal(at.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(filter.eventFilter(&slider, &press), consumed);
    QCOMPARE(slider.value(), value);
    // Other events never stop at the filter.
    QEvent hover(QEvent::HoverEnter);
    QVERIFY(!filter.eventFilter(&slider, &hover));
}

QTEST_MAIN(TestBrightnessSlider)
#include "tst_brightnessslider.moc"
