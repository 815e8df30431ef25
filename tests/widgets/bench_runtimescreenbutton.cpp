#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "widgets/OutlinedTextLabel.h"
#include "widgets/RuntimeScreenButton.h"

// One echogram frame as the read-outs and buttons laid over the view take it: the view is painted anew (a fill
// here) and everything over it with it, into an image of the screen. A bottom bar button (grey title band, single push area) and a depth
// read-out, each at its size on an 800x480 screen, under the pages' sheet.
class BenchRuntimeScreenButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonOverView();
    void readOutOverView();

private:
    QWidget window;
    QWidget* view = nullptr;
    RuntimeScreenButton* button = nullptr;
    OutlinedTextLabel* readOut = nullptr;
};

void BenchRuntimeScreenButton::initTestCase()
{
    window.resize(800, 480);
    // The runtime pages' sheet for their buttons and labels, in the green theme.
    window.setStyleSheet("QPushButton { background-color: rgba(70, 70, 70, 150); border: 1px solid; border-radius: 4px;"
                         " text-align: bottom; }"
                         " QPushButton:!pressed { background-color: transparent; border: 0px solid rgb(68, 68, 68); }"
                         " QPushButton:hover { background-color: rgba(130, 130, 130, 120); }"
                         " QLabel { background-color: rgb(63, 63, 63); border: 1px solid rgb(68, 68, 68); }"
                         " * { color: rgb(82, 255, 96); border-color: rgb(82, 255, 96); }");
    view = new QWidget(&window);
    view->setGeometry(0, 0, 628, 447);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 64));
    view->setPalette(palette);

    button = new RuntimeScreenButton(&window);
    button->setGeometry(10, 380, 190, 90);
    button->setTitleBackground();
    button->setSingleButtonMode(true);
    button->setTitle("DPTH Fwd");
    button->setValue("12.5 m");

    readOut = new OutlinedTextLabel(view);
    readOut->setAttribute(Qt::WA_TranslucentBackground);
    QFont font;
    font.setPixelSize(30);
    readOut->setTextFont(font);
    readOut->setTextColor(QColor(82, 255, 96));
    readOut->setOutlineColor(Qt::black);
    readOut->setOutlineWidth(2);
    readOut->setBackgroundColor(QColor(40, 40, 40, 200));
    readOut->setText("12.5 <i>m</i>");
    readOut->adjustSizeToText("888.8 m");
    readOut->move(400, 10);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

namespace {

// Counts the paints of the widgets it watches.
class PaintCount : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void BenchRuntimeScreenButton::buttonOverView()
{
    PaintCount count;
    for (QWidget* part : {static_cast<QWidget*>(button->findChild<QPushButton*>("single_btn")),
                          static_cast<QWidget*>(button->findChild<QLabel*>("text_label")),
                          static_cast<QWidget*>(button->findChild<QLabel*>("value_label"))})
        part->installEventFilter(&count);
    const QRect area = button->geometry();
    QImage screen(window.size(), QImage::Format_RGB32);
    window.render(&screen, area.topLeft(), QRegion(area));
    // The push area, the title and the value are painted with the view.
    QCOMPARE(count.paints, 3);
    QBENCHMARK {
        window.render(&screen, area.topLeft(), QRegion(area));
    }
}

void BenchRuntimeScreenButton::readOutOverView()
{
    PaintCount count;
    readOut->installEventFilter(&count);
    const QRect area = readOut->geometry();
    QImage screen(view->size(), QImage::Format_RGB32);
    view->render(&screen, area.topLeft(), QRegion(area));
    QCOMPARE(count.paints, 1);
    QBENCHMARK {
        view->render(&screen, area.topLeft(), QRegion(area));
    }
}

QTEST_MAIN(BenchRuntimeScreenButton)
#include "bench_runtimescreenbutton.moc"
