/*
 * Checks the dialog against two tables: one lists its labels and buttons with their place, text
 * and font size, the other pairs each button with the option its click must report. Each row runs
 * on a new dialog and finds its widget by object name, so renaming a widget breaks its row. The
 * first table is read without showing the dialog; the second needs it shown, then clicks and reads
 * the signal.
 */
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "WidgetChecks.h"
#include "widgets/SystemResetDialog.h"

class TestSystemResetDialog : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void optionButtons_data();
    void optionButtons();
};

void TestSystemResetDialog::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("button");
    // Relative to the frame, not the dialog: with the frame at (60, 60), cancel_btn at (500, 250)
    // lies at (560, 310) in the dialog.
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("title_label") << "title_label" << false << QRect(32, 16, 191, 31) << "System options:" << 14;
    QTest::newRow("restart_btn") << "restart_btn" << true << QRect(30, 60, 171, 51) << "Restart" << 12;
    QTest::newRow("title_label_3") << "title_label_3" << false << QRect(210, 70, 431, 31)
                                   << " - Restart the system" << 14;
    QTest::newRow("restore_except_io_btn") << "restore_except_io_btn" << true << QRect(30, 120, 171, 51)
                                           << "Restore to Factory \n(Except Net)" << 12;
    QTest::newRow("title_label_4")
        << "title_label_4" << false << QRect(210, 120, 431, 51)
        << " - Restore system to factory settings, \n   except Communications Setup" << 14;
    QTest::newRow("restore_all_btn") << "restore_all_btn" << true << QRect(30, 180, 171, 51)
                                     << "Restore to Factory" << 12;
    QTest::newRow("title_label_5") << "title_label_5" << false << QRect(210, 190, 431, 31)
                                   << "- Restore system to factory settings" << 14;
    QTest::newRow("cancel_btn") << "cancel_btn" << true << QRect(500, 250, 141, 51) << "Cancel" << 14;
}

void TestSystemResetDialog::form()
{
    QFETCH(QString, name);
    QFETCH(bool, button);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pointSize);

    SystemResetDialog dialog;
    auto* frame = NAMED_CHILD(QFrame, &dialog, "framed_dialog");
    QCOMPARE(frame->parentWidget(), &dialog);
    QCOMPARE(frame->geometry(), QRect(60, 60, 671, 331));

    // The casts give both branches one type, as the conditional operator finds no common type for
    // a button and a label pointer.
    QWidget* child = button ? static_cast<QWidget*>(NAMED_CHILD(QPushButton, &dialog, name))
                            : static_cast<QWidget*>(NAMED_CHILD(QLabel, &dialog, name));
    QCOMPARE(child->parentWidget(), frame);
    QCOMPARE(child->geometry(), geometry);
    // QWidget has no text(), but buttons and labels both have a "text" property, so one line
    // serves both.
    QCOMPARE(child->property("text").toString(), text);
    QCOMPARE(child->font().pointSize(), pointSize);
}

void TestSystemResetDialog::optionButtons_data()
{
    QTest::addColumn<QString>("button");
    // The numeric value of the SystemResetOption, so reordering the enum breaks these rows.
    QTest::addColumn<int>("option");
    QTest::newRow("restart") << "restart_btn" << 0;
    QTest::newRow("restore except io") << "restore_except_io_btn" << 1;
    QTest::newRow("restore all") << "restore_all_btn" << 2;
    QTest::newRow("cancel") << "cancel_btn" << 3;
}

void TestSystemResetDialog::optionButtons()
{
    QFETCH(QString, button);
    QFETCH(int, option);

    SystemResetDialog dialog;
    dialog.show();
    QSignalSpy spy(&dialog, &SystemResetDialog::optionClicked);
    QTest::mouseClick(NAMED_CHILD(QPushButton, &dialog, button), Qt::LeftButton);
    // A wrong count returns from the test here, so at(0) below is never reached with an empty spy.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<SystemResetOption>()), option);
    // A click only reports the option; the dialog must stay open, even for Cancel.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestSystemResetDialog)
#include "tst_systemresetdialog.moc"
