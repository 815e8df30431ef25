/*
 * Drives a message dialog inside a plain host window and checks what it shows, what it reports and
 * how it reacts to presses beside its frame. Each test gets a new host and dialog and reaches the
 * labels, buttons and timers by object name, so those names are part of what is tested. The tests
 * do not wait for the timers: they stop one and emit its timeout themselves, which takes the lock
 * of the buttons and the flashing of the frame step by step. A filter on the frame records the
 * colour changes in between.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "NamedChild.h"
#include "WidgetChecks.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"

namespace {
const char* const wrongIcon = "CustomDialog::showDialog: Wrong icon identifier!";

// Every change of "frameColored" on the frame, in order.
class FrameColourLog : public QObject
{
public:
    explicit FrameColourLog(QWidget* frame)
        : frame(frame)
    {
        frame->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event arrives within setProperty(), but for any dynamic property of the frame. Hence
        // the comparison with the last value: a change of some other property adds no second
        // entry.
        if (event->type() == QEvent::DynamicPropertyChange) {
            const bool value = frame->property("frameColored").toBool();
            if (values.isEmpty() || values.last() != value)
                values << value;
        }
        return false;
    }
    QWidget* frame;
    QList<bool> values;
};

QList<QTimer*> pendingFlashSteps(CustomDialog* dialog)
{
    QList<QTimer*> pending;
    for (QTimer* timer : dialog->findChildren<QTimer*>("frame_flash_timer"))
        if (timer->isActive())
            pending << timer;
    return pending;
}

// Runs the one pending flash step as its timer would.
void runFlashStep(QTimer* step)
{
    // Stopped first, as a single-shot timer is when it fires; otherwise the real timeout could run
    // the same step again.
    step->stop();
    QMetaObject::invokeMethod(step, "timeout");
    // No event loop runs here, so a deleteLater() would stay pending and the old timer would still
    // be found as a child. The pointer may be dead after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

class TestCustomDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a function with
    // data around each row, so no dialog state passes from one row to the next. Deleting the host
    // deletes the dialog, its child.
    void init();
    void cleanup();
    void form();
    void buttonsByIcon_data();
    void buttonsByIcon();
    void wrongIconLeavesShownDialogAsItWas();
    void buttonsHideThenReport_data();
    void buttonsHideThenReport();
    void customButtons();
    void unknownIconWithCustomButtonsKeepsImage();
    void buttonLockEndsWithTimer();
    void hidingWhileLockedEnablesButtons();
    void negativeLockTimeLocksNothing();
    void brightnessOverlayAboveDialog();
    void pressOutsideFrameFlashesThreeTimes();
    void framePixelFollowsState();
    void pressOnFrameOrLabelSwallowed();
    void longMessageFitsTheLabel_data();
    void longMessageFitsTheLabel();

private:
    QWidget* host = nullptr;
    CustomDialog* dialog = nullptr;
};

void TestCustomDialog::init()
{
    // The dialog covers the window it lies in, hidden until shown.
    host = new QWidget;
    host->resize(800, 480);
    dialog = new CustomDialog(host);
    dialog->setGeometry(0, 0, 800, 480);
    dialog->hide();
    // The dialog was hidden explicitly, so it stays hidden now. The host itself has to be visible,
    // because isVisible() on the dialog is false under a hidden parent whatever showDialog() did.
    host->show();
}

void TestCustomDialog::cleanup()
{
    delete host;
}

void TestCustomDialog::form()
{
    auto* frame = NAMED_CHILD(QWidget, dialog, "dialog_widget");
    auto* label = NAMED_CHILD(QLabel, dialog, "label");
    auto* ok = NAMED_CHILD(QPushButton, dialog, "ok_btn");
    auto* cancel = NAMED_CHILD(QPushButton, dialog, "cancel_btn");
    auto* icon = NAMED_CHILD(QLabel, dialog, "icon_label");

    QCOMPARE(frame->parentWidget(), dialog);
    QCOMPARE(frame->geometry(), QRect(90, 130, 531, 211));
    QCOMPARE(frame->property("frameColored"), QVariant(false));
    QCOMPARE(label->parentWidget(), frame);
    QCOMPARE(label->geometry(), QRect(20, 30, 491, 101));
    QCOMPARE(label->text(), QString("Question / info"));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->font().pointSize(), 16);
    QCOMPARE(ok->parentWidget(), frame);
    QCOMPARE(ok->geometry(), QRect(220, 150, 141, 51));
    QCOMPARE(ok->text(), QString("Ok"));
    QVERIFY(!ok->isFlat());
    QCOMPARE(ok->font().pointSize(), 14);
    QCOMPARE(cancel->geometry(), QRect(370, 150, 141, 51));
    QCOMPARE(cancel->text(), QString("Cancel"));
    // The icon is a child of the dialog and not of the frame, which would clip it: it covers x 70
    // to 120, and the frame begins at 90.
    QCOMPARE(icon->parentWidget(), dialog);
    QCOMPARE(icon->geometry(), QRect(70, 110, 51, 51));
    QVERIFY(icon->hasScaledContents());
    // Images of different formats compare unequal even with the same pixels, hence the conversion
    // to the format the pixmap gives.
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), QImage(":/Resources/warning.png").convertToFormat(icon->pixmap(Qt::ReturnByValue).toImage().format()));
}

// For q both buttons show; for x, e and i the one button left is cancel_btn under the text Ok. The
// unknown identifiers, among them a capital Q, expect the form's own image and texts, as
// showDialog() then changes none of them.
void TestCustomDialog::buttonsByIcon_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("okVisible");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("q") << "q" << true << ":/Resources/question.png" << true << "Yes" << "No";
    QTest::newRow("x") << "x" << true << ":/Resources/warning.png" << false << "" << "Ok";
    QTest::newRow("e") << "e" << true << ":/Resources/exclamation.png" << false << "" << "Ok";
    QTest::newRow("i") << "i" << true << ":/Resources/information.png" << false << "" << "Ok";
    QTest::newRow("Q") << "Q" << false << ":/Resources/warning.png" << true << "Ok" << "Cancel";
    QTest::newRow("z") << "z" << false << ":/Resources/warning.png" << true << "Ok" << "Cancel";
    QTest::newRow("empty") << "" << false << ":/Resources/warning.png" << true << "Ok" << "Cancel";
}

void TestCustomDialog::buttonsByIcon()
{
    QFETCH(QString, icon);
    QFETCH(bool, known);
    QFETCH(QString, image);
    QFETCH(bool, okVisible);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);

    if (!known)
        QTest::ignoreMessage(QtDebugMsg, wrongIcon);
    dialog->showDialog("Do you want to turn off the auto functions?", icon);

    auto* ok = NAMED_CHILD(QPushButton, dialog, "ok_btn");
    auto* cancel = NAMED_CHILD(QPushButton, dialog, "cancel_btn");
    auto* label = NAMED_CHILD(QLabel, dialog, "label");
    QCOMPARE(dialog->isVisible(), known);
    QCOMPARE(label->text(), known ? QString("Do you want to turn off the auto functions?")
                                  : QString("Question / info"));
    // isVisibleTo() tells whether the button would show if the dialog did; isVisible() would be
    // false for an unknown icon, where the dialog stays hidden.
    QCOMPARE(ok->isVisibleTo(dialog), okVisible);
    if (okVisible)
        QCOMPARE(ok->text(), okText);
    QVERIFY(cancel->isVisibleTo(dialog));
    QCOMPARE(cancel->text(), cancelText);
    const QImage shown = NAMED_CHILD(QLabel, dialog, "icon_label")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown, QImage(image).convertToFormat(shown.format()));
}

void TestCustomDialog::wrongIconLeavesShownDialogAsItWas()
{
    dialog->showDialog("Wrong password!", "x");
    QTest::ignoreMessage(QtDebugMsg, wrongIcon);
    dialog->showDialog("Something else", "Q");
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(), QString("Wrong password!"));
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("Ok"));
    QVERIFY(!NAMED_CHILD(QPushButton, dialog, "ok_btn")->isVisibleTo(dialog));
}

void TestCustomDialog::buttonsHideThenReport_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("ok");
    QTest::newRow("yes") << "ok_btn" << "q" << true;
    QTest::newRow("no") << "cancel_btn" << "q" << false;
    // The Ok of a message is cancel_btn, so cancelButtonClicked reports it; a caller waiting for
    // okButtonClicked would miss it.
    QTest::newRow("ok of a message") << "cancel_btn" << "i" << false;
}

void TestCustomDialog::buttonsHideThenReport()
{
    QFETCH(QString, button);
    QFETCH(QString, icon);
    QFETCH(bool, ok);

    // Filled while the signal is being emitted, so it holds the visibility that a connected slot
    // finds. The comparison with a single false shows both that one signal came and that the
    // dialog was hidden before it.
    QList<bool> visibleAtSignal;
    auto record = [&] { visibleAtSignal << dialog->isVisible(); };
    connect(dialog, &CustomDialog::okButtonClicked, this, record);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, record);
    QSignalSpy okSpy(dialog, &CustomDialog::okButtonClicked);
    QSignalSpy cancelSpy(dialog, &CustomDialog::cancelButtonClicked);

    dialog->showDialog("Question", icon);
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog, button), Qt::LeftButton);

    QCOMPARE(okSpy.count(), ok ? 1 : 0);
    QCOMPARE(cancelSpy.count(), ok ? 0 : 1);
    QCOMPARE(visibleAtSignal, QList<bool>{false});
    QVERIFY(!dialog->isVisible());
}

void TestCustomDialog::customButtons()
{
    dialog->showDialog("Question", "q");
    dialog->showDialogWithButtons("Noise self-test is running, please wait...", "i", "", "Cancel Test", 0);
    auto* ok = NAMED_CHILD(QPushButton, dialog, "ok_btn");
    auto* cancel = NAMED_CHILD(QPushButton, dialog, "cancel_btn");
    QVERIFY(dialog->isVisible());
    QVERIFY(!ok->isVisible());
    QVERIFY(cancel->isVisible());
    QCOMPARE(cancel->text(), QString("Cancel Test"));
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(), QString("Noise self-test is running, please wait..."));
}

// Unlike showDialog(), showDialogWithButtons() opens on an unknown icon: it logs the message, sets
// the texts and leaves the image of the previous message. The hide() in between makes the visible
// dialog proof of the second call.
void TestCustomDialog::unknownIconWithCustomButtonsKeepsImage()
{
    dialog->showDialog("Question", "q");
    dialog->hide();
    QTest::ignoreMessage(QtDebugMsg, wrongIcon);
    dialog->showDialogWithButtons("Go on?", "z", "Go", "Stop", 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "ok_btn")->text(), QString("Go"));
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("Stop"));
    const QImage shown = NAMED_CHILD(QLabel, dialog, "icon_label")->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown, QImage(":/Resources/question.png").convertToFormat(shown.format()));
}

void TestCustomDialog::buttonLockEndsWithTimer()
{
    dialog->showDialog("Question", "q", 200);
    auto* ok = NAMED_CHILD(QPushButton, dialog, "ok_btn");
    auto* cancel = NAMED_CHILD(QPushButton, dialog, "cancel_btn");
    auto* lock = NAMED_CHILD(QTimer, dialog, "button_disable_timer");
    QVERIFY(!ok->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QVERIFY(lock->isActive());
    QVERIFY(lock->isSingleShot());
    QCOMPARE(lock->interval(), 200);

    // A click on a locked button does nothing.
    QSignalSpy okSpy(dialog, &CustomDialog::okButtonClicked);
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(okSpy.count(), 0);

    lock->stop();
    QMetaObject::invokeMethod(lock, "timeout");
    QVERIFY(ok->isEnabled());
    QVERIFY(cancel->isEnabled());
    QVERIFY(dialog->isVisible());
}

// With 3000 ms the timer is far from running out, so the enabled buttons are due to hide(). The
// timer has to stop as well, or it would go off while the dialog is hidden or shows another
// message.
void TestCustomDialog::hidingWhileLockedEnablesButtons()
{
    dialog->showDialog("Question", "q", 3000);
    dialog->hide();
    QVERIFY(NAMED_CHILD(QPushButton, dialog, "ok_btn")->isEnabled());
    QVERIFY(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->isEnabled());
    QVERIFY(!NAMED_CHILD(QTimer, dialog, "button_disable_timer")->isActive());
}

void TestCustomDialog::negativeLockTimeLocksNothing()
{
    dialog->showDialog("Question", "q", -500);
    QVERIFY(NAMED_CHILD(QPushButton, dialog, "ok_btn")->isEnabled());
    QVERIFY(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->isEnabled());
    QVERIFY(!NAMED_CHILD(QTimer, dialog, "button_disable_timer")->isActive());
}

void TestCustomDialog::brightnessOverlayAboveDialog()
{
    BaseScreen mainWindow;
    CustomDialog* shared = mainWindow.getCustomDialog();
    QCOMPARE(shared->objectName(), QString("custom_dialog"));
    QVERIFY(!shared->isVisibleTo(&mainWindow));
    auto* overlay = NAMED_CHILD(QWidget, &mainWindow, "brightness_widget");
    mainWindow.show();

    QWidget* layer = shared->parentWidget();
    for (const char* icon : {"q", "x", "e", "i"}) {
        // Both are put in the wrong state before each message, overlay hidden and dialog on top,
        // so that showDialog() itself has to bring the overlay back above.
        overlay->hide();
        shared->raise();
        shared->showDialog("Message", icon);
        QVERIFY(shared->isVisible());
        QVERIFY(overlay->isVisible());
        // Among siblings the later one in children() is drawn on top, and raise() moves a widget
        // to the end. A widget that is no child of layer has index -1, so the check also fails if
        // the overlay lies elsewhere.
        QVERIFY(layer->children().indexOf(overlay) > layer->children().indexOf(shared));
    }
    overlay->hide();
    shared->raise();
    shared->showDialogWithButtons("Message", "i", "", "Cancel Test", 0);
    QVERIFY(overlay->isVisible());
    QVERIFY(layer->children().indexOf(overlay) > layer->children().indexOf(shared));
}

// The frame covers x 90 to 620 and y 130 to 340, so (10, 10) and (790, 470) both lie beside it.
// The press itself turns the frame green; five steps of 100 ms then give grey, green, grey, green,
// grey, which makes the six values in the log.
void TestCustomDialog::pressOutsideFrameFlashesThreeTimes()
{
    dialog->showDialog("Question", "q");
    QWidget* frame = NAMED_CHILD(QWidget, dialog, "dialog_widget");
    FrameColourLog log(frame);

    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    int steps = 0;
    for (QList<QTimer*> pending = pendingFlashSteps(dialog); !pending.isEmpty();
         pending = pendingFlashSteps(dialog)) {
        QCOMPARE(pending.size(), 1);
        QVERIFY(pending.first()->isSingleShot());
        QCOMPARE(pending.first()->interval(), 100);
        runFlashStep(pending.first());
        QVERIFY(++steps < 20);
    }
    QCOMPARE(log.values, (QList<bool>{true, false, true, false, true, false}));
    // Green at 0, 200 and 400 ms; the step at 500 ms finds three flashes done, leaves the frame grey and ends.
    QCOMPARE(steps, 5);
    QVERIFY(dialog->findChildren<QTimer*>("frame_flash_timer").isEmpty());
    QCOMPARE(frame->property("frameColored"), QVariant(false));

    // The counter starts again: a later press gives the same three flashes.
    log.values.clear();
    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(790, 470));
    for (QList<QTimer*> pending = pendingFlashSteps(dialog); !pending.isEmpty();
         pending = pendingFlashSteps(dialog))
        runFlashStep(pending.first());
    QCOMPARE(log.values, (QList<bool>{true, false, true, false, true, false}));
}

void TestCustomDialog::framePixelFollowsState()
{
    dialog->showDialog("Question", "q");
    QWidget* frame = NAMED_CHILD(QWidget, dialog, "dialog_widget");
    // The point is (92, 230): 2 px inside the left edge of the frame, and below the icon, which
    // ends at y 160.
    const QPoint border(frame->x() + 2, frame->y() + 100);

    QCOMPARE(renderImage(dialog).pixelColor(border), QColor(170, 170, 170));
    QTest::mousePress(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(frame->property("frameColored"), QVariant(true));
    QCOMPARE(renderImage(dialog).pixelColor(border), QColor(82, 255, 96));
    runFlashStep(pendingFlashSteps(dialog).first());
    QCOMPARE(frame->property("frameColored"), QVariant(false));
    QCOMPARE(renderImage(dialog).pixelColor(border), QColor(170, 170, 170));
}

// A press that a child widget ignores goes on to its parent, so unless swallowed these two would
// reach the dialog and start the flashing. (10, 140) is bare frame: left of the label, which
// begins at x 20, and above the buttons, which begin at y 150.
void TestCustomDialog::pressOnFrameOrLabelSwallowed()
{
    dialog->showDialog("Question", "q");
    QWidget* frame = NAMED_CHILD(QWidget, dialog, "dialog_widget");
    FrameColourLog log(frame);
    QSignalSpy okSpy(dialog, &CustomDialog::okButtonClicked);
    QSignalSpy cancelSpy(dialog, &CustomDialog::cancelButtonClicked);

    QTest::mousePress(NAMED_CHILD(QLabel, dialog, "label"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(10, 140));
    QVERIFY(log.values.isEmpty());
    QVERIFY(pendingFlashSteps(dialog).isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(okSpy.count() + cancelSpy.count(), 0);
}

QTEST_MAIN(TestCustomDialog)
#include "tst_customdialog.moc"

void TestCustomDialog::longMessageFitsTheLabel_data()
{
    QTest::addColumn<int>("scaledPixelSize");
    QTest::newRow("form's font") << 0;
    QTest::newRow("font of a scaled screen") << 30;
}

// A message longer than the label holds at its full size is shown whole in a smaller font; the next message
// that fits is shown at the full size again.
void TestCustomDialog::longMessageFitsTheLabel()
{
    QFETCH(int, scaledPixelSize);
    auto* label = NAMED_CHILD(QLabel, dialog, "label");
    if (scaledPixelSize > 0) {
        QFont scaled = label->font();
        scaled.setPixelSize(scaledPixelSize);
        label->setFont(scaled);
    }
    const QFont full = label->font();
    const QString warning = "Two transducers of the same frequency are positioned close to each other, might "
                            "interfere.\n If this is the case, activate the function 'Pinging Multiplexed' in ES "
                            "setup -> Main Setup. ";
    // Measures the text the label holds at the time of the call, so it has to be used after
    // showDialog(). The height of 100000 keeps the rectangle from limiting the lines; the result
    // is then compared with the label's real height.
    const auto needed = [label](const QFont& font) {
        return QFontMetrics(font).boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, label->text());
    };

    dialog->showDialog(warning, "i");
    QCOMPARE(label->text(), warning);
    // Makes sure the message really is too tall at full size; otherwise the checks below would
    // prove nothing.
    QVERIFY(needed(full).height() > label->contentsRect().height());
    QVERIFY(label->font() != full);
    QCOMPARE(label->font().family(), full.family());
    QVERIFY(needed(label->font()).height() <= label->contentsRect().height());
    QVERIFY(needed(label->font()).width() <= label->contentsRect().width());
    // The largest font that fits: one step larger does not.
    QFont larger = label->font();
    // A QFont holds its size in points or in pixels, and the getter of the other unit gives -1, so
    // the step has to be taken in the unit in use.
    if (scaledPixelSize > 0)
        larger.setPixelSize(larger.pixelSize() + 1);
    else
        larger.setPointSize(larger.pointSize() + 1);
    QVERIFY(needed(larger).height() > label->contentsRect().height());

    dialog->showDialog("Wrong password!", "x");
    // The reduced size must not become the new full size, or the text would shrink from message to
    // message. In the second row this is the font set after the dialog was built.
    QCOMPARE(label->font(), full);
}
