/*
 * Checks the main window's dialog and brightness overlay, which share one layout as parent, and
 * the brightness level it stores and announces. Each function builds its own window, so none
 * depends on another's order.
 */
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/CustomLayout.h"

class TestBaseScreen : public QObject
{
    Q_OBJECT
private slots:
    void sharedWidgets();
    void brightnessOverlayRaised();
    void brightnessStoredAndAnnounced();
};

void TestBaseScreen::sharedWidgets()
{
    BaseScreen window;
    auto* layout = NAMED_CHILD(CustomLayout, &window, "custom_layout");
    QCOMPARE(layout->baseSize(), QSize(800, 480));
    CustomDialog* dialog = window.getCustomDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QString("custom_dialog"));
    QCOMPARE(dialog->parentWidget(), layout);
    QCOMPARE(dialog->geometry(), QRect(0, 0, 800, 480));
    QVERIFY(dialog->isHidden());
    auto* overlay = NAMED_CHILD(QWidget, &window, "brightness_widget");
    QCOMPARE(overlay->parentWidget(), layout);
}

void TestBaseScreen::brightnessOverlayRaised()
{
    BaseScreen window;
    // A child counts as visible only while its window is shown, so the check on the overlay below
    // needs this.
    window.show();
    auto* overlay = NAMED_CHILD(QWidget, &window, "brightness_widget");
    overlay->hide();
    // Puts the dialog above the hidden overlay, so the call below must both show and raise it; Qt
    // keeps the topmost sibling last among the children.
    window.getCustomDialog()->raise();
    window.raiseBrightnessWidget();
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->parentWidget()->children().last(), overlay);
}

void TestBaseScreen::brightnessStoredAndAnnounced()
{
    BaseScreen window;
    QSignalSpy spy(&window, &BaseScreen::brightnessChanged);
    window.setCurrentBrightness(128, false);
    // Either flag value announces the level: 128, then 40, and the last one stays stored.
    window.setCurrentBrightness(40, true);
    QCOMPARE(window.getCurrentBrightness(), 40.0);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 128);
    QCOMPARE(spy.at(1).at(0).toInt(), 40);
}

QTEST_MAIN(TestBaseScreen)
#include "tst_basescreen.moc"
