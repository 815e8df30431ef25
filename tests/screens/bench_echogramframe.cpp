#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTest>

#include "core/ApplicationClock.h"
#include "core/DimmingController.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "screens/BaseScreen.h"

namespace {

// A clock that moves on a tenth of a second at every reading, as it does between two frames of a watch: the time
// axis moves with each frame, as it does at sea, instead of being built anew for a frame in the same millisecond.
qint64 clockMs = QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

QDateTime tenthsApart()
{
    clockMs += 100;
    return QDateTime::fromMSecsSinceEpoch(clockMs, Qt::UTC);
}

// The floor: the least a Qt Widgets program paints for a frame of a scrolling echogram, its picture drawn where
// the program's view stands.
class FloorView : public QWidget
{
public:
    explicit FloorView(QWidget* parent)
        : QWidget(parent)
        , picture(QSize(628, 447), QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture.fill(Qt::darkBlue);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
    }

private:
    QImage picture;
};

} // namespace

// One frame of the first runtime page's echogram in an 800x480 window: the view repainted with everything laid over
// it (the read-outs, the depth scale, the buttons, the unit, the alert panel and the backlight overlay), against
// the floor's frame of a bare window of the same size. The frame a new ping costs on the screen, painting alone.
class BenchEchogramFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frame_data();
    void frame();

private:
    DimmingController dimming;
    BaseScreen window{nullptr, &dimming};
    QMainWindow bare;
    SingleES_TransducerRuntimeWidget* view = nullptr;
    FloorView* floorView = nullptr;
};

void BenchEchogramFrame::initTestCase()
{
    setSystemUtcClock(tenthsApart);
    window.resize(800, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.initialize();
    // As the program's start leaves it when no warning stands.
    window.hideWarningMessage();
    ESDataClass::instance()->getSetup()->emitAllNotifySignals();
    QCoreApplication::processEvents();
    for (auto* candidate : window.findChildren<SingleES_TransducerRuntimeWidget*>()) {
        if (candidate->isVisible())
            view = candidate;
    }
    QVERIFY(view);
    // A picture as the renderer sends it, of the view's size.
    QImage picture(view->size(), QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    view->renderedImageReady(picture);
    qInfo() << "view" << view->size() << "at" << view->mapTo(&window, QPoint());

    bare.resize(800, 480);
    auto* central = new QWidget(&bare);
    bare.setCentralWidget(central);
    floorView = new FloorView(central);
    floorView->setGeometry(QRect(QPoint(0, 33), view->size()));
    bare.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bare));
}

void BenchEchogramFrame::frame_data()
{
    QTest::addColumn<bool>("program");
    QTest::newRow("program") << true;
    QTest::newRow("floor") << false;
}

void BenchEchogramFrame::frame()
{
    QFETCH(bool, program);
    QWidget* shown = program ? static_cast<QWidget*>(view) : floorView;
    shown->repaint();
    QBENCHMARK {
        shown->repaint();
    }
}

QTEST_MAIN(BenchEchogramFrame)
#include "bench_echogramframe.moc"
