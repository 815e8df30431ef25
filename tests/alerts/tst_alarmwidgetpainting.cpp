/*
 * Checks by sampled pixels and widget positions how the alarm panel draws its small collapsed form
 * and its larger list. The tests share one window: a test fills entries by index with a priority,
 * a state and a text, calls received(), and may then open the list or step the blink with tick().
 * A rendered picture holds only the moment it was taken, so the tests render again after a change
 * before they sample. Helpers in the unnamed namespace compare the samples with the colours of
 * AlertImage and report a mismatch at the calling line. Between tests cleanup() resets the shared
 * window, so no test builds on the entries of another.
 */
#include <QtTest>

#include "AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "PaintCounter.h"

// What the alert panel paints: the images of the collapsed form over a transparent picture, and the
// list of the expanded form with its rows and buttons.
class TestAlarmWidgetPainting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void collapsedAlarmAndWarning();
    void collapsedAlarmAlone();
    void collapsedKeepsTheMostUrgentState();
    void collapsedIconsScaledOverABackdrop_data();
    void collapsedIconsScaledOverABackdrop();
    void collapsedBlinkRepaintsOnlyItsIcons_data();
    void collapsedBlinkRepaintsOnlyItsIcons();
    void collapsedIndicators_data();
    void collapsedIndicators();
    void expandedLayout();
    void expandedRow_data();
    void expandedRow();
    void expandedOffset();

private:
    // Mind the two resets: f.reset(new ...) replaces the window itself, while f->reset() calls the
    // fixture's own method and keeps the window.
    QScopedPointer<AlarmPanelWindow> f;
};

namespace {

// The name carries the alpha, so a pixel that was left out cannot pass for a drawn one: opaque
// black reads "#ff000000", an empty pixel "#00000000".
QString colourAt(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).name(QColor::HexArgb);
}

// Writes the colour in the same form as colourAt and forces no alpha of its own: QColor(84, 84,
// 84) has the default alpha of 255 and gives "#ff545454".
QString opaque(const QColor& colour)
{
    return colour.name(QColor::HexArgb);
}

// The image of the given colour fills rect: its colour a fifth in from the left (clear of the symbol),
// opaque near each edge.
void verifyImage(const QImage& image, const QRect& rect, const QColor& colour, const char* file, int line)
{
    // For the rect (15, 15, 54, 54) the centre is (41, 41), as the halves are cut. The colour is
    // then read at x = 15 + 54 / 5 = 25, y = 41.
    const int cy = rect.center().y();
    const int cx = rect.center().x();
    // The functions behind QCOMPARE and QVERIFY are called directly so that a failure is reported
    // at the file and line of the calling test. They only return false, so leaving the helper is
    // up to the code here.
    if (!QTest::qCompare(colourAt(image, rect.x() + rect.width() / 5, cy), opaque(colour), "drawn", "expected",
                         file, line))
        return;
    // QRect::right() and bottom() are the last pixel inside, x + width - 1. For the 54 wide slot
    // at 15 that is 68, so the samples lie at 17 and 66, two pixels in from the edge at either
    // side.
    for (const QPoint edge : {QPoint(rect.x() + 2, cy), QPoint(rect.right() - 2, cy), QPoint(cx, rect.y() + 2),
                              QPoint(cx, rect.bottom() - 2)})
        if (!QTest::qVerify(image.pixelColor(edge).alpha() == 255, "opaque inside the image edge", "", file, line))
            return;
}
// The return has to stand in the test function itself, which a helper cannot do for its caller; so
// this is a macro, and it fits only functions returning void. It also stops when an earlier check
// has already failed the test, for instance one in verifyTransparent.
#define VERIFY_IMAGE(image, rect, colour)                                                                            \
    do {                                                                                                             \
        verifyImage(image, rect, colour, __FILE__, __LINE__);                                                        \
        if (QTest::currentTestFailed())                                                                              \
            return;                                                                                                  \
    } while (false)

// QVERIFY2 returns from this helper alone: the first drawn point marks the test as failed and is
// named in the message, but the caller goes on to its next check.
void verifyTransparent(const QImage& image, const QList<QPoint>& points)
{
    for (const QPoint point : points)
        QVERIFY2(image.pixelColor(point).alpha() == 0,
                 qPrintable(QString("(%1, %2) is drawn").arg(point.x()).arg(point.y())));
}

} // namespace

void TestAlarmWidgetPainting::initTestCase()
{
    // Simulation has an image of its own in the collapsed form, and would take a slot that tests
    // such as collapsedAlarmAlone expect to be empty.
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    f.reset(new AlarmPanelWindow);
    f->show();
}

void TestAlarmWidgetPainting::cleanup()
{
    // Qt Test calls this after a failed test too, and after each data row, so a test that returns
    // early leaves its entries to be cleared here.
    f->reset();
}

void TestAlarmWidgetPainting::collapsedAlarmAndWarning()
{
    // Half size from the start, whatever the stored setting.
    QCOMPARE(AlarmPanelWindow::runtimeA()->getDigitalFontSize(), 3);
    // Priority 0 is drawn with the alarm images and 1 with the warning images; the state picks the
    // image within the set.
    f->set(0, 0, 3, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();

    QImage image = f->render();
    QCOMPARE(image.size(), QSize(251, 134));
    // A slot is 109 pixels wide at full size and 54 at half size, 54.5 cut down. The second slot
    // follows without a gap at 15 + 54 = 69.
    VERIFY_IMAGE(image, QRect(15, 15, 54, 54), AlertImage::alarm[3]);
    VERIFY_IMAGE(image, QRect(69, 15, 54, 54), AlertImage::warning[0]);
    // Points just left of, above and below the first slot, right of the second, which ends at 122,
    // and far out in the empty rest of the panel.
    verifyTransparent(image, {{12, 40}, {40, 12}, {40, 72}, {126, 40}, {200, 100}});
    QCOMPARE(FOUND(f->button("indicator_button"))->geometry(), QRect(15, 15, 125, 67));

    // The signal is emitted by hand, and the stored setting stays as it is. The panel was at half
    // size with 3 stored, so it is the signal that makes it switch: 3 gives full size, 2 below
    // gives half size again.
    emit AlarmPanelWindow::runtimeA()->DigitalFontSizeChanged(3);
    image = f->render();
    VERIFY_IMAGE(image, QRect(15, 15, 109, 109), AlertImage::alarm[3]);
    VERIFY_IMAGE(image, QRect(124, 15, 109, 109), AlertImage::warning[0]);
    verifyTransparent(image, {{12, 60}, {236, 60}, {60, 127}});
    QCOMPARE(FOUND(f->button("indicator_button"))->geometry(), QRect(15, 15, 251, 134));

    emit AlarmPanelWindow::runtimeA()->DigitalFontSizeChanged(2);
    image = f->render();
    VERIFY_IMAGE(image, QRect(15, 15, 54, 54), AlertImage::alarm[3]);
    VERIFY_IMAGE(image, QRect(69, 15, 54, 54), AlertImage::warning[0]);
    QCOMPARE(FOUND(f->button("indicator_button"))->geometry(), QRect(15, 15, 125, 67));

    // One tick goes to the dark phase of the blink, the next one back. The transferred alarm
    // (state 3) stays drawn through both, while the unacknowledged warning (state 0) vanishes and
    // returns.
    f->tick();
    image = f->render();
    VERIFY_IMAGE(image, QRect(15, 15, 54, 54), AlertImage::alarm[3]);
    verifyTransparent(image, {{82, 42}, {96, 20}, {118, 64}});
    f->tick();
    VERIFY_IMAGE(f->render(), QRect(69, 15, 54, 54), AlertImage::warning[0]);
}

void TestAlarmWidgetPainting::collapsedAlarmAlone()
{
    // Entry 7 still lands in the first slot: the place depends on which images are due, not on the
    // index of the entry.
    f->set(7, 0, 1, "DPT Alert Test");
    f->received();
    const QImage image = f->render();
    VERIFY_IMAGE(image, QRect(15, 15, 54, 54), AlertImage::alarm[1]);
    verifyTransparent(image, {{72, 40}, {96, 40}});
    // With one image the button is 62 wide, half of the 125 it has with two, so the empty second
    // slot takes no clicks.
    QCOMPARE(FOUND(f->button("indicator_button"))->geometry(), QRect(15, 15, 62, 67));
}

void TestAlarmWidgetPainting::collapsedKeepsTheMostUrgentState()
{
    f->set(0, 0, 4, "Shallow Water");
    f->set(7, 0, 2, "DPT Alert Test");
    f->received();
    // The rectified entry (state 4) keeps the timer running, although the image drawn is that of
    // the acknowledged one (state 2). That image must therefore stay in both phases of the blink.
    QVERIFY(FOUND(f->blinkTimer())->isActive());
    VERIFY_IMAGE(f->render(), QRect(15, 15, 54, 54), AlertImage::alarm[2]);
    f->tick();
    VERIFY_IMAGE(f->render(), QRect(15, 15, 54, 54), AlertImage::alarm[2]);
}

void TestAlarmWidgetPainting::collapsedIconsScaledOverABackdrop_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("side");
    QTest::newRow("half size") << 2 << 54;
    QTest::newRow("full size") << 3 << 109;
}

// Over the moving echogram each pixel of an icon is the icon smoothly scaled to its slot and laid over what lies
// below, as ever: checked on a backdrop of a different colour at every pixel, at the first painting of a size
// and at the next.
void TestAlarmWidgetPainting::collapsedIconsScaledOverABackdrop()
{
    QFETCH(int, fontSize);
    QFETCH(int, side);
    f->set(0, 0, 3, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    emit AlarmPanelWindow::runtimeA()->DigitalFontSizeChanged(fontSize);

    const QImage backdrop = randomBackdrop(f->panel->size());
    QImage expected = backdrop.copy();
    {
        // The inner block ends the painter before the expected picture is compared.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(15, 15, side, side), QImage("://Resources/ActiveResponsibilityTransfered.png"));
        painter.drawImage(QRect(15 + side, 15, side, side), QImage("://Resources/W_ActiveUnacknowledged.png"));
    }
    for (int painting = 0; painting < 2; ++painting) {
        QImage drawn = backdrop.copy();
        // DrawChildren without DrawWindowBackground keeps the panel from filling its background
        // first, so the backdrop shows wherever the icons are transparent. Each round starts from
        // a fresh copy, as a second painting over the first would blend the soft edges twice.
        f->panel->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY2(drawn == expected, qPrintable(QString("painting %1 differs").arg(painting + 1)));
    }
}

// The collapsed panel lies over the header and the echogram: a blink repaints the slots of the icons that blink,
// every one of them, and nothing else of the panel.
void TestAlarmWidgetPainting::collapsedBlinkRepaintsOnlyItsIcons_data()
{
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QRect>("icons");
    // Two slots of 54 side by side make one rect 108 wide, starting at 15.
    QTest::newRow("alarm and warning") << true << QRect(15, 15, 108, 54);
    QTest::newRow("warning alone, in the first slot") << false << QRect(15, 15, 54, 54);
}

void TestAlarmWidgetPainting::collapsedBlinkRepaintsOnlyItsIcons()
{
    QFETCH(bool, alarm);
    QFETCH(QRect, icons);
    if (alarm)
        f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    // What the change itself repaints, painted before.
    QCoreApplication::processEvents();
    // repaint() paints at once, where update() would only queue a paint that could then be counted
    // in the first blink.
    f->panel->window()->repaint();
    // What lies under the panel repaints on its own clock (the time, the echogram): on a busy machine such a
    // repaint falls inside a blink and would be counted as the blink's, so the rest of the window holds still.
    const SiblingsHeldStill held(f->panel);

    // Gathers the regions of all paint events the panel gets, so a blink painted in several parts
    // still adds up to one region. A local class cannot carry Q_OBJECT, and this one needs none,
    // having no signals or slots.
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            // Returning false passes the event on; true would swallow it and the panel would not
            // be painted.
            return false;
        }
    } spy;
    f->panel->installEventFilter(&spy);
    // Two rounds cover both directions, the icons going out and coming back.
    for (int blink = 0; blink < 2; ++blink) {
        spy.painted = QRegion();
        f->tick();
        QCoreApplication::processEvents();
        // The regions must be equal: a missed icon fails the test just as a repaint of the whole
        // panel does.
        QCOMPARE(spy.painted, QRegion(icons));
    }
    f->panel->removeEventFilter(&spy);
}

void TestAlarmWidgetPainting::collapsedIndicators_data()
{
    QTest::addColumn<bool>("alarmAndWarning");
    QTest::addColumn<int>("testAlarm");
    // A value of 0 is the muted case: the rows that expect the mute image have 0 here, and the row
    // that expects no panel has 1.
    QTest::addColumn<int>("sensorMute");
    QTest::addColumn<int>("simulateDepth");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QColor>("slot0");
    QTest::addColumn<QColor>("slot1");
    // Slots are filled by precedence: alarm, warning, test alarm, muted sensor, simulation.
    QTest::newRow("alarm and warning before test alarm and mute")
        << true << 1 << 0 << 1 << true << AlertImage::alarm[0] << AlertImage::warning[0];
    QTest::newRow("mute and simulation") << false << 0 << 0 << 1 << true << AlertImage::mute << AlertImage::simulator;
    // The test alarm and the simulation share one image. Simulation is on here as well, but the
    // image stands before the mute image, in the place of the test alarm.
    QTest::newRow("test alarm before mute") << false << 1 << 0 << 1 << true << AlertImage::simulator << AlertImage::mute;
    // A test alarm by itself does not bring up the panel. The two colours only fill the row, as
    // the test returns before it reads them.
    QTest::newRow("test alarm alone") << false << 1 << 1 << 0 << false << QColor() << QColor();
}

void TestAlarmWidgetPainting::collapsedIndicators()
{
    QFETCH(bool, alarmAndWarning);
    QFETCH(int, testAlarm);
    QFETCH(int, sensorMute);
    QFETCH(int, simulateDepth);
    QFETCH(bool, shown);
    QFETCH(QColor, slot0);
    QFETCH(QColor, slot1);
    if (alarmAndWarning) {
        f->set(0, 0, 0, "Shallow Water");
        f->set(1, 1, 0, "Deep Water");
    }
    AlarmPanelWindow::diagnostics()->setTestAlarm(testAlarm);
    AlarmPanelWindow::diagnostics()->setSource(0);
    AlarmPanelWindow::testScreen()->setSensorMute(sensorMute);
    AlarmPanelWindow::diagnostics()->setSimulateDepth(simulateDepth);
    f->received();

    QCOMPARE(f->panel->isVisible(), shown);
    if (!shown)
        return;
    const QImage image = f->render();
    VERIFY_IMAGE(image, QRect(15, 15, 54, 54), slot0);
    VERIFY_IMAGE(image, QRect(69, 15, 54, 54), slot1);
    // These points lie where further images would follow. In the first row five indicators are
    // due, yet only two are drawn.
    verifyTransparent(image, {{126, 40}, {150, 40}, {200, 40}});

    // Nothing to list: the images do not open the list.
    if (!alarmAndWarning) {
        QTest::mouseClick(FOUND(f->button("indicator_button")), Qt::LeftButton);
        // An opened list would have made the panel 360 by 192.
        QCOMPARE(f->panel->size(), QSize(251, 134));
        QVERIFY(FOUND(f->button("exit_button"))->isHidden());
    }
}

void TestAlarmWidgetPainting::expandedLayout()
{
    // Four entries for a list of three rows, so the last one has to stay hidden.
    f->set(0, 0, 2, "Shallow Water");
    f->set(1, 1, 2, "Deep Water");
    f->set(2, 0, 3, "Bottom Lost");
    f->set(3, 0, 2, "Sensor Comms");
    f->received();
    f->openList();
    const QImage image = f->render();
    QCOMPARE(image.size(), QSize(360, 192));

    const QColor images[3] = {AlertImage::alarm[2], AlertImage::warning[2], AlertImage::alarm[3]};
    const int imageY[3] = {9, 51, 92};
    const int labelY[3] = {13, 58, 104};
    for (int row = 0; row < 3; ++row) {
        VERIFY_IMAGE(image, QRect(18, imageY[row], 32, 32), images[row]);
        // The image covers x from 18 to 49, so 16 and 52 are just outside it and must show the
        // grey of the list.
        QCOMPARE(colourAt(image, 16, imageY[row] + 16), opaque(QColor(84, 84, 84)));
        QCOMPARE(colourAt(image, 52, imageY[row] + 16), opaque(QColor(84, 84, 84)));
        QCOMPARE(FOUND(f->label(row))->pos(), QPoint(70, labelY[row]));
        QVERIFY(FOUND(f->label(row))->isVisible());
        QCOMPARE(FOUND(f->ackButton(row))->geometry(), QRect(241, labelY[row], 111, 32));
        QVERIFY(FOUND(f->ackButton(row))->isVisible());
    }
    QCOMPARE(FOUND(f->label(0))->text(), QString("Shallow Water"));
    QCOMPARE(FOUND(f->label(2))->text(), QString("Bottom Lost"));
    QVERIFY(FOUND(f->label(3))->isHidden());
    QVERIFY(FOUND(f->ackButton(3))->isHidden());

    // The bottom row from 0.78 of the height down to a margin of 0.03 of it above the lower edge.
    QCOMPARE(FOUND(f->button("exit_button"))->geometry(), QRect(10, 149, 100, 38));
    QCOMPARE(FOUND(f->button("help_button"))->geometry(), QRect(288, 149, 54, 38));
    QCOMPARE(FOUND(f->button("up_button"))->geometry(), QRect(122, 149, 54, 38));
    QCOMPARE(FOUND(f->button("down_button"))->geometry(), QRect(187, 149, 54, 38));
    QCOMPARE(FOUND(f->button("exit_button"))->text(), QString("Exit"));
    QCOMPARE(FOUND(f->button("help_button"))->text(), QString("?"));
    QCOMPARE(FOUND(f->ackButton(0))->text(), QString("Acknowledge"));

    // A point in the gap between the down button, which ends at 240, and the help button, which
    // starts at 288.
    QCOMPARE(colourAt(image, 265, 170), opaque(QColor(84, 84, 84)));
    QCOMPARE(colourAt(image, 1, 1), opaque(QColor(40, 40, 40)));
    QCOMPARE(colourAt(image, 358, 190), opaque(QColor(40, 40, 40)));
    // The grey buttons: enabled "Exit", disabled arrows (nothing to scroll) and "Acknowledge".
    QCOMPARE(colourAt(image, 12, 185), opaque(QColor(190, 190, 190)));
    // The up arrow is sampled, which is disabled while the list stands at its first entry.
    QCOMPARE(colourAt(image, 124, 185), opaque(QColor(235, 235, 235)));
    QCOMPARE(colourAt(image, 243, 15), opaque(QColor(235, 235, 235)));

    // The text is compared as a whole, so even a changed space in the panel's style sheet fails
    // here.
    const QString grey = "QPushButton{color: black; background-color:rgb(190, 190, 190); border: none;}"
                         "QPushButton::!pressed{ border: none;}QPushButton::pressed{ background-color:rgb(135, 135, "
                         "135); border-top:1px solid black; border-left:1px solid black;}QPushButton::disabled{color: "
                         "rgb(180, 180, 180); background-color:rgb(235, 235, 235);}";
    for (const char* name : {"exit_button", "help_button", "up_button", "down_button", "ack_button_0"})
        QCOMPARE(FOUND(f->button(name))->styleSheet(), grey);
}

void TestAlarmWidgetPainting::expandedRow_data()
{
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QColor>("drawn");
    QTest::addColumn<bool>("ackEnabled");
    // The button is enabled for the states 0, 1 and 4, and disabled for 2 and 3, which are
    // acknowledged or transferred.
    QTest::newRow("alarm unacknowledged") << 0 << 0 << 0 << AlertImage::alarm[0] << true;
    QTest::newRow("alarm silenced") << 0 << 1 << 0 << AlertImage::alarm[1] << true;
    QTest::newRow("alarm acknowledged") << 0 << 2 << 0 << AlertImage::alarm[2] << false;
    QTest::newRow("alarm transferred") << 0 << 3 << 0 << AlertImage::alarm[3] << false;
    QTest::newRow("alarm rectified") << 0 << 4 << 0 << AlertImage::alarm[4] << true;
    QTest::newRow("warning acknowledged") << 1 << 2 << 0 << AlertImage::warning[2] << false;
    // Priority 2 has no images of its own here and is expected with those of the alarms.
    QTest::newRow("caution unacknowledged") << 2 << 0 << 0 << AlertImage::alarm[0] << true;
    // After one tick the row is in the dark phase, so the grey of the list is expected where the
    // image was. The button stays enabled, so a blinked-out entry can still be acknowledged.
    QTest::newRow("unacknowledged, blinked out") << 0 << 0 << 1 << QColor(84, 84, 84) << true;
    QTest::newRow("silenced, not blinking in the list") << 0 << 1 << 1 << AlertImage::alarm[1] << true;
    QTest::newRow("rectified, blinked out") << 1 << 4 << 1 << QColor(84, 84, 84) << true;
}

// The entry under test in the first row, an acknowledged alarm below it.
void TestAlarmWidgetPainting::expandedRow()
{
    QFETCH(int, priority);
    QFETCH(int, state);
    QFETCH(int, ticks);
    QFETCH(QColor, drawn);
    QFETCH(bool, ackEnabled);
    f->set(0, priority, state, "Under Test");
    // Rows close up over unused entries: entry 8 takes the second row, at y = 51, while its label
    // and button are still looked up by the index 8.
    f->set(8, 0, 2, "Beside");
    f->received();
    f->openList();
    for (int i = 0; i < ticks; ++i)
        f->tick();
    const QImage image = f->render();
    QCOMPARE(colourAt(image, 18 + 6, 9 + 16), opaque(drawn));
    QVERIFY(FOUND(f->label(0))->isVisible());
    QVERIFY(FOUND(f->ackButton(0))->isVisible());
    QCOMPARE(FOUND(f->ackButton(0))->isEnabled(), ackEnabled);
    VERIFY_IMAGE(image, QRect(18, 51, 32, 32), AlertImage::alarm[2]);
    QVERIFY(!FOUND(f->ackButton(8))->isEnabled());
}

void TestAlarmWidgetPainting::expandedOffset()
{
    f->set(0, 0, 2, "Shallow Water");
    f->set(2, 1, 3, "Bottom Lost");
    f->set(4, 0, 3, "Sensor Muted");
    f->set(6, 1, 2, "Power Fail");
    f->received();
    f->openList();
    // One click moves the list by one used entry, not by one index: entry 0 leaves, and 2, 4 and 6
    // fill the three rows.
    QTest::mouseClick(FOUND(f->button("down_button")), Qt::LeftButton);
    const QImage image = f->render();
    QVERIFY(FOUND(f->label(0))->isHidden());
    QVERIFY(FOUND(f->ackButton(0))->isHidden());
    const int entries[3] = {2, 4, 6};
    const QColor images[3] = {AlertImage::warning[3], AlertImage::alarm[3], AlertImage::warning[2]};
    const int imageY[3] = {9, 51, 92};
    const int labelY[3] = {13, 58, 104};
    for (int row = 0; row < 3; ++row) {
        VERIFY_IMAGE(image, QRect(18, imageY[row], 32, 32), images[row]);
        // The label is found by its entry, its position by the row: the label of entry 6 has moved
        // up to y = 104.
        QCOMPARE(FOUND(f->label(entries[row]))->pos(), QPoint(70, labelY[row]));
        QVERIFY(FOUND(f->label(entries[row]))->isVisible());
    }
}

// The test class with its Q_OBJECT is declared in this source file, so the generated moc code has
// to be included below; without it the program does not link.
QTEST_MAIN(TestAlarmWidgetPainting)
#include "tst_alarmwidgetpainting.moc"
