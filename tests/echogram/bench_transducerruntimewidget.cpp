#include <QImage>
#include <QWidget>
#include <QtTest>

#include <ctime>

#include "RuntimeViewFixture.h"
#include "core/ApplicationClock.h"
#include "echogram/TimeMarks.h"

// The runtime view's paint at full-screen size, and a rebuild of the longest time axis.
class BenchTransducerRuntimeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintFullScreenView();
    void rebuildDayTimeMarks();
};

namespace {

QDateTime clockNow;

QDateTime testClock()
{
    return clockNow;
}

} // namespace

void BenchTransducerRuntimeWidget::initTestCase()
{
    qputenv("TZ", "UTC");
    tzset();
    clockNow = QDateTime(QDate(2024, 3, 5), QTime(9, 3, 30), Qt::UTC);
    setSystemUtcClock(&testClock);
    SingleES_TransducerRuntimeWidget::setRendererFactory(&CountingRenderer::create);
}

void BenchTransducerRuntimeWidget::paintFullScreenView()
{
    // Image, depth and time ticks with their labels, the alarm line and the read-outs.
    QWidget window;
    window.resize(1920, 1080);
    auto* view = new ViewProbe("A", 0, &window);
    view->setGeometry(0, 0, 1920, 1080);
    view->setChannel(0);
    view->slotChangeDepthRange(3);
    view->alarmShallowChanged("20");
    window.show();
    QImage picture(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    view->renderedImageReady(picture);
    QImage target(1920, 1080, QImage::Format_RGB32);
    QBENCHMARK {
        clockNow = clockNow.addMSecs(100);
        view->render(&target);
    }
}

void BenchTransducerRuntimeWidget::rebuildDayTimeMarks()
{
    QWidget view;
    view.resize(1920, 1080);
    TimeMarks marks(&view, 1920, 1080);
    marks.setTimeScale(1440.0);
    QBENCHMARK {
        marks.resizeTimeMarks(1920, 1080);
    }
}

QTEST_MAIN(BenchTransducerRuntimeWidget)
#include "bench_transducerruntimewidget.moc"
