/*
 * Pins down the form of EviromentalTestScreen and the one rule that depends on the product. form()
 * checks the frame, rows() checks the seven captions and their buttons against a table, and
 * productRule() checks which buttons are disabled. The functions build a new screen of their own
 * and find its widgets by object name, so renaming a widget breaks the tests even if the screen
 * looks the same.
 */
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "NamedChild.h"
#include "diagnostics/EviromentalTestScreen.h"

#include "DiagnosticsFixtures.h"

using DiagnosticsFixtures::ProductIdentity;

namespace {
// Compared with the widget's style sheet as plain text, so another spelling of the same colour
// would fail.
const QString light = QStringLiteral("background-color:rgb(206, 206, 206);");
const QString dark = QStringLiteral("background-color:rgb(149, 149, 149);");
// The two buttons that must be disabled when productRule() runs with hdx100 set.
const QStringList mirrors23 = {"es_st_Nmea2MirrorToOutput_TestScreenSetup_btn",
                               "es_st_Nmea3MirrorToOutput_TestScreenSetup_btn"};
} // namespace

class EviromentalTestScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        EviromentalTestScreen screen;
        QCOMPARE(screen.size(), QSize(800, 447));
        // "Form" here and "TextLabel" below are the texts Qt Designer gives a new form and a new
        // label; the screen is expected to keep them.
        QCOMPARE(screen.windowTitle(), QString("Form"));
        QCOMPARE(screen.styleSheet(), QString());
        auto* stack = NAMED_CHILD(QStackedWidget, &screen, "stackedWidget");
        QCOMPARE(stack->parent(), &screen);
        QCOMPARE(stack->geometry(), QRect(2, 2, 800, 440));
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->currentWidget()->objectName(), QString("page"));
        auto* status = NAMED_CHILD(QLabel, &screen, "status_label");
        QCOMPARE(status->parent(), &screen);
        QCOMPARE(status->geometry(), QRect(2, 2, 510, 388));
        QCOMPARE(status->text(), QString("TextLabel"));
    }

    void rows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("button");
        QTest::newRow("1") << "scope_range_lbl" << "Depth upper limit" << 0 << dark
                           << "es_st_TestDepthLimitH_TestScreenSetup_btn";
        QTest::newRow("2") << "label_2" << "Depth lower limit" << 64 << light
                           << "es_st_TestDepthLimitL_TestScreenSetup_btn";
        QTest::newRow("3") << "scope_range_lbl_2" << "LED validity indc." << 128 << dark
                           << "es_st_LedDepthIndication_TestScreenSetup_btn";
        QTest::newRow("4") << "label_3" << "*Load test settings" << 192 << light
                           << "es_st_LoadTestSettings_TestScreenSetup_btn";
        // Rows follow each other by 64 pixels, the height of a caption, except here: 192 + 64
        // would be 256, but the row starts at 255, and the two after it count on from there. The y
        // values are therefore listed and not calculated.
        QTest::newRow("5") << "scope_range_lbl_4" << "NMEA1 mirror" << 255 << dark
                           << "es_st_Nmea1MirrorToOutput_TestScreenSetup_btn";
        QTest::newRow("6") << "label_4" << "NMEA2 mirror" << 319 << light
                           << "es_st_Nmea2MirrorToOutput_TestScreenSetup_btn";
        QTest::newRow("7") << "scope_range_lbl_3" << "NMEA3 mirror" << 383 << dark
                           << "es_st_Nmea3MirrorToOutput_TestScreenSetup_btn";
    }

    void rows()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(int, y);
        QFETCH(QString, style);
        QFETCH(QString, button);
        EviromentalTestScreen screen;
        auto* caption = NAMED_CHILD(QLabel, &screen, label);
        auto* push = NAMED_CHILD(QPushButton, &screen, button);
        QCOMPARE(caption->parent()->objectName(), QString("page"));
        QCOMPARE(caption->geometry(), QRect(509, y, 291, 64));
        QCOMPARE(caption->text(), text);
        QCOMPARE(caption->styleSheet(), style);
        QCOMPARE(caption->font().pointSize(), 14);
        QCOMPARE(caption->indent(), 10);
        QCOMPARE(push->parent(), caption->parent());
        // The button lies inside its caption's area: for row 2, at y 64, it covers y 75 to 114 of
        // a caption reaching down to 127.
        QCOMPARE(push->geometry(), QRect(674, y + 11, 100, 40));
        QCOMPARE(push->font().pointSize(), 11);
        QCOMPARE(push->text(), QString("-"));
        // Qt paints later siblings over earlier ones. As caption and button overlap, a button
        // created before its caption would be covered by it.
        const QObjectList& siblings = push->parent()->children();
        QVERIFY(siblings.indexOf(push) > siblings.indexOf(caption));
    }

    void productRule_data()
    {
        QTest::addColumn<bool>("hdx100");
        QTest::newRow("HDX100") << true;
        QTest::newRow("HDX200") << false;
    }

    void productRule()
    {
        QFETCH(bool, hdx100);
        // Has to exist before the screen is built, and stays alive until the checks are done.
        ProductIdentity product(hdx100);
        EviromentalTestScreen screen;
        const QList<QPushButton*> buttons = screen.findChildren<QPushButton*>();
        // Makes sure that the loop below really meets all seven buttons; over an empty list it
        // would pass.
        QCOMPARE(buttons.size(), 7);
        for (QPushButton* button : buttons) {
            const bool disabled = hdx100 && mirrors23.contains(button->objectName());
            QVERIFY2(button->isEnabled() != disabled, qPrintable(button->objectName()));
        }
    }
};

// The widgets need the application object that this main creates before the tests run.
QTEST_MAIN(EviromentalTestScreenTest)
#include "tst_enviromentaltestscreen.moc"
