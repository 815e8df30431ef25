#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "../alerts/AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "MainWindowFixture.h"
#include "RuntimePagesFixture.h"
#include "ScreenChecks.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "propertyinfo/PropertyInfo.h"
#include "screens/SetupScreens.h"
#include "data/SerializationController.h"
#include "widgets/CustomDialog.h"
#include "widgets/ThemeColorSingleton.h"

// The simulation strip, shown as the simulation option shows it, beside the alert panel while an alarm and a
// warning are lit, in the main window as the program builds it (theme applied), at both display sizes: in a
// row of its own under the header, over nothing of the header or the screens below, which are shortened by
// the row and stay whole in the window, with the longest depth on the left title whole; at every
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
    void nothingUnderStrip_data();
    void nothingUnderStrip();
    void litImagesWholeBesideStrip_data();
    void litImagesWholeBesideStrip();
    void openListWholeBesideStrip_data();
    void openListWholeBesideStrip();
    void stackingOrderHolds_data();
    void stackingOrderHolds();

private:
    void setUp(const QSize& size, int fontSize);
    void showStrip(bool shown);
    void showScreen(bool setupMenu);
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

void receive(const QString& record)
{
    SerializationController::instance()->deserializeData(record);
}

// Whether the label's text shows whole on the display: it fits the label at the label's font, nothing stacked
// above paints over it, and the ink the label paints neither touches the label's ends nor falls short of the
// text's width. Empty when it does, else what is wrong.
QString paintedWhole(const QWidget* window, const QLabel* label, const QList<const QWidget*>& furtherCovers)
{
    const QString name = widgetCheckName(label) + " \"" + label->text() + "\"";
    if (!clippedTexts(label).isEmpty())
        return name + ": " + clippedTexts(label).first().describe();
    if (visibleArea(window, label) != areaIn(window, label))
        return name + ": not wholly in the window";
    for (const CoveredText& covered : coveredTexts(window, label, furtherCovers))
        return covered.describe();
    const QImage own = const_cast<QLabel*>(label)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = mostCommonColour(own, own.rect());
    int left = own.width();
    int right = -1;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            if (!colourNear(own.pixelColor(x, y), background, 24)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    const int needed = QFontMetrics(label->font()).boundingRect(label->text()).width();
    if (right < 0 || left == 0 || right == own.width() - 1 || right - left + 1 < needed * 9 / 10)
        return name + QString(": ink from %1 to %2 of %3 pixels, the text needs %4")
                          .arg(left)
                          .arg(right)
                          .arg(own.width())
                          .arg(needed);
    return QString();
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

void TestStripBesideAlerts::showScreen(bool setupMenu)
{
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    f->window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(0);
    if (setupMenu)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), setupMenu ? 0 : 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TestStripBesideAlerts::nothingUnderStrip_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("setupMenu");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (bool setupMenu : {false, true})
            QTest::newRow(qPrintable(sizeTag(size) + (setupMenu ? "_setup_menu" : "_runtime_page_a")))
                << size << setupMenu;
}

// Nothing the crew reads or taps lies under the strip: no text meets it, no button has as much as half its area
// under it, nothing else lies there but the window's see-through layers (the dimming overlay, the body of the
// alert panel around its images); the header above it and the screen below it are whole in the window, the
// left title with the longest depth it shows on the setup menu. With the largest alert images of the runtime
// pages.
void TestStripBesideAlerts::nothingUnderStrip()
{
    QFETCH(QSize, size);
    QFETCH(bool, setupMenu);
    setUp(size, 3);
    if (QTest::currentTestFailed())
        return;
    // 376.28 m below the transducer, in feet.
    PropertyInfo::optionsSetup()->setScalesDepth(1);
    receive("Type_Runtime,SingleProperty,ESRuntime,DepthTransducer=376.28");
    showScreen(setupMenu);
    QCOMPARE(FOUND(f->widget<QLabel>("title_label_left"))->text(),
             QString(setupMenu ? "DBT: 1235 ft" : "HDX200 EchoSounder"));
    // The longest depth text the title is to show whole.
    if (setupMenu)
        emit FOUND(f->widget<SetupScreens>("setup_screens"))->signalLeftTitleLabelText("DBT: 1234.5 ft");
    showStrip(true);
    QWidget* strip = FOUND(f->widget("simulation_control_widget"));
    QVERIFY(strip->isVisible());
    // The images in their lit phase.
    QTimer* blink = FOUND(f->timer("blink_timer"));
    blink->stop();
    const auto alarmRed = [this] {
        const QImage image = f->window.grab().toImage();
        return pixelsNear(image, image.rect(), AlertImage::alarm[0]);
    };
    const int before = alarmRed();
    expire(blink);
    if (alarmRed() < before)
        expire(blink);
    const QImage picture = f->window.grab().toImage();
    picture.save(QString("strip_row_%1.png").arg(QTest::currentDataTag()));

    const QRect stripArea = areaIn(&f->window, strip);
    QVERIFY(f->window.rect().contains(stripArea));
    const QWidget* overlay = FOUND(f->widget("brightness_widget"));
    const QWidget* panel = FOUND(f->widget("alarm_widget"));
    QStringList faults;
    for (const QWidget* widget : f->window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget == strip || strip->isAncestorOf(widget) || widget->isAncestorOf(strip))
            continue;
        const QRect under = visibleArea(&f->window, widget) & stripArea;
        if (under.isEmpty() || widget == overlay || widget == panel)
            continue;
        const QRect text = textArea(widget).translated(areaIn(&f->window, widget).topLeft()) & stripArea;
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const QString where = QString("%1,%2 %3x%4").arg(under.x()).arg(under.y()).arg(under.width()).arg(under.height());
        if (!text.isEmpty())
            faults << QString("text of %1 meets the strip at %2").arg(widgetCheckName(widget), where);
        else if (button && 2 * under.width() * under.height() >= widget->width() * widget->height())
            faults << QString("button %1 half or more under the strip at %2").arg(widgetCheckName(widget), where);
        else
            faults << QString("%1 lies under the strip at %2").arg(widgetCheckName(widget), where);
    }
    if (stripArea.intersects(f->window.alertImagesArea()))
        faults << "the strip lies over the alert images";

    // The header above the strip's row, the screens below it.
    QStringList header{"config_button", "clock_label", "title_label_left", "title_label_right"};
    if (!setupMenu)
        header << "transducer_button";
    for (const QString& name : header)
        if (areaIn(&f->window, FOUND(f->widget(name))).bottom() >= stripArea.top())
            faults << name + " reaches into the strip's row";
    QStackedWidget* screens = FOUND(f->stack("stacked_basescreen"));
    if (areaIn(&f->window, screens).top() <= stripArea.bottom())
        faults << "the screens begin in the strip's row";
    // Shortened by the row: whatever lies whole within the screen shown lies whole within the window.
    const QWidget* shown = screens->currentWidget();
    for (const QWidget* widget : shown->findChildren<QWidget*>()) {
        if (!widget->isVisible() || visibleArea(shown, widget) != areaIn(shown, widget))
            continue;
        const QRect area = areaIn(&f->window, widget);
        // The screens reach a pixel past the window's right and bottom edges by design.
        if (!f->window.rect().adjusted(0, 0, 1, 1).contains(area))
            faults << QString("%1 leaves the window: %2,%3 %4x%5")
                          .arg(widgetCheckName(widget))
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
    }

    // The titles whole, the left one with the depth on the setup menu.
    auto* left = FOUND(f->widget<QLabel>("title_label_left"));
    QCOMPARE(left->text(), QString(setupMenu ? "DBT: 1234.5 ft" : "HDX200 EchoSounder"));
    for (const QLabel* title : {left, FOUND(f->widget<QLabel>("title_label_right"))}) {
        const QString fault = paintedWhole(&f->window, title, {panel});
        if (!fault.isEmpty())
            faults << fault;
    }
    // The transducer button takes a touch right of the alert panel.
    if (!setupMenu) {
        const QWidget* transducer = FOUND(f->widget("transducer_button"));
        const QRect area = areaIn(&f->window, transducer);
        const QPoint touch(area.right() - area.height(), area.center().y());
        if (f->window.childAt(touch) != transducer)
            faults << "the transducer button does not take a touch at its right end";
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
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
