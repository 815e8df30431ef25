/*
 * Drives a renderer that lives on a worker thread from the test's own thread, and checks the order
 * and content of what it emits. The fixture fills a ring of 600 pings, configures a renderer and
 * starts the thread; a test then sends requests and calls flush before it reads any result. Slots
 * connected directly write log and images in the renderer's thread under logMutex. At the end the
 * thread is stopped before the renderer is deleted, so none of its slots can still be running.
 */
#include <QMetaType>
#include <QMutex>
#include <QPainter>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "EchoTestData.h"
#include "data/ESDataClass.h"
#include "data/MarkClass.h"
#include "echogram/EchogramRenderer.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"

using namespace EchoTestData;

// The renderer on its own thread: request coalescing, a busy buffer, the forced finish of the fourth
// render in a row, settings by queued calls, and the marks drawn in the renderer's thread while the GUI
// thread feeds them. The renderer's thread is held still by a queued function that waits on a semaphore.
class TestEchogramRendererThreads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void metaTypesAndQueuedSetters();
    void twoPingsWhileColumnAddQueued();
    void lockedBufferEndsFullRender();
    void fourthRenderInARowFinishes();
    void marksFedWhileRendering();

private:
    void createRenderer(EchogramRenderer* created, MarksWidget* marks = nullptr);
    void stall();
    void release() { gate.release(); }
    // Waits until the renderer's thread has handled everything queued so far.
    void flush();
    QList<QImage> takeImages();

    QThread thread;
    // Starts without permits, so a stalled thread waits until release() adds one. Each stall needs
    // its own release.
    QSemaphore gate;
    EchogramRenderer* renderer = nullptr;
    // The renderer gets the raw pointer. init() replaces the buffer only after cleanup() has
    // deleted the renderer of the test before.
    std::unique_ptr<EchosounderDataBuffer> buffer;
    QMutex logMutex;
    QStringList log;
    // Every emission adds one entry, a null image included, so this list keeps step with the image
    // and columns entries of log.
    QList<QImage> images;
};

namespace {

// Each full render that starts is logged; the first `disturbed` renders meet a new ping at their first
// abort check, as when pings arrive while they draw.
class DisturbedRenderer : public EchogramRenderer
{
public:
    DisturbedRenderer(QStringList& log, QMutex& mutex, int disturbed)
        : EchogramRenderer(nullptr)
        , log(log)
        , logMutex(mutex)
        , disturbed(disturbed)
    {
    }
    void getImageFromInternalBuffer(EchosounderDataBuffer* buffer) override
    {
        current = buffer;
        // Rearms the check for this render, so that however often the base class asks while it
        // draws, only the first question logs and disturbs.
        firstCheck = true;
        EchogramRenderer::getImageFromInternalBuffer(buffer);
    }

protected:
    bool shouldAbortRendering(EchosounderDataBuffer* buffer) override
    {
        if (firstCheck) {
            firstCheck = false;
            QMutexLocker locker(&logMutex);
            log << QString("render %1").arg(++started);
            // The request is made with logMutex held. That mutex is not recursive and the slots
            // for finished images lock it too, so the request must not emit an image directly from
            // here.
            if (started <= disturbed)
                requestVerticalLine(current);
        }
        // The base class decides after the request above, so the new ping already counts at this
        // very check.
        return EchogramRenderer::shouldAbortRendering(buffer);
    }

private:
    QStringList& log;
    QMutex& logMutex;
    int disturbed;
    int started = 0;
    bool firstCheck = false;
    EchosounderDataBuffer* current = nullptr;
};

QByteArray column(int value)
{
    return QByteArray(500, char(value));
}

} // namespace

void TestEchogramRendererThreads::initTestCase()
{
    // Makes the first call to the singleton on the test's own thread, before any renderer thread
    // runs.
    ESDataClass::instance();
}

void TestEchogramRendererThreads::init()
{
    buffer = std::make_unique<EchosounderDataBuffer>(600, 500);
    // Ping k carries the value k % 200: the full ring holds 0 to 199 three times over, the newest
    // value being 199.
    for (int k = 0; k < 600; ++k)
        appendPing(*buffer, column(k % 200), "100");
    log.clear();
    images.clear();
}

void TestEchogramRendererThreads::cleanup()
{
    // quit() takes effect only when control returns to the event loop, so a stall without its
    // release would leave wait() hanging.
    thread.quit();
    thread.wait();
    delete renderer;
    renderer = nullptr;
}

void TestEchogramRendererThreads::createRenderer(EchogramRenderer* created, MarksWidget* marks)
{
    // A renderer passed in is deleted by cleanup() like one made here. The marks reach a
    // constructor only when none is passed in.
    renderer = created ? created : new EchogramRenderer(marks);
    // Plain calls are in order here because the renderer still belongs to the calling thread. Once
    // it has moved, settings go through queued calls.
    renderer->setCanvasWidth(600);
    renderer->setCanvasHeight(500);
    renderer->setDepthRangeInDefaultUnit(500.0f);
    renderer->setPixelOffset(0);
    renderer->setDepthLineWidth(1);
    renderer->setAdjacentDepthDistLimit(300);
    renderer->setInactiveColor(QColor(1, 2, 3));
    renderer->setDepthLineColor(Qt::white);
    QVector<QRgb> table;
    // Sample value k becomes red k, so a test can read from a pixel's red which ping it shows.
    for (int k = 0; k < 256; ++k)
        table << qRgb(k, 0, 0);
    renderer->setColorTable(table);
    renderer->setTimeScaleInMinutes(10);
    renderer->setWidgetSize(QSize(600, 500));
    // The direct connection runs the slot inside the emission, so an entry lands in the log before
    // the renderer goes on.
    connect(renderer, &EchogramRenderer::renderedImage, renderer,
            [this](const QImage& image) {
                QMutexLocker locker(&logMutex);
                log << (image.isNull() ? "empty image" : "image");
                images << image;
            },
            Qt::DirectConnection);
    // Changed columns are laid over the last picture, moved left, as the view does.
    connect(renderer, &EchogramRenderer::renderedColumns, renderer,
            [this](const QImage& strip, int shift) {
                QMutexLocker locker(&logMutex);
                log << "columns";
                // With a shift of 1 the old column 1 lands at x 0 and the right edge is left for
                // the strip. Without an earlier picture a null image is stored.
                QImage picture = images.isEmpty() ? QImage() : images.last().copy(shift, 0, 600, 500);
                if (!picture.isNull()) {
                    QPainter painter(&picture);
                    // Source mode replaces the pixels below, alpha included, instead of blending
                    // the strip with them.
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(picture.width() - strip.width(), 0, strip);
                }
                images << picture;
            },
            Qt::DirectConnection);
    renderer->moveToThread(&thread);
    if (marks)
        marks->moveToThread(&thread);
    thread.start(QThread::LowPriority);
}

void TestEchogramRendererThreads::stall()
{
    // Does not wait until the thread is really blocked. What is queued later for the renderer
    // stands behind this function anyway.
    QMetaObject::invokeMethod(renderer, [this] { gate.acquire(); }, Qt::QueuedConnection);
}

void TestEchogramRendererThreads::flush()
{
    QSemaphore done;
    // Events queued from one thread for one receiver run in the order they were posted. The
    // function refers to a local semaphore, so flush must not return before it has run.
    QMetaObject::invokeMethod(renderer, [&done] { done.release(); }, Qt::QueuedConnection);
    done.acquire();
}

void TestEchogramRendererThreads::metaTypesAndQueuedSetters()
{
    createRenderer(nullptr);
    // A queued call copies its arguments by their registered type; with an unregistered one Qt
    // cannot queue the call.
    QVERIFY(QMetaType::type("EchosounderDataBuffer *") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<QRgb>") != QMetaType::UnknownType);

    // Settings travel as the view sends them: queued calls that run in the renderer's thread.
    QThread* ranIn = nullptr;
    // The names are resolved at run time, so the size and colours of the image below are what show
    // that the changed settings arrived.
    QMetaObject::invokeMethod(renderer, "setWidgetSize", Qt::QueuedConnection, Q_ARG(QSize, QSize(300, 250)));
    QMetaObject::invokeMethod(renderer, "setColorTable", Qt::QueuedConnection,
                              Q_ARG(QVector<QRgb>, QVector<QRgb>(256, qRgb(0, 0, 200))));
    QMetaObject::invokeMethod(renderer, "setInactiveColor", Qt::QueuedConnection, Q_ARG(QColor, QColor(9, 9, 9)));
    QMetaObject::invokeMethod(renderer, "setDepthLineColor", Qt::QueuedConnection, Q_ARG(QColor, QColor(0, 250, 0)));
    QMetaObject::invokeMethod(renderer, "setDepthRangeInDefaultUnit", Qt::QueuedConnection, Q_ARG(float, 1000.0f));
    QMetaObject::invokeMethod(renderer, "setCanvasWidth", Qt::QueuedConnection, Q_ARG(int, 600));
    QMetaObject::invokeMethod(renderer, "setCanvasHeight", Qt::QueuedConnection, Q_ARG(int, 500));
    QMetaObject::invokeMethod(renderer, "setPixelOffset", Qt::QueuedConnection, Q_ARG(int, 0));
    QMetaObject::invokeMethod(renderer, "setDepthLineWidth", Qt::QueuedConnection, Q_ARG(int, 1));
    QMetaObject::invokeMethod(renderer, "setAdjacentDepthDistLimit", Qt::QueuedConnection, Q_ARG(int, 300));
    QMetaObject::invokeMethod(renderer, "setTimeScaleInMinutes", Qt::QueuedConnection, Q_ARG(int, 5));
    QMetaObject::invokeMethod(renderer, [&ranIn] { ranIn = QThread::currentThread(); }, Qt::QueuedConnection);
    QVERIFY(renderer->requestImageRendering(buffer.get(), true));
    flush();
    QCOMPARE(ranIn, &thread);
    QCOMPARE(images.size(), 1);
    const QImage image = images.first();
    QCOMPARE(image.size(), QSize(300, 250));
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(0, 0, 200));
    QCOMPARE(QColor(image.pixel(10, 200)), QColor(9, 9, 9));
    // A depth range of 1000 over 250 rows makes 4 per row, so the line at depth 100 falls on row
    // 25. Row 200 stands for 800 and is expected in the inactive colour.
    QCOMPARE(QColor(image.pixel(10, 25)), QColor(0, 250, 0));
}

void TestEchogramRendererThreads::twoPingsWhileColumnAddQueued()
{
    createRenderer(nullptr);
    // Held still before the first request, the renderer cannot work off one ping before the next
    // is announced.
    stall();
    appendPing(*buffer, column(50), "100");
    renderer->requestVerticalLine(buffer.get());
    appendPing(*buffer, column(60), "100");
    renderer->requestVerticalLine(buffer.get());
    appendPing(*buffer, column(70), "100");
    renderer->requestVerticalLine(buffer.get());
    release();
    flush();
    // The queued column-add gives way to the full render, which contains all three pings.
    QCOMPARE(log, QStringList({"image"}));
    const QImage image = images.first();
    QCOMPARE(QColor(image.pixel(599, 0)), QColor(70, 0, 0));
    QCOMPARE(QColor(image.pixel(597, 0)), QColor(60, 0, 0));
    QCOMPARE(QColor(image.pixel(596, 0)), QColor(50, 0, 0));
    // The three pings replaced the values 0, 1 and 2. The oldest left is 3, and the picture's left
    // edge is one ping further on.
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(4, 0, 0));

    // Back to idle: the next ping is one column-add.
    appendPing(*buffer, column(80), "100");
    renderer->requestVerticalLine(buffer.get());
    flush();
    QCOMPARE(log, QStringList({"image", "columns"}));
    // Apart from the last column, the new picture has to be the old one moved left by one pixel.
    QCOMPARE(images.last().copy(0, 0, 599, 500), image.copy(1, 0, 599, 500));
    QCOMPARE(QColor(images.last().pixel(599, 0)), QColor(80, 0, 0));
}

void TestEchogramRendererThreads::lockedBufferEndsFullRender()
{
    createRenderer(nullptr);
    buffer->lock();
    renderer->requestImageRendering(buffer.get(), true);
    // This returns only because the render gives up on the held lock. If it waited, neither thread
    // could go on.
    flush();
    QVERIFY(log.isEmpty());
    buffer->unlock();
    // The render that could not take the buffer leaves its mark: the next ping asks for a full render,
    // whose image shows every column (a column-add on the never-rendered image would be empty).
    appendPing(*buffer, column(90), "100");
    renderer->requestVerticalLine(buffer.get());
    flush();
    QCOMPARE(log, QStringList({"image"}));
    QCOMPARE(QColor(images.first().pixel(0, 0)), QColor(2, 0, 0));
    QCOMPARE(QColor(images.first().pixel(599, 0)), QColor(90, 0, 0));
}

void TestEchogramRendererThreads::fourthRenderInARowFinishes()
{
    // The first four renders each meet a ping, the fifth does not.
    createRenderer(new DisturbedRenderer(log, logMutex, 4));
    renderer->requestImageRendering(buffer.get(), true);
    // Each render queues the next; one flush lets one more through.
    for (int i = 0; i < 8; ++i)
        flush();
    // Renders 1 to 3 break off without an image. The fourth finishes despite its ping, which then
    // leads to render 5. Eight flushes are more than the five renders need, so a surplus render
    // would show up as well.
    QCOMPARE(log, QStringList({"render 1", "render 2", "render 3", "render 4", "image", "render 5", "image"}));
}

void TestEchogramRendererThreads::marksFedWhileRendering()
{
    auto* marks = new MarksWidget(0, 600, QSize(600, 500), 60);
    marks->setLiveMarksEnabled(true);
    marks->changeShownMarkType(3);
    createRenderer(nullptr, marks);

    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    MarkClass* markObject = ESDataClass::instance()->getMarkObject();
    const QDateTime time(QDate(2024, 3, 5), QTime(9, 0, 0));
    // Requests and signals go out without a pause, so that drawing and feeding overlap.
    for (int i = 0; i < 300; ++i) {
        renderer->requestImageRendering(buffer.get(), true);
        emit markObject->markReceived(0, QString("Gain=%1").arg(i), time, "10");
        emit hub->sigES_NewData(0, 10);
        emit hub->sigES_NewData(1, 10);
    }
    flush();
    // How many images come out depends on how far the requests were merged, so only the presence
    // of one is checked.
    QVERIFY(log.contains("image"));
    QStringList labels;
    // Reads the labels in the thread the marks live in, behind everything queued for them. A
    // blocking call made from that same thread would deadlock.
    QMetaObject::invokeMethod(marks, [&labels, marks] { labels = QStringList(marks->getLabels()); },
                              Qt::BlockingQueuedConnection);
    // Of 300 marks only 60 labels may be left, with the newest at the end.
    QCOMPARE(labels.size(), 60);
    QCOMPARE(labels.last(), QString("Gain=299"));
    // The thread has to end before the marks living in it are deleted here. That cleanup() stops
    // it once more does no harm.
    thread.quit();
    thread.wait();
    delete marks;
}

QTEST_MAIN(TestEchogramRendererThreads)
#include "tst_echogramrendererthreads.moc"
