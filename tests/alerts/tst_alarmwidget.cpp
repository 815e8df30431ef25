#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QtTest>

#include "AlarmPanelFixture.h"
#include "NamedChild.h"
#include "PaintCounter.h"
#include "screens/RuntimeScreens.h"
#include "widgets/BrightnessSliderWrapper.h"

// The alert panel in the main window as the program builds and initialises it: its forms and sizes, blinking,
// dimming requests and what they leave of the operator's brightness, scrolling, acknowledgement, what it makes of
// received states, and standby.
class TestAlarmWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void placement();
    void oneAlarm();
    void standbyOffersNothing_data();
    void standbyOffersNothing();
    void alarmFromStandbyShownOnWakeUp();
    void alarmLiftLeavesTheOperatorsLevel();
    void alarmAndWarningInOneRecord();
    void scrolling();
    void acknowledge();
    void help();
    void receivedStates_data();
    void receivedStates();
    void markupIsListedLiterally();
    void paintingSettles();
    void roundedMask();

private:
    QSlider* runtimeSlider();
    void closeRuntimeLevelPopup();
    QColor slotColour(int slot);
    QList<int> listed();
    QScopedPointer<AlarmPanelWindow> f;
};

void TestAlarmWidget::initTestCase()
{
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    f.reset(new AlarmPanelWindow);
    f->show();
    f->window.initialize();
    closeRuntimeLevelPopup();
}

void TestAlarmWidget::cleanup()
{
    f->window.setStandbyMode(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f->reset();
    f->window.setCurrentBrightness(128, false);
    closeRuntimeLevelPopup();
}

// The brightness popup of the runtime pages, which follows the window's level.
QSlider* TestAlarmWidget::runtimeSlider()
{
    return namedChild<QSlider>(f->window.getRuntimeScreens(), "brightness_slider");
}

// The popup closed as its idle time closes it, without the dimming presets it would pick on the way.
void TestAlarmWidget::closeRuntimeLevelPopup()
{
    auto* wrapper = f->window.getRuntimeScreens()->findChild<BrightnessSliderWrapper*>();
    QVERIFY(wrapper);
    NAMED_CHILD(QTimer, wrapper, "noActivityTimer")->stop();
    QVERIFY(QMetaObject::invokeMethod(wrapper, "hideBrightnessSlider"));
}

// The colour in the middle of the left half of a collapsed image slot at half size.
QColor TestAlarmWidget::slotColour(int slot)
{
    const QImage image = f->render();
    return image.pixelColor(15 + int(109 * slot * 0.5) + 13, 15 + 27);
}

// The entries whose rows are listed, after a paint has arranged them. A missing row widget, or a listed row
// without its button, fails the test and ends the list there (LISTED stops the test function too).
QList<int> TestAlarmWidget::listed()
{
    f->render();
    QList<int> rows;
    for (int i = 0; i < 9; ++i) {
        const QLabel* label = f->label(i);
        if (!label)
            return rows;
        if (label->isHidden())
            continue;
        rows << i;
        const QPushButton* ack = f->ackButton(i);
        if (!ack)
            return rows;
        if (ack->isHidden()) {
            QTest::qFail("a listed row without its button", __FILE__, __LINE__);
            return rows;
        }
    }
    return rows;
}

// Inside a test function: the listed entries; when listing them failed the test, the function returns there.
#define LISTED()                                                                                                  \
    ({                                                                                                            \
        const QList<int> rows_ = listed();                                                                        \
        if (QTest::currentTestFailed())                                                                           \
            return;                                                                                               \
        rows_;                                                                                                    \
    })

void TestAlarmWidget::placement()
{
    AlarmWidget* panel = f->panel;
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->geometry(), QRect(240, 0, 360, 192));

    f->set(0, 0, 0, "Shallow Water");
    f->received();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), QRect(240, 0, 251, 134));
    QVERIFY(FOUND(f->button("exit_button"))->isHidden());
    QList<QWidget*> order = f->stacking();
    QCOMPARE(order.indexOf(panel) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));

    QTest::mouseClick(FOUND(f->button("indicator_button")), Qt::LeftButton);
    QCOMPARE(panel->geometry(), QRect(240, 0, 360, 192));
    QVERIFY(FOUND(f->button("exit_button"))->isVisible());
    QVERIFY(FOUND(f->button("indicator_button"))->isHidden());

    QTest::mouseClick(FOUND(f->button("exit_button")), Qt::LeftButton);
    QCOMPARE(panel->geometry(), QRect(240, 0, 251, 134));
    QVERIFY(FOUND(f->button("exit_button"))->isHidden());

    panel->raise();
    f->received();
    order = f->stacking();
    QCOMPARE(order.indexOf(panel) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));
}

void TestAlarmWidget::oneAlarm()
{
    f->window.setCurrentBrightness(12, false);
    QSignalSpy dimming(f->panel, &AlarmWidget::changeDisplayDimming);
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);

    f->set(0, 0, 0, "Shallow Water");
    f->received();
    QVERIFY(f->panel->isVisible());
    QCOMPARE(f->panel->size(), QSize(251, 134));
    QVERIFY(FOUND(f->blinkTimer())->isActive());
    QCOMPARE(FOUND(f->blinkTimer())->interval(), 500);
    QCOMPARE(dimming.count(), 1);
    QCOMPARE(dimming.at(0).at(0).toBool(), true);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 20);
    QCOMPARE(FOUND(f->widget("brightness_widget"))->styleSheet(), QString("background-color : rgba(0, 0, 0, 126);"));
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::alarm[0].name(QColor::HexArgb));
    f->tick();
    QCOMPARE(slotColour(0).alpha(), 0);
    f->tick();
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::alarm[0].name(QColor::HexArgb));

    f->entry(0)->setAlertState(2);
    f->received();
    QVERIFY(!FOUND(f->blinkTimer())->isActive());
    QCOMPARE(dimming.count(), 2);
    QCOMPARE(dimming.at(1).at(0).toBool(), false);
    QCOMPARE(applied.count(), 2);
    QCOMPARE(applied.at(1).at(0).toInt(), 12);
    QCOMPARE(FOUND(f->widget("brightness_widget"))->styleSheet(), QString("background-color : rgba(0, 0, 0, 159);"));
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::alarm[2].name(QColor::HexArgb));
    f->tick();
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::alarm[2].name(QColor::HexArgb));

    f->entry(0)->setAlertState(5);
    f->received();
    QVERIFY(f->panel->isHidden());
    QCOMPARE(f->stacking().first(), static_cast<QWidget*>(f->panel));
    QCOMPARE(f->panel->size(), QSize(251, 134));
    QVERIFY(FOUND(f->button("exit_button"))->isHidden());
    QVERIFY(!FOUND(f->blinkTimer())->isActive());
    QCOMPARE(dimming.count(), 2);
}

void TestAlarmWidget::standbyOffersNothing_data()
{
    QTest::addColumn<int>("form"); // 0: nothing lit, 1: lit and collapsed, 2: the list open
    QTest::newRow("hidden panel stays hidden") << 0;
    QTest::newRow("lit panel") << 1;
    QTest::newRow("open list") << 2;
}

// Nothing but the wake-up reaches the junction box in standby: under the cover the panel offers no button,
// whatever it showed when standby began, and alerts that come in meanwhile do not bring it up. Back in normal
// mode it shows again in the form it had, its buttons reachable.
void TestAlarmWidget::standbyOffersNothing()
{
    QFETCH(int, form);
    ESKX70Setup* kx70 = f->setup()->getKX70Setup();
    QObject central;
    connect(kx70, &ESKX70Setup::SystemInNormalOrStandbyModeChanged, &central,
            [this](int mode) { f->window.setStandbyMode(mode == 1); });
    if (form > 0) {
        f->set(1, 1, 0, "Deep Water");
        f->received();
        QVERIFY(f->panel->isVisible());
    }
    if (form == 2) {
        f->openList();
        f->render();
        QVERIFY(FOUND(f->ackButton(1))->isVisible());
    }
    // Where the panel's buttons were, in the window.
    QList<QPoint> touches;
    for (QPushButton* button : f->panel->findChildren<QPushButton*>())
        if (button->isVisible())
            touches << button->mapTo(&f->window, button->rect().center());
    QCOMPARE(touches.size(), form == 0 ? 0 : form == 1 ? 1 : 5);
    QSignalSpy acks(f->panel, &AlarmWidget::ackAlerts);

    kx70->setSystemInNormalOrStandbyMode(1);
    auto* cover = NAMED_CHILD(QPushButton, &f->window, "standby_button");
    QVERIFY(cover->isVisible());
    QVERIFY(f->panel->isHidden());
    f->set(0, 0, 0, "Shallow Water");
    f->received();
    QVERIFY(f->panel->isHidden());
    for (const QPoint& touch : touches)
        QCOMPARE(f->window.childAt(touch), static_cast<QWidget*>(cover));
    QVERIFY(FOUND(f->blinkTimer())->isActive());
    QCOMPARE(acks.count(), 0);

    kx70->setSystemInNormalOrStandbyMode(0);
    QVERIFY(f->panel->isVisible());
    QCOMPARE(FOUND(f->button("exit_button"))->isVisible(), form == 2);
    QCOMPARE(FOUND(f->button("indicator_button"))->isVisible(), form != 2);
    if (form == 2) {
        f->render();
        QPushButton* ack = FOUND(f->ackButton(1));
        QVERIFY(ack->isVisible());
        QCOMPARE(f->window.childAt(ack->mapTo(&f->window, ack->rect().center())), static_cast<QWidget*>(ack));
    }
}

// An alarm received in standby leaves the panel hidden; when the junction box is back in normal mode the window
// shows it, blinking above the screens and under the dimming overlay.
void TestAlarmWidget::alarmFromStandbyShownOnWakeUp()
{
    // The operation mode reaches the window as the central object passes it on.
    ESKX70Setup* kx70 = f->setup()->getKX70Setup();
    QObject central;
    connect(kx70, &ESKX70Setup::SystemInNormalOrStandbyModeChanged, &central,
            [this](int mode) { f->window.setStandbyMode(mode == 1); });
    kx70->setSystemInNormalOrStandbyMode(1);
    QVERIFY(f->window.findChild<QPushButton*>("standby_button"));
    f->set(0, 0, 0, "Shallow Water");
    f->received();
    QVERIFY(f->panel->isHidden());
    QVERIFY(FOUND(f->blinkTimer())->isActive());

    kx70->setSystemInNormalOrStandbyMode(0);
    QVERIFY(NAMED_CHILD(QPushButton, &f->window, "standby_button")->isHidden());
    QVERIFY(f->panel->isVisible());
    const QList<QWidget*> order = f->stacking();
    QCOMPARE(order.indexOf(f->panel) + 1, order.indexOf(FOUND(f->widget("brightness_widget"))));
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::alarm[0].name(QColor::HexArgb));
    QVERIFY(FOUND(f->blinkTimer())->isActive());
}

// The window lifts a low brightness to the alert minimum by itself; that is no level of the operator's: the
// brightness popup of the runtime pages stays closed at the operator's level, and when the alarm is
// acknowledged the operator's level comes back with its darker overlay.
void TestAlarmWidget::alarmLiftLeavesTheOperatorsLevel()
{
    QWidget* overlay = FOUND(f->widget("brightness_widget"));
    const auto overlayOnWhite = [overlay] {
        QImage image(overlay->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(400, 240);
    };
    QSlider* slider = FOUND(runtimeSlider());
    slider->setValue(10);
    QCOMPARE(f->window.getCurrentBrightness(), 10.0);
    closeRuntimeLevelPopup();
    QSignalSpy applied(&f->window, &BaseScreen::brightnessChanged);

    f->set(0, 0, 0, "Shallow Water");
    f->received();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(0).toInt(), 20);
    QCOMPARE(f->dimming.brightness(), 20);
    QCOMPARE(overlay->styleSheet(), QString("background-color : rgba(0, 0, 0, 126);"));
    QCOMPARE(f->window.getCurrentBrightness(), 10.0);
    QVERIFY(slider->isHidden());
    QCOMPARE(slider->value(), 10);

    f->entry(0)->setAlertState(2);
    f->received();
    QCOMPARE(applied.count(), 2);
    QCOMPARE(applied.at(1).at(0).toInt(), 10);
    QCOMPARE(f->dimming.brightness(), 10);
    QCOMPARE(overlay->styleSheet(), QString("background-color : rgba(0, 0, 0, 168);"));
    // 255 - 168 of white's 255 left, give or take the blending's rounding.
    const QColor dimmed = overlayOnWhite();
    QVERIFY2(qAbs(dimmed.red() - 87) <= 1 && dimmed.red() == dimmed.green() && dimmed.green() == dimmed.blue(),
             qPrintable(dimmed.name()));
    QCOMPARE(f->window.getCurrentBrightness(), 10.0);
    QVERIFY(slider->isHidden());
    QCOMPARE(slider->value(), 10);
    QCOMPARE(NAMED_CHILD(QLabel, f->window.getRuntimeScreens(), "brightness_value_label")->text(),
             QString("4%"));
}

void TestAlarmWidget::alarmAndWarningInOneRecord()
{
    f->window.setCurrentBrightness(12, false);
    QSignalSpy dimming(f->panel, &AlarmWidget::changeDisplayDimming);
    QVERIFY(f->receive({{"AlarmShallow", 0, 0, "Shallow Water"}, {"AlertDeep", 1, 0, "Deep Water"}}));
    QCOMPARE(dimming.count(), 2);
    QCOMPARE(dimming.at(0).at(0).toBool(), true);
    QCOMPARE(dimming.at(1).at(0).toBool(), true);
    QCOMPARE(FOUND(f->widget("brightness_widget"))->styleSheet(), QString("background-color : rgba(0, 0, 0, 126);"));

    dimming.clear();
    QVERIFY(f->receive({{"AlarmShallow", 0, 2, "Shallow Water"}, {"AlertDeep", 1, 2, "Deep Water"}}));
    QCOMPARE(dimming.count(), 2);
    QCOMPARE(dimming.at(0).at(0).toBool(), true);
    QCOMPARE(dimming.at(1).at(0).toBool(), false);
    QCOMPARE(FOUND(f->widget("brightness_widget"))->styleSheet(), QString("background-color : rgba(0, 0, 0, 159);"));
}

void TestAlarmWidget::scrolling()
{
    for (int i = 0; i < 5; ++i)
        f->set(i, 0, 2, "Alert " + QString::number(i));
    f->received();
    f->openList();
    QCOMPARE(LISTED(), QList<int>({0, 1, 2}));
    QPushButton* up = FOUND(f->button("up_button"));
    QPushButton* down = FOUND(f->button("down_button"));
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());

    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(LISTED(), QList<int>({1, 2, 3}));
    QVERIFY(up->isEnabled());
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(LISTED(), QList<int>({2, 3, 4}));
    QVERIFY(!down->isEnabled());
    QVERIFY(QMetaObject::invokeMethod(f->panel, "downButtonClicked"));
    QCOMPARE(LISTED(), QList<int>({2, 3, 4}));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(LISTED(), QList<int>({1, 2, 3}));

    QTest::mouseClick(FOUND(f->button("exit_button")), Qt::LeftButton);
    f->openList();
    QCOMPARE(LISTED(), QList<int>({0, 1, 2}));
    QVERIFY(!up->isEnabled());

    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        f->entry(i)->setAlertState(5);
    f->received();
    QCOMPARE(LISTED(), QList<int>({3, 4}));
    QVERIFY(!up->isEnabled());
    QVERIFY(!down->isEnabled());
    f->entry(0)->setAlertState(2);
    f->entry(1)->setAlertState(2);
    f->received();
    QCOMPARE(LISTED(), QList<int>({0, 1, 3}));
}

void TestAlarmWidget::acknowledge()
{
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    f->openList();
    QCOMPARE(LISTED(), QList<int>({0, 1}));

    QStringList events;
    connect(f->alerts, &ES_Alerts::AckFromDisplayChanged, this,
            [&events](const QString& text) { events << "AckFromDisplayChanged " + text; });
    connect(f->panel, &AlarmWidget::ackAlerts, this, [&events] { events << "ackAlerts"; });
    QTest::mouseClick(FOUND(f->ackButton(0)), Qt::LeftButton);
    QCOMPARE(f->alerts->getAckFromDisplay(), QString("Shallow Water"));
    QCOMPARE(events, QStringList({"AckFromDisplayChanged Shallow Water", "ackAlerts"}));
    QTest::mouseClick(FOUND(f->ackButton(0)), Qt::LeftButton);
    QCOMPARE(events, QStringList({"AckFromDisplayChanged Shallow Water", "ackAlerts",
                                  "AckFromDisplayChanged Shallow Water", "ackAlerts"}));
    f->alerts->disconnect(this);
    f->panel->disconnect(this);
}

void TestAlarmWidget::help()
{
    f->set(0, 0, 2, "Shallow Water");
    f->received();
    f->openList();
    QSignalSpy help(f->panel, &AlarmWidget::navigateToDiagnosticSetup);
    QTest::mouseClick(FOUND(f->button("help_button")), Qt::LeftButton);
    QCOMPARE(help.count(), 1);
    QCOMPARE(FOUND(f->widget<QStackedWidget>("stacked_basescreen"))->currentIndex(), 0);
    QCOMPARE(FOUND(f->widget<QStackedWidget>("stacked_es_setup"))->currentWidget()->objectName(),
             QString("page_es_diagnostics_setup"));
    QCOMPARE(FOUND(f->widget<QLabel>("title_label_right"))->text(), QString("ES Diagnostics Setup"));
    FOUND(f->widget<QStackedWidget>("stacked_basescreen"))->setCurrentIndex(1);
}

void TestAlarmWidget::receivedStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withValid");
    for (int state : {-1, 6, 99}) {
        const QString name = "state " + QString::number(state);
        QTest::newRow(qPrintable(name + " alone")) << state << false;
        QTest::newRow(qPrintable(name + " beside an alarm")) << state << true;
    }
}

// A state the panel has no image for counts as Normal wherever the panel looks at entries.
void TestAlarmWidget::receivedStates()
{
    QFETCH(int, state);
    QFETCH(bool, withValid);
    f->window.setCurrentBrightness(12, false);
    QSignalSpy dimming(f->panel, &AlarmWidget::changeDisplayDimming);
    QList<AlertEntry> record = {{"AlertDeep", 1, state, "Deep Water"}, {"AlarmShallow", 0, state, "Shallow Water"},
                                {"AlertTest", 2, state, "Test"}};
    if (withValid)
        record << AlertEntry{"AlertBottomLost", 1, 3, "Bottom Lost"};
    QVERIFY(f->receive(record));

    QCOMPARE(f->panel->activeAlertCount(), withValid ? 1 : 0);
    QCOMPARE(f->panel->hasActiveAlerts(), withValid);
    QVERIFY(!f->panel->hasUnacknowledgedAlerts());
    QCOMPARE(dimming.count(), 0);
    QVERIFY(!FOUND(f->blinkTimer())->isActive());
    if (!withValid) {
        QVERIFY(f->panel->isHidden());
        return;
    }
    QVERIFY(f->panel->isVisible());
    QCOMPARE(slotColour(0).name(QColor::HexArgb), AlertImage::warning[3].name(QColor::HexArgb));
    QCOMPARE(f->panel->indicatorIconCount(), 1);
    QCOMPARE(FOUND(f->button("indicator_button"))->size(), QSize(62, 67));
    f->openList();
    QCOMPARE(LISTED(), QList<int>({2}));
    const QImage image = f->render();
    QCOMPARE(image.pixelColor(18 + 6, 9 + 16).name(), AlertImage::warning[3].name());
    QCOMPARE(image.pixelColor(18 + 6, 51 + 16).name(), QColor(84, 84, 84).name());
}

void TestAlarmWidget::markupIsListedLiterally()
{
    QVERIFY(f->receive({{"AlertDeep", 1, 2, "<b>Deep</b>"}}));
    f->openList();
    QCOMPARE(LISTED(), QList<int>({1}));
    QLabel* label = FOUND(f->label(1));
    QCOMPARE(label->text(), QString("<b>Deep</b>"));
    // Shown as markup the row would read "Deep" in bold: about a third of the literal text's width.
    QVERIFY2(label->width() > 2 * label->fontMetrics().horizontalAdvance("Deep"),
             qPrintable(QString::number(label->width())));
}

// Painting arranges the rows; the arrangement must not ask for paint after paint.
void TestAlarmWidget::paintingSettles()
{
    for (int i = 0; i < 4; ++i)
        f->set(i, i == 1 ? 1 : 0, 2, "Alert " + QString::number(i));
    f->received();
    f->openList();
    QCOMPARE(LISTED(), QList<int>({0, 1, 2}));
    QVERIFY(!FOUND(f->blinkTimer())->isActive());
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    // What lies under the panel repaints on its own clock (the time, the read-outs); on a busy machine such a
    // repaint would be counted as the panel's, so the rest of the window holds still while the panel settles.
    auto held = std::make_unique<SiblingsHeldStill>(f->panel);
    PaintCounter counter(f->panel);
    f->entry(0)->setAlertState(5);
    f->panel->setAlarm();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    f->panel->removeEventFilter(&counter);
    QVERIFY(!FOUND(f->blinkTimer())->isActive());
    held.reset();
    QVERIFY2(counter.paints >= 1 && counter.paints <= 2, qPrintable(QString::number(counter.paints)));
    QVERIFY(FOUND(f->label(0))->isHidden());
    QCOMPARE(FOUND(f->label(3))->pos(), QPoint(70, 104));
    QVERIFY(FOUND(f->label(3))->isVisible());
}

void TestAlarmWidget::roundedMask()
{
    f->set(0, 0, 2, "Shallow Water");
    f->received();
    f->panel->applyRoundedMask();
    const QRegion mask = f->panel->mask();
    QCOMPARE(mask.boundingRect(), QRect(0, 0, 251, 134));
    for (const QPoint corner : {QPoint(0, 0), QPoint(250, 0), QPoint(0, 133), QPoint(250, 133)})
        QVERIFY2(!mask.contains(corner), qPrintable(QString("%1,%2").arg(corner.x()).arg(corner.y())));
    for (const QPoint inside : {QPoint(125, 67), QPoint(125, 0), QPoint(0, 67), QPoint(25, 13)})
        QVERIFY2(mask.contains(inside), qPrintable(QString("%1,%2").arg(inside.x()).arg(inside.y())));
    f->panel->clearMask();
}

QTEST_MAIN(TestAlarmWidget)
#include "tst_alarmwidget.moc"
