/*
 * Drives an option selector through the main window's own dialog and counts the picks it reports.
 * One window is built before the first test and shared by the rest, so a test hands its own
 * selector the same dialog. A pick runs openDialog, then choose, which selects a list row and
 * clicks the OK button, while a signal spy on the selector records the outcome.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "NamedChild.h"
#include "setup/OptionSelector.h"
#include "widgets/SetupLongPressScreen.h"

// The option selector over the main window's shared list dialog: it hears the dialog only between its own
// opening and the dialog's closing.
class TestOptionSelector : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingWithoutADialog();
    void pick_data();
    void pick();
    void laterUsesOfTheDialogDoNotReachIt_data();
    void laterUsesOfTheDialogDoNotReachIt();

private:
    SetupLongPressScreen* dialog() { return f->window.getSetupLongPressScreen(); }
    QListWidget* list() { return namedChild<QListWidget>(dialog(), "listWidget"); }
    void choose(int row);

    // Null before initTestCase and again after cleanupTestCase, so dialog() and list() work only
    // between the two.
    QScopedPointer<MainWindow> f;
};

void TestOptionSelector::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
}

void TestOptionSelector::cleanupTestCase()
{
    f.reset();
}

void TestOptionSelector::choose(int row)
{
    FOUND(list())->setCurrentRow(row);
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog(), "ok_btn"), Qt::LeftButton);
}

// openDialog without a preceding setDialog must leave the shared dialog closed.
void TestOptionSelector::nothingWithoutADialog()
{
    OptionSelector selector;
    selector.setTitle("Pick one:");
    selector.openDialog({"x", "y"});
    QVERIFY(!dialog()->isVisible());
}

void TestOptionSelector::pick_data()
{
    QTest::addColumn<int>("openings");
    QTest::addColumn<int>("emitted");
    QTest::newRow("opened once") << 1 << 1;
    // One click on OK after two openings still gives two signals, so the count follows the calls
    // of openDialog.
    QTest::newRow("opened twice without closing") << 2 << 2;
}

void TestOptionSelector::pick()
{
    QFETCH(int, openings);
    OptionSelector selector;
    selector.setDialog(dialog());
    selector.setTitle("Pick one:");
    QSignalSpy picks(&selector, &OptionSelector::optionSelectedSig);
    for (int opening = 0; opening < openings; ++opening)
        selector.openDialog({"x", "y"});

    QVERIFY(dialog()->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog(), "title_label_2")->text(), QString("Pick one:"));
    QVERIFY(NAMED_CHILD(QPushButton, dialog(), "auto_btn")->isHidden());
    QCOMPARE(FOUND(list())->count(), 2);
    QCOMPARE(FOUND(list())->item(0)->text(), QString("x"));
    QCOMPARE(FOUND(list())->item(1)->text(), QString("y"));
    QWidget* overlay = FOUND(f->widget("brightness_widget"));
    QCOMPARE(overlay->parentWidget(), dialog()->parentWidget());
    const QObjectList siblings = overlay->parentWidget()->children();
    // Children later in the list are painted over earlier ones, so the overlay must still come
    // after the dialog once it has been opened.
    QVERIFY(siblings.indexOf(overlay) > siblings.indexOf(dialog()));

    choose(1);
    QVERIFY(!dialog()->isVisible());
    QTEST(picks.count(), "emitted");
    for (const QList<QVariant>& emission : picks)
        QCOMPARE(emission.at(0).toString(), QString("y"));
}

void TestOptionSelector::laterUsesOfTheDialogDoNotReachIt_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("closed by a pick") << false;
    QTest::newRow("closed by cancel") << true;
}

void TestOptionSelector::laterUsesOfTheDialogDoNotReachIt()
{
    QFETCH(bool, cancelled);
    OptionSelector selector;
    selector.setDialog(dialog());
    QSignalSpy picks(&selector, &OptionSelector::optionSelectedSig);
    selector.openDialog({"x", "y"});
    if (cancelled)
        QTest::mouseClick(NAMED_CHILD(QPushButton, dialog(), "cancel_btn_2"), Qt::LeftButton);
    else
        choose(0);
    QCOMPARE(picks.count(), cancelled ? 0 : 1);

    // Another screen's use of the same dialog.
    QSignalSpy otherValues(dialog(), &SetupLongPressScreen::valueChanged);
    // The selector is still alive here, so a connection left from its own opening would be heard
    // by its spy.
    dialog()->setOptions({"m", "ft"}, QString());
    dialog()->show();
    choose(1);
    // Shows that the second pick really took place; without it an unchanged count of picks would
    // prove nothing.
    QCOMPARE(otherValues.count(), 1);
    QCOMPARE(picks.count(), cancelled ? 0 : 1);
}

QTEST_MAIN(TestOptionSelector)
#include "tst_optionselector.moc"
