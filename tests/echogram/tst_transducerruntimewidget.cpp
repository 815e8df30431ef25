#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <pthread.h>
#include <sched.h>
#include <utility>

#include "EchoTestData.h"
#include "EventualWait.h"
#include "MessageLines.h"
#include "NamedChild.h"
#include "PaintCounter.h"
#include "RuntimeViewFixture.h"
#include "ThreadCreationFailure.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "echogram/DepthMarks.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/TimeMarks.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/OutlinedTextLabel.h"

// The runtime echogram view of one channel, with a renderer that only counts requests.
class TestTransducerRuntimeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void construction();
    void setChannelAsksForOneFullRenderWhenShown();
    void newPings_data();
    void newPings();
    void pingBeforeChannelIsAttached();
    void rangeIndexOutsideListKeepsScale();
    void renderPriorityWhileRequestsFollow();
    void bufferLockHeldAtGuiThreadPolicy();
    void colourSchemes_data();
    void colourSchemes();
    void timeRangeRescalesPicture();
    void timeRangeTexts();
    void readOuts_data();
    void readOuts();
    void invalidDepthKeepsLastDepth();
    void referenceWaitsForDraftAndOffsetAfterUnitChange();
    void unitChangeDrawnOnce();
    void alarmLine();
    void alarmTextsThatHideTheLine_data();
    void alarmTextsThatHideTheLine();
    void referenceChangeShiftsPicture();
    void unchangedShownDepthDrawsNothing_data();
    void unchangedShownDepthDrawsNothing();
    void receivedBurstDrawnOnceAFrame();
    void receivedReadoutValuesShownOnceAFrame_data();
    void receivedReadoutValuesShownOnceAFrame();
    void rangeChangeRescalesPicture();
    void depthRangeRescalesPicture_data();
    void depthRangeRescalesPicture();
    void rangeHeldDuringBottomSearch_data();
    void rangeHeldDuringBottomSearch();
    void bothTransducersUseLargerRange();
    void fontPresets_data();
    void fontPresets();
    void infoLine();
    void unitButtonPlacement();
    void pressesAndLongPress();
    void destroyDuringLongRender();
    void withoutItsRenderThread();
    void newColumnsLaidOverPicture();
    void pictureOfItsRenderer_data();
    void pictureOfItsRenderer();
};

namespace {

QDateTime clockNow;

QDateTime testClock()
{
    return clockNow;
}

// The clock as the paints of a running unit read it: a millisecond later at every reading. (On a clock that
// stands still the time axis is laid out anew at every paint, and paints again.)
QDateTime runningClock()
{
    clockNow = clockNow.addMSecs(1);
    return clockNow;
}

// The running clock for as long as it lives.
struct RunningClock
{
    RunningClock() { setSystemUtcClock(&runningClock); }
    ~RunningClock() { setSystemUtcClock(&testClock); }
};

ESSetupSetup* setupSetup()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup();
}

EsTransducerSetup* transducer(int index)
{
    ESTransducerSelectSetup* select = setupSetup()->TransducerSelectSetup();
    return index == 0 ? select->TransducerSetup1() : select->TransducerSetup2();
}

void setDepthValidity(int channelNumber, bool valid)
{
    ESDataClass::instance()->getRuntime()->setPropertyValid(QString("DepthTransducerCh%1").arg(channelNumber), valid);
}

// Column x in red, row y in green: every pixel tells where it came from.
QImage positionImage()
{
    QImage picture(600, 500, QImage::Format_RGB32);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 600; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + (y / 256)));
    return picture;
}

// Whether some pixel of the drawing is within a few steps of the colour (antialiased glyph edges aside).
bool drawnIn(QWidget* widget, const QColor& colour)
{
    const QImage drawn = widget->grab().toImage();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.alpha() == 255 && qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12 &&
                qAbs(c.blue() - colour.blue()) < 12)
                return true;
        }
    return false;
}

// The column and row that a pixel of positionImage() came from.
int sourceX(QRgb pixel)
{
    return qRed(pixel) + 256 * (qBlue(pixel) / 16);
}

int sourceY(QRgb pixel)
{
    return qGreen(pixel) + 256 * (qBlue(pixel) % 16);
}

const QColor orange(255, 158, 0);

QColor themeGreen()
{
    return CustomColorDefinitions::getColorFromColorName("Bright_Green");
}

QColor inactive(int palette)
{
    return ESDataClass::instance()->getColorPalettes()->getInactiveColor(palette);
}

// A top-level window standing in for the main window: records what the view asks of it.
class MainWindowStandIn : public QWidget
{
    Q_OBJECT
public:
    QList<QPoint> unitButtonMoves;
    int brightnessRaises = 0;
    int presses = 0;
public slots:
    void moveUnitButton(QPoint position) { unitButtonMoves << position; }
    void raiseBrightnessToAlarmLevel() { ++brightnessRaises; }

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The scheduling policy of the calling thread as the system has it (SCHED_OTHER, SCHED_IDLE, ...). Qt keeps only
// the priority last asked for, and a thread once at idle priority stays there whatever is asked after.
int schedulingPolicyOfThisThread()
{
    int policy = -1;
    sched_param parameters{};
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    return policy;
}

// The renderer the unit runs, noting the scheduling policy of its thread each time it asks, holding the echo
// buffer's lock, whether to give way.
class PolicyNotingRenderer : public EchogramRenderer
{
public:
    using EchogramRenderer::EchogramRenderer;
    static EchogramRenderer* create(MarksWidget* marks) { return new PolicyNotingRenderer(marks); }
    QList<int> takePolicies()
    {
        QMutexLocker locker(&policiesMutex);
        return std::exchange(policies, {});
    }

protected:
    bool shouldAbortRendering(EchosounderDataBuffer* buffer) override
    {
        {
            QMutexLocker locker(&policiesMutex);
            policies << schedulingPolicyOfThisThread();
        }
        return EchogramRenderer::shouldAbortRendering(buffer);
    }

private:
    QMutex policiesMutex;
    QList<int> policies;
};

// A visible 600 x 500 view of page "A", channel 0, in a window of the same size.
struct ShownView
{
    explicit ShownView(const QString& page = "A", int channel = 0)
        : view(new ViewProbe(page, channel, &window))
    {
        window.resize(600, 500);
        view->setGeometry(0, 0, 600, 500);
        view->setChannel(channel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    MainWindowStandIn window;
    ViewProbe* view;
};

} // namespace

void TestTransducerRuntimeWidget::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
    setSystemUtcClock(&testClock);
    clockNow = QDateTime(QDate(2024, 3, 5), QTime(9, 3, 30), Qt::UTC);
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
}

void TestTransducerRuntimeWidget::init()
{
    setupSetup()->OptionsSetup()->setScalesDepth(0);
    setupSetup()->OptionsSetup()->setAutoFunctions(1);
    transducer(0)->setPosition(0);
    transducer(1)->setPosition(4);
    setDepthValidity(1, false);
    setDepthValidity(2, false);
}

void TestTransducerRuntimeWidget::cleanup()
{
    CountingRenderer::longRenders = false;
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
}

void TestTransducerRuntimeWidget::construction()
{
    ViewProbe view("A", 0);
    QCOMPARE(view.depthLabel->text(), QString("-.-"));
    for (OutlinedTextLabel* label : {view.depthLabel, view.infoLabel}) {
        QCOMPARE(label->parentWidget(), &view);
        QCOMPARE(label->accessibleDescription(), QString("ExcludeFromCL"));
    }
    // The page gives the font size right after construction.
    view.changeFontSize("Large");
    view.infoLabel->setText("FWD");
    view.infoLabel->adjustSizeToText("FWD");
    view.depthLabel->grab().save("depth_label_invalid.png");
    view.infoLabel->grab().save("info_label_invalid.png");
    for (OutlinedTextLabel* label : {view.depthLabel, view.infoLabel}) {
        QVERIFY(drawnIn(label, orange));
        QVERIFY(!drawnIn(label, themeGreen()));
    }

    QVERIFY(view.renderThread.isRunning());
    QCOMPARE(view.renderThread.priority(), QThread::LowPriority);
    QCOMPARE(view.counter()->thread(), &view.renderThread);
    QCOMPARE(view.marksWidget->thread(), &view.renderThread);
    QCOMPARE(view.getDataBuffer(), nullptr);
}

void TestTransducerRuntimeWidget::setChannelAsksForOneFullRenderWhenShown()
{
    MainWindowStandIn window;
    auto* view = new ViewProbe("A", 0, &window);
    view->setChannel(0);
    QCOMPARE(view->counter()->fullRenders, 0);
    QCOMPARE(view->getDataBuffer(), ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "10 min"));

    window.show();
    QCOMPARE(view->counter()->fullRenders, 1); // shown
    view->setChannel(0);
    QCOMPARE(view->counter()->fullRenders, 2);
}

void TestTransducerRuntimeWidget::newPings_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("pingChannel");
    QTest::addColumn<int>("longestUpdated");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("marksMoved");

    QTest::newRow("own channel, range updated") << true << "30 min" << 0 << 30 << 1 << false;
    QTest::newRow("own channel, longer range updated") << true << "30 min" << 0 << 1440 << 1 << false;
    QTest::newRow("own channel, only shorter ranges updated") << true << "30 min" << 0 << 15 << 0 << true;
    QTest::newRow("other channel") << true << "30 min" << 1 << 1440 << 0 << false;
    QTest::newRow("hidden view") << false << "30 min" << 0 << 1440 << 0 << true;
}

void TestTransducerRuntimeWidget::newPings()
{
    QFETCH(bool, shown);
    QFETCH(QString, range);
    QFETCH(int, pingChannel);
    QFETCH(int, longestUpdated);
    QFETCH(int, columns);
    QFETCH(bool, marksMoved);

    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeTimeRange(range);
    if (!shown)
        shownView.window.hide();
    // The next ping comes in a new minute: moved marks get a tick at the right edge.
    const QTime time = clockNow.time();
    clockNow = QDateTime(clockNow.date(), QTime(time.hour(), time.minute(), 59, 500), Qt::UTC);
    view->timeMarks->setMillisecondClock([] { return qint64(1000); });
    view->timeMarks->resizeTimeMarks(600, 500);
    const int ticks = view->timeMarks->getTickLines().size();
    clockNow = clockNow.addMSecs(1000);

    // (The hub's own refresh may have drawn columns while the window was being shown.)
    const int before = view->counter()->columns;
    view->processNewData(pingChannel, longestUpdated);
    QCOMPARE(view->counter()->columns - before, columns);
    QCOMPARE(view->timeMarks->getTickLines().size() != ticks, marksMoved);
    if (marksMoved)
        QCOMPARE(view->timeMarks->getTickLines().last().x1(), 600.0);
}

void TestTransducerRuntimeWidget::pingBeforeChannelIsAttached()
{
    MainWindowStandIn window;
    window.resize(600, 500);
    auto* view = new ViewProbe("A", 0, &window);
    view->setGeometry(0, 0, 600, 500);
    window.show();
    QCOMPARE(view->getDataBuffer(), nullptr);
    const int before = view->counter()->columns;
    view->processNewData(0, 1440);
    QCOMPARE(view->counter()->columns, before);
}

void TestTransducerRuntimeWidget::rangeIndexOutsideListKeepsScale()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeDepthRange(3);
    QCOMPARE(view->depthRange, 50.0);
    // A depth that becomes valid applies the range index in force, which does not exist yet here: the
    // unit changed before any range arrived.
    ViewProbe fresh("A", 0, &shownView.window);
    fresh.setGeometry(0, 0, 600, 500);
    fresh.setChannel(0);
    fresh.show();
    setupSetup()->OptionsSetup()->blockSignals(true);
    setupSetup()->OptionsSetup()->setScalesDepth(1);
    setupSetup()->OptionsSetup()->blockSignals(false);
    fresh.changeDraft("6.5");
    QTest::ignoreMessage(QtDebugMsg, "Range index -1 outside the range enum list of depth unit 1 "
                                     "(RangeValueFromEnumCalculator::getRangeValueInMeters)!");
    QTest::ignoreMessage(QtDebugMsg, "Range index -1 outside the range enum list of depth unit 1 "
                                     "(RangeValueFromEnumCalculator::getRangeValue)!");
    QSignalSpy ranges(&fresh, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);
    setDepthValidity(1, true);
    fresh.setDepthValue("12.0");
    QCOMPARE(ranges.count(), 0);
    QCOMPARE(fresh.depthRange, 500.0);
    QCOMPARE(fresh.image.size(), QSize(600, 500));
    fresh.alarmShallowChanged("10");
    QCOMPARE(fresh.alarmLineY, 10);
}

void TestTransducerRuntimeWidget::renderPriorityWhileRequestsFollow()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    QVERIFY(!view->findChild<QTimer*>("renderingTimer"));
    const int before = view->counter()->fullRenders;

    // Requests in a row each reach the renderer, which coalesces them; its thread stays where it started.
    for (int request = 0; request < 5; ++request) {
        view->markWidgetUpdated();
        QCOMPARE(view->renderThread.priority(), QThread::LowPriority);
    }
    QCOMPARE(view->counter()->fullRenders, before + 5);
}

void TestTransducerRuntimeWidget::bufferLockHeldAtGuiThreadPolicy()
{
    SingleES_TransducerRuntimeWidget::setRendererFactory(&PolicyNotingRenderer::create);
    ShownView shownView;
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
    ViewProbe* view = shownView.view;
    QVERIFY(view->getDataBuffer());
    auto* renderer = static_cast<PolicyNotingRenderer*>(view->renderer);

    // Full renders asked for in a row, then the columns of three new pings, each once the renderer's thread
    // has done what was asked before it: every check the renderer makes while it holds the buffer's lock is
    // noted.
    const auto renderedSoFar = [renderer] {
        QMetaObject::invokeMethod(renderer, [] {}, Qt::BlockingQueuedConnection);
    };
    for (int request = 0; request < 5; ++request)
        view->markWidgetUpdated();
    renderedSoFar();
    for (int ping = 0; ping < 3; ++ping) {
        view->processNewData(0, 1440);
        renderedSoFar();
    }
    const QList<int> policies = renderer->takePolicies();
    QVERIFY(policies.size() >= 4);
    for (int policy : policies)
        QCOMPARE(policy, schedulingPolicyOfThisThread());
    QVERIFY(!policies.contains(SCHED_IDLE));
}

void TestTransducerRuntimeWidget::colourSchemes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("palette");
    QTest::addColumn<QColor>("lineColor");

    QTest::newRow("Grey") << "Grey" << 3 << QColor(Qt::gray);
    QTest::newRow("Orange") << "Orange" << 1 << QColor(Qt::gray);
    QTest::newRow("Brown") << "Brown" << 0 << QColor(Qt::black);
    QTest::newRow("unknown text keeps the scheme") << "Blue" << 2 << QColor(Qt::gray);
}

void TestTransducerRuntimeWidget::colourSchemes()
{
    QFETCH(QString, text);
    QFETCH(int, palette);
    QFETCH(QColor, lineColor);

    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotColorChanged("Yellow");
    QStringList emitted;
    QList<QVariant> values;
    connect(view, &SingleES_TransducerRuntimeWidget::depthLineColorChanged, this, [&](QColor v) {
        emitted << "depthLineColor";
        values << v;
    });
    connect(view, &SingleES_TransducerRuntimeWidget::inactiveColorChanged, this, [&](QColor v) {
        emitted << "inactiveColor";
        values << v;
    });
    connect(view, &SingleES_TransducerRuntimeWidget::colorTableChanged, this, [&](QVector<QRgb> v) {
        emitted << "colorTable";
        values << QVariant::fromValue(v);
    });
    const int before = view->counter()->fullRenders;

    view->slotColorChanged(text);
    QCOMPARE(view->paletteIndex, palette);
    QCOMPARE(view->depthLineColor, lineColor);
    QCOMPARE(emitted, (QStringList{"depthLineColor", "inactiveColor", "colorTable"}));
    EchogramColorPalettes* palettes = ESDataClass::instance()->getColorPalettes();
    QCOMPARE(values.at(0).value<QColor>(), lineColor);
    QCOMPARE(values.at(1).value<QColor>(), palettes->getInactiveColor(palette));
    QCOMPARE(values.at(2).value<QVector<QRgb>>(), palettes->getColorTable(palette));
    QCOMPARE(view->counter()->fullRenders, before + 1);
}

void TestTransducerRuntimeWidget::timeRangeRescalesPicture()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeTimeRange("5 min");
    view->slotColorChanged("Grey");
    const QImage original = positionImage();
    view->renderedImageReady(original);

    view->slotChangeTimeRange("10 min");
    QCOMPARE(view->image.size(), QSize(600, 500));
    for (int x : {0, 150, 299})
        QCOMPARE(view->image.pixelColor(x, 77), inactive(3));
    // Every second column of the old picture, rows unchanged.
    for (int x : {300, 301, 450, 599}) {
        QVERIFY2(qAbs(sourceX(view->image.pixel(x, 77)) - 2 * (x - 300)) <= 1, qPrintable(QString::number(x)));
        QCOMPARE(sourceY(view->image.pixel(x, 77)), 77);
    }

    view->slotChangeTimeRange("5 min");
    QCOMPARE(view->image.size(), QSize(600, 500));
    // The right half, stretched back: about the original columns again.
    for (int x : {0, 1, 2, 3, 299, 598, 599}) {
        QVERIFY2(qAbs(sourceX(view->image.pixel(x, 123)) - x) <= 2, qPrintable(QString::number(x)));
        QCOMPARE(sourceY(view->image.pixel(x, 123)), 123);
    }
}

void TestTransducerRuntimeWidget::timeRangeTexts()
{
    ViewProbe view("A", 0);
    view.setChannel(0);
    QSignalSpy scale(&view, &SingleES_TransducerRuntimeWidget::timeScaleInMinutesChanged);

    view.slotChangeTimeRange("1 hr");
    QCOMPARE(view.timeRangeMinutes, 60);
    QCOMPARE(view.timeRangeText, QString("1 hr"));
    QCOMPARE(view.timeMarks->getTimeScale(), 60.0);
    QCOMPARE(view.getDataBuffer(), ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "1 hr"));
    QCOMPARE(scale.count(), 1);
    QCOMPARE(scale.takeFirst().at(0).toInt(), 60);

    view.slotChangeTimeRange("24 hr");
    QCOMPARE(view.timeRangeMinutes, 1440);
    QCOMPARE(view.getDataBuffer(), ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "24 hr"));
    scale.clear();
    for (const QString& text : {QString("15min"), QString(""), QString("0 min")}) {
        view.slotChangeTimeRange(text);
        QCOMPARE(view.timeRangeMinutes, 1440);
        QCOMPARE(view.timeRangeText, QString("24 hr"));
    }
    QCOMPARE(scale.count(), 0);
}

void TestTransducerRuntimeWidget::readOuts_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("shown");

    QTest::newRow("below 100, one decimal") << "12.34" << "Blw Surface" << "14.3";
    QTest::newRow("100 or more, none") << "123.4" << "Blw Surface" << "125";
    QTest::newRow("rounds up to 100") << "99.96" << "Blw Transducer" << "100.0";
    QTest::newRow("below the keel") << "12.34" << "Blw Keel" << "11.3";
}

void TestTransducerRuntimeWidget::readOuts()
{
    QFETCH(QString, depth);
    QFETCH(QString, reference);
    QFETCH(QString, shown);

    ViewProbe view("A", 0);
    view.setChannel(0);
    view.changeFontSize("Large");
    view.changeDraft("3.0");
    view.changeOffset("1.0");
    view.changeDepthType(reference);
    setDepthValidity(1, true);
    view.setDepthValue(depth);
    view.endFrame();
    QCOMPARE(view.depthLabel->text(), shown);
    QVERIFY(drawnIn(view.depthLabel, themeGreen()));
    QVERIFY(!drawnIn(view.depthLabel, orange));
}

void TestTransducerRuntimeWidget::invalidDepthKeepsLastDepth()
{
    ViewProbe view("A", 0);
    view.setChannel(0);
    view.changeFontSize("Large");
    view.changeDraft("3.0");
    view.changeOffset("1.0");
    setDepthValidity(1, true);
    view.setDepthValue("12.34");
    view.endFrame();
    QCOMPARE(view.depthLabel->text(), QString("12.3"));

    setDepthValidity(1, false);
    view.setDepthValue("7.5");
    view.endFrame();
    QCOMPARE(view.depthLabel->text(), QString("-.-"));
    QVERIFY(drawnIn(view.depthLabel, orange));
    QVERIFY(!drawnIn(view.depthLabel, themeGreen()));

    // Valid again: the next reference change shows the last valid depth in the new reference.
    setDepthValidity(1, true);
    view.changeDepthType("Blw Surface");
    view.endFrame();
    QCOMPARE(view.depthLabel->text(), QString("14.3"));
}

void TestTransducerRuntimeWidget::referenceWaitsForDraftAndOffsetAfterUnitChange()
{
    ViewProbe view("A", 0);
    view.setChannel(0);
    view.changeFontSize("Large");
    view.changeDraft("3.0");
    view.changeOffset("1.0");
    view.changeDepthType("Blw Surface");
    QCOMPARE(view.depthTypeText, QString("DBS"));

    // The unit changes; the draft arrives in feet, the offset not yet.
    setupSetup()->OptionsSetup()->blockSignals(true);
    setupSetup()->OptionsSetup()->setScalesDepth(1);
    setupSetup()->OptionsSetup()->blockSignals(false);
    view.changeDraft("9.8");
    view.changeDepthType("Blw Keel"); // the offset in feet is still outstanding
    QCOMPARE(view.depthTypeText, QString("DBS"));
    view.changeOffset("3.3");
    QCOMPARE(view.depthTypeText, QString("DBS"));
    view.changeDepthType("Blw Keel");
    QCOMPARE(view.depthTypeText, QString("DBK"));
}

// A change of unit arrives as the draft, the offset and the range in the new unit, each on its own pass and the
// first when no frame is open: the picture is rendered and moved once, when the range has come, never at an offset
// reckoned from a draft in feet over a range in metres.
void TestTransducerRuntimeWidget::unitChangeDrawnOnce()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeDepthRange(3);
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    view->changeDepthType("Blw Surface");
    view->endFrame();
    const int metresOffset = view->pixelOffset;
    QTimer* frame = NAMED_CHILD(QTimer, view, "echogramViewFrameTimer");
    frame->setInterval(3600000);
    frame->stop();
    QCoreApplication::processEvents();
    const int renders = view->counter()->fullRenders;
    QSignalSpy offsets(view, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged);
    QSignalSpy ranges(view, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);

    setupSetup()->OptionsSetup()->blockSignals(true);
    setupSetup()->OptionsSetup()->setScalesDepth(1);
    setupSetup()->OptionsSetup()->blockSignals(false);
    view->changeDraft("13.1");
    QCoreApplication::processEvents();
    view->changeOffset("3.3");
    QCoreApplication::processEvents();
    QCOMPARE(view->counter()->fullRenders, renders);
    QCOMPARE(offsets.count(), 0);
    view->slotChangeDepthRange(3);
    QCoreApplication::processEvents();
    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(view->counter()->fullRenders, renders + 1);
    QCOMPARE(ranges.count(), 1);
    const int feetOffset = int(500 * (13.1 - 3.3) / view->depthRange);
    QCOMPARE(view->pixelOffset, feetOffset);
    QCOMPARE(offsets.count(), feetOffset != metresOffset ? 1 : 0);
    // Nothing left for the next frame.
    view->endFrame();
    QCOMPARE(view->counter()->fullRenders, renders + 1);
    setupSetup()->OptionsSetup()->blockSignals(true);
    setupSetup()->OptionsSetup()->setScalesDepth(0);
    setupSetup()->OptionsSetup()->blockSignals(false);
}

void TestTransducerRuntimeWidget::alarmLine()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->depthRange = 40.0;
    view->changeOffset("1.5");
    view->alarmShallowChanged("12.3");
    QCOMPARE(view->alarmLineY, 166);
    QVERIFY(view->alarmLineVisible);
    view->renderedImageReady(QImage());

    QImage drawn(600, 500, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    view->render(&drawn);
    drawn.save("echogram_view_alarm_line.png");
    const QColor red(Qt::red);
    QCOMPARE(drawn.pixelColor(300, 165), red);
    QCOMPARE(drawn.pixelColor(300, 166), red);
    QVERIFY(drawn.pixelColor(300, 164) != red);
    QVERIFY(drawn.pixelColor(300, 167) != red);

    // The next reference change reads the alarm depth again with two significant digits.
    view->changeDepthType("Blw Transducer");
    view->endFrame();
    QCOMPARE(view->alarmLineY, 162);
}

void TestTransducerRuntimeWidget::alarmTextsThatHideTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");

    QTest::newRow("0") << "0" << false;
    QTest::newRow("not a number") << "abc" << false;
    QTest::newRow("0.009") << "0.009" << false;
    QTest::newRow("0.01") << "0.01" << true;
}

void TestTransducerRuntimeWidget::alarmTextsThatHideTheLine()
{
    QFETCH(QString, text);
    QFETCH(bool, visible);

    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->alarmShallowChanged("12.3");
    QVERIFY(view->alarmLineVisible);
    view->alarmShallowChanged(text);
    QCOMPARE(view->alarmLineVisible, visible);
    view->renderedImageReady(QImage());
    QImage drawn(600, 500, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    view->render(&drawn);
    int redRows = 0;
    for (int y = 0; y < 500; ++y)
        redRows += drawn.pixelColor(300, y) == QColor(Qt::red);
    QCOMPARE(redRows > 0, visible);
}

void TestTransducerRuntimeWidget::referenceChangeShiftsPicture()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeDepthRange(3); // 50 m
    QCOMPARE(view->depthRange, 50.0);
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    QCOMPARE(view->pixelOffset, 0);
    const QImage original = positionImage();
    view->renderedImageReady(original);
    QSignalSpy offsets(view, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged);

    view->changeDepthType("Blw Surface");
    view->endFrame();
    QCOMPARE(offsets.count(), 1);
    QCOMPARE(offsets.first().at(0).toInt(), 30);
    QCOMPARE(view->pixelOffset, 30);
    for (int y : {0, 29})
        QCOMPARE(view->image.pixelColor(100, y), inactive(0));
    for (int y : {30, 31, 250, 499})
        QCOMPARE(view->image.pixel(100, y), original.pixel(100, y - 30));

    // The same reference again: nothing is sent or drawn again.
    const QImage shifted = view->image;
    const int renders = view->counter()->fullRenders;
    view->changeDepthType("Blw Surface");
    view->endFrame();
    QCOMPARE(offsets.count(), 1);
    QCOMPARE(view->counter()->fullRenders, renders);
    QCOMPARE(view->image, shifted);
}

void TestTransducerRuntimeWidget::unchangedShownDepthDrawsNothing_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");

    QTest::newRow("draft, below the transducer") << "Blw Transducer" << "draft" << "4.5";
    QTest::newRow("draft, below the keel") << "Blw Keel" << "draft" << "4.5";
    QTest::newRow("offset within its metre, below the transducer") << "Blw Transducer" << "offset" << "1.4";
    // 3.01 m more: the picture moves by no row and the read-out stays at 15.3.
    QTest::newRow("draft within a row and a tenth, below the surface") << "Blw Surface" << "draft" << "4.01";
    QTest::newRow("the same reference again") << "Blw Surface" << "reference" << "Blw Surface";
}

// A received setting that leaves the shown depth, the picture and the alarm line as they are draws nothing and
// asks the renderer for nothing; the view keeps the value.
void TestTransducerRuntimeWidget::unchangedShownDepthDrawsNothing()
{
    QFETCH(QString, reference);
    QFETCH(QString, setting);
    QFETCH(QString, value);

    RunningClock clock;
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeDepthRange(3); // 50 m
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    view->changeDepthType(reference);
    view->alarmShallowChanged("10");
    setDepthValidity(1, true);
    view->setDepthValue("12.3");
    view->endFrame();
    QCoreApplication::processEvents();
    const QString shown = view->depthLabel->text();
    const QImage picture = view->image;
    const int lineY = view->alarmLineY;
    const int renders = view->counter()->fullRenders;
    QSignalSpy offsets(view, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged);
    QSignalSpy ranges(view, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);
    PaintCounter painted(view);

    if (setting == "draft")
        view->changeDraft(value);
    else if (setting == "offset")
        view->changeOffset(value);
    else
        view->changeDepthType(value);
    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(view->counter()->fullRenders, renders);
    QCOMPARE(offsets.count(), 0);
    QCOMPARE(ranges.count(), 0);
    QCOMPARE(painted.paints, 0);
    QCOMPARE(view->depthLabel->text(), shown);
    QCOMPARE(view->alarmLineY, lineY);
    QCOMPARE(view->image, picture);
    if (setting == "draft")
        QCOMPARE(view->transducerDraft, value.toDouble());
}

// Drafts as a sensor may send them, each taken in on its own pass of the event loop: the first is drawn at
// once, the others of the same frame once when it ends, with the last of them, which the view also keeps.
void TestTransducerRuntimeWidget::receivedBurstDrawnOnceAFrame()
{
    RunningClock clock;
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->slotChangeDepthRange(3); // 50 m
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    view->changeDepthType("Blw Surface");
    setDepthValidity(1, true);
    view->setDepthValue("12.3");
    view->endFrame();
    // No frame open, and the next one long enough for the burst, however slowly this build runs it.
    QTimer* frame = NAMED_CHILD(QTimer, view, "echogramViewFrameTimer");
    frame->setInterval(3600000);
    frame->stop();
    view->renderedImageReady(positionImage());
    QCoreApplication::processEvents();
    const int renders = view->counter()->fullRenders;
    QSignalSpy offsets(view, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged);
    PaintCounter painted(view);

    // Draft 3.0 m over an offset of 1.0 m: 20 rows. The first draft opens a frame and is drawn at once.
    transducer(0)->setDraft(3.0);
    QCoreApplication::processEvents();
    QCOMPARE(view->counter()->fullRenders, renders + 1);
    QCOMPARE(offsets.count(), 1);
    QCOMPARE(view->pixelOffset, 20);
    QCOMPARE(painted.paints, 1);
    QCOMPARE(view->depthLabel->text(), QString("14.3"));
    const QImage first = view->image;

    // 100 more within that frame, alternating, the last 7.5 m: 65 rows.
    for (int i = 0; i < 100; ++i) {
        transducer(0)->setDraft(i == 99 ? 7.5 : 4.0 + i % 2);
        QCoreApplication::processEvents();
    }
    QCOMPARE(view->counter()->fullRenders, renders + 1);
    QCOMPARE(offsets.count(), 1);
    QCOMPARE(painted.paints, 1);
    QCOMPARE(view->transducerDraft, 7.5);

    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(view->counter()->fullRenders, renders + 2);
    QCOMPARE(offsets.count(), 2);
    QCOMPARE(offsets.last().at(0).toInt(), 65);
    QCOMPARE(view->pixelOffset, 65);
    QCOMPARE(painted.paints, 2);
    QCOMPARE(view->depthLabel->text(), QString("18.8"));
    // The picture moved once more, by the 45 rows from the first draft's 20.
    for (int y : {0, 44})
        QCOMPARE(view->image.pixelColor(100, y), inactive(0));
    for (int y : {45, 250, 499})
        QCOMPARE(view->image.pixel(100, y), first.pixel(100, y - 45));
    QCOMPARE(transducer(0)->Draft(), 7.5);
    // Nothing is left for the next frame.
    view->endFrame();
    QCOMPARE(view->counter()->fullRenders, renders + 2);
}

void TestTransducerRuntimeWidget::receivedReadoutValuesShownOnceAFrame_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("caption");

    QTest::newRow("depth") << "depth" << false;
    QTest::newRow("depth validity") << "validity" << false;
    QTest::newRow("transducer position") << "position" << true;
    QTest::newRow("frequency") << "frequency" << true;
    QTest::newRow("approved primary") << "primary" << true;
}

// Runtime depths and transducer settings as the junction box may send them, each taken in on its own pass of the
// event loop. What leaves the read-out as it is draws and lays out nothing; a change is shown at once when no
// frame is open, and the changes within a frame once when it ends, with the last value.
void TestTransducerRuntimeWidget::receivedReadoutValuesShownOnceAFrame()
{
    QFETCH(QString, value);
    QFETCH(bool, caption);

    RunningClock clock;
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->changeFontSize("Large");
    view->changeDraft("4.0");
    view->changeOffset("1.0");
    view->changeDepthType("Blw Transducer");
    const auto receive = [&](int which) {
        view->receiveReadoutValue(value, which);
        QCoreApplication::processEvents();
    };
    OutlinedTextLabel* label = caption ? view->infoLabel : view->depthLabel;
    receive(1);
    view->endFrame();
    const QString shown1 = label->text();
    receive(0);
    view->endFrame();
    view->endFrame();
    const QString shown0 = label->text();
    QVERIFY2(shown0 != shown1, qPrintable(shown0));
    // No frame open, and the next one long enough for what follows, however slowly this build runs it.
    NAMED_CHILD(QTimer, view, "echogramViewFrameTimer")->setInterval(3600000);
    QCoreApplication::processEvents();
    PaintCounter labelPaints(label);
    PaintCounter viewPaints(view);
    QList<QPoint>& layouts = shownView.window.unitButtonMoves;
    layouts.clear();

    // The value shown, again and again.
    for (int i = 0; i < 100; ++i)
        receive(0);
    view->endFrame();
    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(labelPaints.paints, 0);
    QCOMPARE(viewPaints.paints, 0);
    QCOMPARE(layouts.size(), 0);

    // After a quiet while, the first change is shown at once; then 100 alternating values within that frame,
    // the last of them 0, are shown once at its end.
    receive(1);
    QCOMPARE(label->text(), shown1);
    QCOMPARE(labelPaints.paints, 1);
    const int firstLayouts = layouts.size();
    QCOMPARE(firstLayouts > 0, caption);
    for (int i = 1; i <= 100; ++i)
        receive(i % 2);
    QCOMPARE(label->text(), shown1);
    QCOMPARE(labelPaints.paints, 1);
    QCOMPARE(layouts.size(), firstLayouts);
    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), shown0);
    QCOMPARE(labelPaints.paints, 2);
    QCOMPARE(layouts.size() > firstLayouts, caption);

    // Within the next frame a change and back: what is shown stays as it is.
    const int secondLayouts = layouts.size();
    receive(1);
    receive(0);
    view->endFrame();
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), shown0);
    QCOMPARE(labelPaints.paints, 2);
    QCOMPARE(layouts.size(), secondLayouts);
}

void TestTransducerRuntimeWidget::rangeChangeRescalesPicture()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    QSignalSpy ranges(view, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);
    view->slotChangeDepthRange(4); // 100 m
    const QImage original = positionImage();
    view->renderedImageReady(original);

    view->slotChangeDepthRange(3); // 50 m
    view->endFrame();
    // The top half stretched over the height.
    for (int y : {0, 1, 2, 3, 250, 499}) {
        QVERIFY2(qAbs(sourceY(view->image.pixel(200, y)) - y / 2) <= 1, qPrintable(QString::number(y)));
        QCOMPARE(sourceX(view->image.pixel(200, y)), 200);
    }

    view->slotChangeDepthRange(4);
    view->endFrame();
    // Squeezed back into the top half: about the original rows again.
    for (int y : {0, 1, 124, 249}) {
        QVERIFY2(qAbs(sourceY(view->image.pixel(200, y)) - y) <= 2, qPrintable(QString::number(y)));
        QCOMPARE(sourceX(view->image.pixel(200, y)), 200);
    }
    for (int y : {250, 400, 499})
        QCOMPARE(view->image.pixelColor(200, y), inactive(0));
    QCOMPARE(ranges.count(), 3);
    QCOMPARE(ranges.at(1).at(0).toFloat(), 50.0f);
    QCOMPARE(view->depthMarks->depthRange(), 100.0);
}

// The picture shown until its re-render arrives follows a new range at once, laid together from columns or not:
// each row shows the depth it showed before, at the new scale, and below the old range's bottom no echo is left.
// One depth in two units (150 ft and 25 fm) keeps each row at its depth.
void TestTransducerRuntimeWidget::depthRangeRescalesPicture_data()
{
    QTest::addColumn<int>("fromUnit");
    QTest::addColumn<int>("fromIndex");
    QTest::addColumn<int>("toUnit");
    QTest::addColumn<int>("toIndex");
    QTest::newRow("100 m to 50 m, stretched") << 0 << 4 << 0 << 3;
    QTest::newRow("20 m to 50 m, squeezed") << 0 << 2 << 0 << 3;
    QTest::newRow("150 ft to 50 m, squeezed by a tenth") << 1 << 3 << 0 << 3;
    QTest::newRow("50 m to 150 ft, stretched by a tenth") << 0 << 3 << 1 << 3;
    QTest::newRow("150 ft to 25 fm, one depth") << 1 << 3 << 2 << 3;
    QTest::newRow("5 fm to 30 ft, one depth") << 2 << 1 << 1 << 1;
}

void TestTransducerRuntimeWidget::depthRangeRescalesPicture()
{
    QFETCH(int, fromUnit);
    QFETCH(int, fromIndex);
    QFETCH(int, toUnit);
    QFETCH(int, toIndex);
    ShownView shownView;
    ViewProbe* view = shownView.view;
    const auto setUnit = [](int unit) {
        setupSetup()->OptionsSetup()->blockSignals(true);
        setupSetup()->OptionsSetup()->setScalesDepth(unit);
        setupSetup()->OptionsSetup()->blockSignals(false);
    };
    setUnit(fromUnit);
    view->slotChangeDepthRange(fromIndex);
    view->endFrame();
    const double fromMetres = view->depthRangeInDefaultUnit;
    // The picture with its last 40 columns laid over its right edge.
    const QImage picture = positionImage();
    QImage earlier(picture.size(), QImage::Format_RGB32);
    earlier.fill(Qt::white);
    QPainter(&earlier).drawImage(40, 0, picture, 0, 0, 560, 500);
    view->renderedImageReady(earlier);
    view->renderedColumnsReady(picture.copy(560, 0, 40, 500), 40);
    QCOMPARE(view->imageStart, 40);

    setUnit(toUnit);
    view->slotChangeDepthRange(toIndex);
    view->endFrame();
    setUnit(0);
    const double r = view->depthRangeInDefaultUnit / fromMetres;
    QVERIFY(r > 0.0);
    const QImage shown = view->image.copy(view->imageStart, 0, 600 - view->imageStart, 500);
    QImage rescaled(picture.size(), QImage::Format_RGB32);
    {
        QPainter painter(&rescaled);
        painter.drawImage(0, 0, shown);
        painter.drawImage(shown.width(), 0, view->image, 0, 0, view->imageStart, 500);
    }
    // Columns on both sides of where the last ones were laid over, and the edges.
    for (int x : {0, 200, 559, 560, 599}) {
        for (int y = 0; y < 500; ++y) {
            const QRgb pixel = rescaled.pixel(x, y);
            const QString at = QStringLiteral("%1, %2").arg(x).arg(y);
            if (y * r <= 498.0) {
                QVERIFY2(qAbs(sourceY(pixel) - y * r) <= 2.0, qPrintable(at));
                QVERIFY2(sourceX(pixel) == x, qPrintable(at));
            } else if (y * r >= 501.0) {
                QVERIFY2(pixel == inactive(0).rgb() || pixel == qRgb(0, 0, 0), qPrintable(at));
            }
        }
    }
}

void TestTransducerRuntimeWidget::rangeHeldDuringBottomSearch_data()
{
    QTest::addColumn<QString>("release");

    QTest::newRow("own depth valid") << "own";
    QTest::newRow("other channel's depth valid") << "other";
    QTest::newRow("auto functions off") << "auto off";
}

void TestTransducerRuntimeWidget::rangeHeldDuringBottomSearch()
{
    QFETCH(QString, release);

    ViewProbe view("A", 0);
    view.setChannel(0);
    view.slotChangeDepthRange(4);
    QCOMPARE(view.depthRange, 100.0);
    setupSetup()->OptionsSetup()->setAutoFunctions(0);
    view.slotChangeAutoFunctionsOn(0);
    QSignalSpy ranges(&view, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged);

    view.slotChangeDepthRange(3);
    QCOMPARE(view.depthRange, 100.0);
    QCOMPARE(ranges.count(), 0);
    // An SNR calibration running does not hold the range.
    view.setSnrCalibrationState(4);
    view.slotChangeDepthRange(2);
    QCOMPARE(view.depthRange, 20.0);
    view.endFrame();
    view.setSnrCalibrationState(5);
    view.slotChangeDepthRange(3);
    QCOMPARE(view.depthRange, 20.0);

    if (release == "own") {
        setDepthValidity(1, true);
        view.setDepthValue("30.0");
    } else if (release == "other") {
        setDepthValidity(2, true);
        view.slotOtherChDptChanged();
    } else {
        view.slotChangeAutoFunctionsOn(1);
    }
    view.endFrame();
    QCOMPARE(view.depthRange, 50.0);
    QCOMPARE(ranges.count(), 2);
    QCOMPARE(ranges.last().at(0).toFloat(), 50.0f);
}

void TestTransducerRuntimeWidget::bothTransducersUseLargerRange()
{
    transducer(1)->setPosition(1);
    transducer(0)->setRange(3);
    transducer(1)->setRange(5);
    ViewProbe first("A", 0);
    ViewProbe second("B", 1);
    first.setChannel(0);
    second.setChannel(1);

    transducer(0)->setRange(4);
    QCOMPARE(first.depthRange, 150.0);
    QCOMPARE(second.depthRange, 150.0);
    transducer(1)->setRange(2);
    QCOMPARE(first.depthRange, 100.0);
    QCOMPARE(second.depthRange, 100.0);

    transducer(1)->setPosition(4);
    transducer(0)->setRange(3);
    QCOMPARE(first.depthRange, 50.0);
}

void TestTransducerRuntimeWidget::fontPresets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("depthPixels");
    QTest::addColumn<int>("infoPixels");
    QTest::addColumn<int>("x");

    QTest::newRow("Small") << "Small" << 40 << 15 << 30;
    QTest::newRow("Large") << "Large" << 52 << 18 << 22;
    QTest::newRow("Very Large") << "Very Large" << 64 << 21 << 15;
    QTest::newRow("Extra Large") << "Extra Large" << 98 << 24 << 5;
    QTest::newRow("unknown text") << "Huge" << 52 << 19 << 5;
}

void TestTransducerRuntimeWidget::fontPresets()
{
    QFETCH(QString, text);
    QFETCH(int, depthPixels);
    QFETCH(int, infoPixels);
    QFETCH(int, x);

    ShownView shownView;
    ViewProbe* view = shownView.view;
    const int smallHeight = [&] {
        view->changeFontSize("Small");
        return view->depthLabel->height();
    }();
    ViewProbe fresh("A", 0, &shownView.window);
    fresh.changeFontSize(text);
    QCOMPARE(fresh.depthFontPixelSize, depthPixels);
    QCOMPARE(fresh.infoFontPixelSize, infoPixels);
    QCOMPARE(fresh.labelX, x);
    QCOMPARE(fresh.depthLabel->pos(), QPoint(x, 0));
    QCOMPARE(fresh.infoLabel->pos(), QPoint(x, fresh.depthLabel->height()));
    if (depthPixels > 40)
        QVERIFY(fresh.depthLabel->height() > smallHeight);
}

void TestTransducerRuntimeWidget::infoLine()
{
    ViewProbe view("A", 0);
    view.setIsPrimaryChannel(0);
    view.changeTransducerPositionTxt("Fwd");
    view.changeTransducerFreqTxt("200");
    view.changeDepthType("Blw Transducer");
    view.endFrame();
    // "<i>FWD</i>/200<i>kHz</i>/DBT\n(P)": FWD and kHz in italics, (P) on a second line.
    QCOMPARE(view.infoLabel->text(), QString("FWD/200kHz/DBT\n(P)"));
    QCOMPARE(view.infoLabel->textRuns(), (QStringList{"FWD", "/200", "kHz", "/DBT\n(P)"}));
    QCOMPARE(view.infoLabel->italicRuns(), (QList<bool>{true, false, true, false}));
    view.setIsPrimaryChannel(1);
    view.changeDepthType("Blw Keel");
    view.endFrame();
    QCOMPARE(view.infoLabel->text(), QString("FWD/200kHz/DBK"));
}

void TestTransducerRuntimeWidget::unitButtonPlacement()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    shownView.window.unitButtonMoves.clear();
    view->changeFontSize("Large");
    QVERIFY(!shownView.window.unitButtonMoves.isEmpty());
    // 18 x 2.5 + 35 below the information line, counted from the top of the pages, 34 below the window's top in
    // the design; here the view lies at the window's top.
    QCOMPARE(shownView.window.unitButtonMoves.last(),
             QPoint(view->infoLabel->x() - 10, view->infoLabel->y() + 80 - 34));
    // Moved down and shortened by a row above the pages, as the simulation strip's: the button follows.
    view->setGeometry(0, 26, 600, 474);
    QCoreApplication::processEvents();
    QCOMPARE(shownView.window.unitButtonMoves.last(),
             QPoint(view->infoLabel->x() - 10, 26 + view->infoLabel->y() + 80 - 34));

    ShownView lower("C", 1);
    lower.window.unitButtonMoves.clear();
    lower.view->changeFontSize("Large");
    lower.view->hide();
    lower.view->show();
    QVERIFY(lower.window.unitButtonMoves.isEmpty());
}

void TestTransducerRuntimeWidget::pressesAndLongPress()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    auto* timer = NAMED_CHILD(QTimer, view, "longPressTimer");
    QCOMPARE(timer->interval(), 1500);
    QVERIFY(timer->isSingleShot());
    QSignalSpy pressed(view, &SingleES_TransducerRuntimeWidget::echogramPressed);

    // Released before 1500 ms.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(timer->isActive());
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(!timer->isActive());
    QCOMPARE(shownView.window.brightnessRaises, 0);

    // Held until the timer runs out.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(shownView.window.brightnessRaises, 1);

    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(0).at(0).toInt(), 0);
    QCOMPARE(shownView.window.presses, 2);
}

void TestTransducerRuntimeWidget::destroyDuringLongRender()
{
    CountingRenderer::longRenders = true;
    CountingRenderer::renderStarted = false;
    auto* shownView = new ShownView;
    ViewProbe* view = shownView->view;
    QTRY_VERIFY_WITH_TIMEOUT(CountingRenderer::renderStarted.load(), 60000);

    QThread* gui = QThread::currentThread();
    std::atomic<int> deletedElsewhere{0};
    const auto noteThread = [&] {
        if (QThread::currentThread() != gui)
            ++deletedElsewhere;
    };
    connect(view->counter(), &QObject::destroyed, view->counter(), noteThread, Qt::DirectConnection);
    connect(view->marksWidget, &QObject::destroyed, view->marksWidget, noteThread, Qt::DirectConnection);
    QElapsedTimer elapsed;
    elapsed.start();
    delete shownView;
    QCOMPARE(deletedElsewhere.load(), 2);
    QVERIFY(elapsed.elapsed() < 50000);
}

// The system refuses the render thread: one line says so, and the renderer and the marks stay on the GUI thread,
// which draws the echogram; they go with the view.
void TestTransducerRuntimeWidget::withoutItsRenderThread()
{
    MessageLines lines("Thread not started");
    std::unique_ptr<ShownView> shownView;
    {
        ThreadCreationFailure::Scope failure(0);
        shownView = std::make_unique<ShownView>();
    }
    ViewProbe* view = shownView->view;
    QCOMPARE(lines.lines, QStringList{"Thread not started: Echogram renderer: Resource temporarily unavailable; the "
                                      "echogram is drawn on the GUI thread"});
    QVERIFY(!view->renderThread.isRunning());
    QCOMPARE(view->counter()->thread(), view->thread());
    QCOMPARE(view->marksWidget->thread(), view->thread());
    QTRY_VERIFY_WITH_TIMEOUT(view->counter()->fullRenders > 0, eventualWaitMs);
    const int before = view->counter()->columns;
    view->processNewData(0, 1440);
    QCOMPARE(view->counter()->columns - before, 1);
    QPointer<EchogramRenderer> renderer = view->counter();
    QPointer<MarksWidget> marks = view->marksWidget;
    shownView.reset();
    QVERIFY(!renderer);
    QVERIFY(!marks);
}

// The renderer's new columns come as a strip for the right edge and the shift of the picture: the view lays them
// over its circular picture and paints it in its two pieces, as it would paint the picture in order; its own moves
// (here a time range) take the picture in order, and a strip of another height waits for a whole picture.
void TestTransducerRuntimeWidget::newColumnsLaidOverPicture()
{
    ShownView shownView;
    ViewProbe* view = shownView.view;
    view->alarmShallowChanged("0");
    // More than a whole turn of the picture, strips wider than the shift; gives the picture in order.
    auto sendColumns = [view] {
        QImage expected = positionImage();
        view->renderedImageReady(expected);
        for (int k = 0; k < 450; ++k) {
            const int shift = 1 + k % 2;
            QImage strip(4 + k % 3, 500, QImage::Format_RGB32);
            strip.fill(qRgb(k % 256, 255 - k % 256, k / 256 * 100));
            view->renderedColumnsReady(strip, shift);
            expected = expected.copy(shift, 0, 600, 500);
            QPainter painter(&expected);
            painter.drawImage(600 - strip.width(), 0, strip);
        }
        return expected;
    };
    const QImage expected = sendColumns();
    QImage taller(3, 400, QImage::Format_RGB32);
    taller.fill(Qt::white);
    view->renderedColumnsReady(taller, 1);
    QImage withColumns(view->size(), QImage::Format_RGB32);
    view->render(&withColumns);
    QImage whole(view->size(), QImage::Format_RGB32);
    view->renderedImageReady(expected);
    view->render(&whole);
    if (withColumns != whole) {
        withColumns.save("view_with_columns.png");
        whole.save("view_whole.png");
        QFAIL("the picture laid together from columns is painted otherwise than the picture in order");
    }

    sendColumns();
    view->slotChangeTimeRange("5 min");
    const QImage movedFromColumns = view->image;
    view->slotChangeTimeRange("10 min");
    view->renderedImageReady(expected);
    view->slotChangeTimeRange("5 min");
    QCOMPARE(movedFromColumns, view->image);
}

void TestTransducerRuntimeWidget::pictureOfItsRenderer_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("800x480") << QSize(800, 480) << QSize(628, 447);
    QTest::newRow("1280x768") << QSize(1280, 768) << QSize(1005, 716);
}

// The view with its own renderer (on the GUI thread, so that the test can wait for it) over a full 10-minute
// buffer with a depth line and marks, then 40 new pings: the picture is the view's size, the newest ping at its
// right edge. Its drawing is kept as echogram_view_<window>.png, to be looked at.
void TestTransducerRuntimeWidget::pictureOfItsRenderer()
{
    QFETCH(QSize, window);
    QFETCH(QSize, shown);
    EchosounderDataBuffer* buffer = ESDataClass::instance()->getTransducersBuffer()->getBuffer(0, "10 min");
    QVERIFY(buffer);
    auto ping = [](int k) {
        QByteArray samples(500, char(20));
        const int bottom = 200 + int(40 * std::sin(k / 40.0));
        for (int i = bottom; i < 500; ++i)
            samples[i] = char(qMin(254, 120 + (i - bottom) * 2));
        for (int i = 99; i <= 101; ++i)
            samples[i + k % 50] = char(200);
        return samples;
    };
    auto depth = [](int k) { return QString::number((200 + int(40 * std::sin(k / 40.0))) / 10.0); };
    for (int k = 0; k < 600; ++k)
        EchoTestData::appendPing(*buffer, ping(k), depth(k), "50");
    MessageLines lines("Thread not started");
    SingleES_TransducerRuntimeWidget::setRendererFactory(nullptr);
    MainWindowStandIn screen;
    screen.resize(window);
    ViewProbe* view = nullptr;
    {
        ThreadCreationFailure::Scope failure(0);
        view = new ViewProbe("A", 0, &screen);
    }
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
    view->setGeometry(QRect(QPoint(0, 0), shown));
    view->setChannel(0);
    view->slotChangeDepthRange(3); // 50 m
    view->marksWidget->changeMarkVisibility(3);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCoreApplication::processEvents();
    for (int k = 600; k < 640; ++k) {
        EchoTestData::appendPing(*buffer, ping(k), depth(k), "50");
        view->processNewData(0, 10);
        QCoreApplication::processEvents();
    }
    QImage drawn(view->size(), QImage::Format_RGB32);
    view->render(&drawn);
    QVERIFY(drawn.save(QString("echogram_view_%1x%2.png").arg(window.width()).arg(window.height())));
    QCOMPARE(view->image.size(), shown);
    // The newest ping's strong samples, about row 100 + 639 % 50 of 500, at the right edge.
    const QVector<QRgb> table = ESDataClass::instance()->getColorPalettes()->getColorTable(0);
    const int row = (100 + 639 % 50) * shown.height() / 500;
    QCOMPARE(view->image.pixel((view->imageStart + shown.width() - 1) % shown.width(), row), table.at(200));
}

QTEST_MAIN(TestTransducerRuntimeWidget)
#include "tst_transducerruntimewidget.moc"
