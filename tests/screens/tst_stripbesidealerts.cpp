#include <QStackedWidget>
#include <QTest>

#include "../alerts/AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "MainWindowFixture.h"
#include "RuntimePagesFixture.h"
#include "ScreenChecks.h"
#include "data/ESKX70Setup.h"
#include "widgets/CustomDialog.h"
#include "widgets/ThemeColorSingleton.h"

// The simulation strip, shown as the simulation option shows it, beside the alert panel while an alarm and a
// warning are lit, in the main window as the program builds it (theme applied), at both display sizes: at every
// runtime font size the lit images change as many pixels of the window with the strip shown as without it, over
// runtime page A and over the setup menu; the open list shows every pixel it shows without the strip (which
// steps aside while the list is open); and the strip stays above the dimming overlay with the panel under the
// overlay through standby, wake-up and messages.
class TestStripBesideAlerts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void litImagesWholeBesideStrip_data();
    void litImagesWholeBesideStrip();
    void openListWholeBesideStrip_data();
    void openListWholeBesideStrip();
    void stackingOrderHolds_data();
    void stackingOrderHolds();

private:
    void setUp(const QSize& size, int fontSize);
    void showStrip(bool shown);
    // The pixels of the window that the lit images change: the window painted in both blink phases.
    int pixelsChangedByLitImages(const QString& pictureName);
    QScopedPointer<MainWindow> f;
    QObject central;
};

namespace {

const QStringList fontSizes = {"small", "large", "very_large", "extra_large"};

QString sizeTag(const QSize& size)
{
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

} // namespace

void TestStripBesideAlerts::initTestCase()
{
    fixScreenClock();
    ThemeColorSingleton::instance()->setColor(Pale_Yellow);
    f.reset(new MainWindow(ESDataClass::instance()->alerts));
    f->window.initialize();
    f->show();
    // As the central object switches standby with the junction box's mode.
    connect(ESDataClass::instance()->getSetup()->getKX70Setup(), &ESKX70Setup::SystemInNormalOrStandbyModeChanged,
            &central, [this](int mode) { f->window.setStandbyMode(mode == 1); });
    f->window.showSimulationControl();
    lightAlarmAndWarning();
    QVERIFY(FOUND(f->widget("simulation_control_widget"))->isVisible());
    QVERIFY(FOUND(f->widget<AlarmWidget>("alarm_widget"))->isVisible());
}

void TestStripBesideAlerts::cleanupTestCase()
{
    f.reset();
}

void TestStripBesideAlerts::setUp(const QSize& size, int fontSize)
{
    if (f->window.size() != size)
        f->window.resize(size);
    QCOMPARE(f->window.size(), size);
    for (int page = 0; page < 3; ++page)
        pageSetup(page)->setDigitalFontSize(fontSize);
}

void TestStripBesideAlerts::showStrip(bool shown)
{
    if (shown)
        f->window.showSimulationControl();
    else
        FOUND(f->widget("simulation_control_widget"))->hide();
}

int TestStripBesideAlerts::pixelsChangedByLitImages(const QString& pictureName)
{
    QTimer* blink = f->timer("blink_timer");
    if (!blink)
        return -1;
    blink->stop();
    const QImage one = f->window.grab().toImage();
    expire(blink);
    const QImage other = f->window.grab().toImage();
    // Kept for review, in the phase that shows the images.
    const auto alarmRed = [](const QImage& image) { return pixelsNear(image, image.rect(), AlertImage::alarm[0]); };
    (alarmRed(one) > alarmRed(other) ? one : other).save(pictureName + ".png");
    return differingPixels(one, other);
}

void TestStripBesideAlerts::litImagesWholeBesideStrip_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("setupMenu");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int font = 0; font < fontSizes.size(); ++font)
            for (bool setupMenu : {false, true})
                QTest::newRow(qPrintable(QString("%1_%2_%3")
                                             .arg(sizeTag(size), fontSizes[font],
                                                  setupMenu ? "setup_menu" : "runtime_page_a")))
                    << size << font << setupMenu;
}

void TestStripBesideAlerts::litImagesWholeBesideStrip()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    QFETCH(bool, setupMenu);
    setUp(size, fontSize);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    f->window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(0);
    if (setupMenu)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), setupMenu ? 0 : 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QString tag = QTest::currentDataTag();
    showStrip(false);
    const int without = pixelsChangedByLitImages("without_strip_" + tag);
    showStrip(true);
    const int with = pixelsChangedByLitImages("with_strip_" + tag);
    // Two images, each at least a quarter of its 109 pixels square even within the header.
    QVERIFY2(without > 2 * 25 * 25, qPrintable(QString::number(without)));
    QCOMPARE(with, without);
}

void TestStripBesideAlerts::openListWholeBesideStrip_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        QTest::newRow(qPrintable(sizeTag(size))) << size;
}

void TestStripBesideAlerts::openListWholeBesideStrip()
{
    QFETCH(QSize, size);
    setUp(size, 0);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    auto* panel = FOUND(f->widget<AlarmWidget>("alarm_widget"));
    QTest::mouseClick(FOUND(f->button("indicator_button")), Qt::LeftButton);
    QVERIFY(FOUND(f->button("exit_button"))->isVisible());
    // Painted once: the list places its rows as it paints.
    f->window.grab();
    // The rows of the alarm and the warning, each with its enabled "Acknowledge".
    for (int row = 0; row < 2; ++row) {
        QVERIFY(FOUND(f->widget("alert_label_" + QString::number(row)))->isVisible());
        QPushButton* ack = FOUND(f->button("ack_button_" + QString::number(row)));
        QVERIFY(ack->isVisible() && ack->isEnabled());
    }
    const QRect area = areaIn(&f->window, panel);

    QWidget* strip = FOUND(f->widget("simulation_control_widget"));
    showStrip(false);
    const QImage without = f->window.grab(area).toImage();
    showStrip(true);
    const QImage with = f->window.grab(area).toImage();
    f->window.grab().save(QString("open_list_%1.png").arg(QTest::currentDataTag()));
    const bool stripShownOverList = strip->isVisible();
    QTest::mouseClick(FOUND(f->button("exit_button")), Qt::LeftButton);
    QCOMPARE(differingPixels(with, without), 0);
    QVERIFY(!stripShownOverList);
    // Back once the list is closed.
    QVERIFY(strip->isVisible());
}

void TestStripBesideAlerts::stackingOrderHolds_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("standby and wake-up") << "standby";
    QTest::newRow("message") << "message";
}

// The panel stays under the dimming overlay, as the dimming needs, and the strip above it: the one order the
// window keeps whatever raised itself meanwhile.
void TestStripBesideAlerts::stackingOrderHolds()
{
    QFETCH(QString, change);
    setUp(QSize(800, 480), 0);
    QWidget* strip = FOUND(f->widget("simulation_control_widget"));
    QWidget* overlay = FOUND(f->widget("brightness_widget"));
    QWidget* panel = FOUND(f->widget("alarm_widget"));
    ESKX70Setup* kx70 = ESDataClass::instance()->getSetup()->getKX70Setup();
    if (change == "standby") {
        kx70->setSystemInNormalOrStandbyMode(1);
        // Under the cover, as everything else: nothing but the wake-up reaches the junction box in standby.
        const QWidget* cover = FOUND(f->widget("standby_button"));
        QVERIFY(paintsAbove(cover, strip));
        f->window.raiseBrightnessWidget();
        QVERIFY(paintsAbove(cover, strip));
        kx70->setSystemInNormalOrStandbyMode(0);
    } else {
        f->window.getCustomDialog()->showDialog("Wrong password!", "x", 0);
        QVERIFY(paintsAbove(strip, f->window.getCustomDialog()));
        QTest::mouseClick(FOUND(f->button("cancel_btn")), Qt::LeftButton);
    }
    QVERIFY(strip->isVisible());
    QVERIFY(panel->isVisible());
    QVERIFY(paintsAbove(strip, overlay));
    QVERIFY(paintsAbove(overlay, panel));
    // Beside the images, lit or not.
    QVERIFY(!areaIn(&f->window, strip).intersects(f->window.alertImagesArea()));
}

QTEST_MAIN(TestStripBesideAlerts)
#include "tst_stripbesidealerts.moc"
