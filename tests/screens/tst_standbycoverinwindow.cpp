#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include "ImageSamples.h"
#include "MainWindowFixture.h"
#include "ScreenChecks.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "widgets/ThemeColorSingleton.h"

// The standby cover in the main window as the program builds it (theme applied, the simulation strip shown, an
// alarm and a warning lit), started on the larger display, with the window resized while the cover is up, to a
// larger and to a smaller size: the cover covers the whole window at its new size, paints as a cover made at that
// size (nothing of the screens beneath shows through), and taps anywhere on it, over the setup menu's buttons
// too, reach the cover and open nothing.
class TestStandbyCoverInWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void coversResizedWindow_data();
    void coversResizedWindow();

private:
    void setStandby(bool on);
    QScopedPointer<MainWindow> f;
    QObject central;
};

namespace {

QString sizeTag(const QSize& size)
{
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

ESKX70Setup* junctionBox()
{
    return ESDataClass::instance()->getSetup()->getKX70Setup();
}

// Records which widget each mouse press reaches.
struct PressedWidgets : QObject {
    QList<QPointer<QObject>> receivers;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            receivers << watched;
        return false;
    }
};

} // namespace

void TestStandbyCoverInWindow::initTestCase()
{
    fixScreenClock();
    ThemeColorSingleton::instance()->setColor(Yellow);
    f.reset(new MainWindow(ESDataClass::instance()->alerts));
    f->window.initialize();
    f->show();
    // As the central object switches standby with the junction box's mode.
    connect(junctionBox(), &ESKX70Setup::SystemInNormalOrStandbyModeChanged, &central,
            [this](int mode) { f->window.setStandbyMode(mode == 1); });
    // Started on the larger display, whose size the window takes.
    f->window.resize(1280, 768);
    f->window.showSimulationControl();
    lightAlarmAndWarning();
    QVERIFY(FOUND(f->widget("simulation_control_widget"))->isVisible());
    QVERIFY(FOUND(f->widget("alarm_widget"))->isVisible());
}

void TestStandbyCoverInWindow::cleanupTestCase()
{
    if (junctionBox()->SystemInNormalOrStandbyMode() != 0)
        setStandby(false);
    f.reset();
}

void TestStandbyCoverInWindow::setStandby(bool on)
{
    junctionBox()->setSystemInNormalOrStandbyMode(on ? 1 : 0);
    if (!on) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FOUND(f->widget("standby_dimming_slider_holder"))->hide();
    }
}

void TestStandbyCoverInWindow::coversResizedWindow_data()
{
    QTest::addColumn<QSize>("standbyAt");
    QTest::addColumn<QSize>("resizedTo");
    QTest::newRow("larger") << QSize(800, 480) << QSize(1280, 768);
    QTest::newRow("smaller") << QSize(1280, 768) << QSize(800, 480);
}

void TestStandbyCoverInWindow::coversResizedWindow()
{
    QFETCH(QSize, standbyAt);
    QFETCH(QSize, resizedTo);
    if (junctionBox()->SystemInNormalOrStandbyMode() != 0)
        setStandby(false);
    f->window.resize(standbyAt);
    // The setup menu's start page, whose buttons lie under the cover.
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    f->shortPressConfig();
    QStackedWidget* screens = FOUND(f->stack("stacked_basescreen"));
    QStackedWidget* menus = FOUND(f->stack("stacked_setup_menus"));
    QStackedWidget* systems = FOUND(f->setupSystems());
    QCOMPARE(screens->currentIndex(), 0);
    const int menu = menus->currentIndex();
    const int system = systems->currentIndex();

    setStandby(true);
    auto* cover = FOUND(f->button("standby_button"));
    f->window.resize(resizedTo);
    QCOMPARE(f->window.size(), resizedTo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString tag = sizeTag(standbyAt) + "_to_" + sizeTag(resizedTo);
    const QImage picture = f->window.grab().toImage();
    QVERIFY(picture.save("standby_" + tag + ".png"));

    QCOMPARE(areaIn(&f->window, cover), f->window.rect());
    // Black with its dark grey text under the standby overlay everywhere: nothing of the screens shows through.
    const int lightestCover = 17;
    int lighter = 0;
    int textPixels = 0;
    QPoint firstLighter;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() != pixel.green() || pixel.green() != pixel.blue() || pixel.red() > lightestCover) {
                if (lighter++ == 0)
                    firstLighter = QPoint(x, y);
            }
            textPixels += pixel.red() > 0 && pixel.red() <= lightestCover;
        }
    QVERIFY2(lighter == 0, qPrintable(QString("%1 pixels not the cover's, the first at %2,%3: %4")
                                          .arg(lighter)
                                          .arg(firstLighter.x())
                                          .arg(firstLighter.y())
                                          .arg(rgbText(picture.pixelColor(firstLighter)))));
    QVERIFY2(textPixels >= 5000, qPrintable(QString::number(textPixels)));
    // Painted as a cover made at this size: the text in the middle of the window, neither stretched nor left
    // where it was.
    const int difference = largestColourDifference(renderedOnWhite(cover), standbyCoverAsMade(cover));
    QVERIFY2(difference >= 0 && difference <= 2, qPrintable(QString::number(difference)));

    // Taps over the whole window (the level slider a tap brings up aside), the setup menu's history button
    // among them: each reaches the cover, none a screen beneath.
    QWidget* levelSlider = FOUND(f->widget("standby_dimming_slider_holder"));
    const QRect sliderArea = areaIn(&f->window, levelSlider);
    QList<QPoint> taps;
    for (int column = 0; column <= 8; ++column)
        for (int row = 0; row <= 6; ++row) {
            const QPoint at(column * (resizedTo.width() - 1) / 8, row * (resizedTo.height() - 1) / 6);
            if (!sliderArea.contains(at))
                taps << at;
        }
    const QRect history = visibleArea(&f->window, FOUND(f->button("es_history_setup_btn")));
    if (!history.isEmpty())
        taps << history.center();
    PressedWidgets pressed;
    qApp->installEventFilter(&pressed);
    QStringList faults;
    for (const QPoint& at : taps) {
        QWidget* hit = f->window.childAt(at);
        QTest::mouseClick(f->window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        if (hit != cover)
            faults << QString("a tap at %1,%2 lands on %3")
                          .arg(at.x())
                          .arg(at.y())
                          .arg(hit ? widgetCheckName(hit) : QString("nothing"));
    }
    qApp->removeEventFilter(&pressed);
    int coverPresses = 0;
    for (const QPointer<QObject>& receiver : qAsConst(pressed.receivers)) {
        if (receiver == cover)
            ++coverPresses;
        else
            faults << "a press reaches " + (receiver ? widgetCheckName(static_cast<QWidget*>(receiver.data()))
                                                     : QString("a widget deleted since"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
    QCOMPARE(coverPresses, taps.size());
    QCOMPARE(junctionBox()->SystemInNormalOrStandbyMode(), 1);
    QCOMPARE(screens->currentIndex(), 0);
    QCOMPARE(menus->currentIndex(), menu);
    QCOMPARE(systems->currentIndex(), system);
    setStandby(false);
}

QTEST_MAIN(TestStandbyCoverInWindow)
#include "tst_standbycoverinwindow.moc"
