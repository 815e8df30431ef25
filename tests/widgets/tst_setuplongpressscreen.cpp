/*
 * Drives the screen from outside, through its setters, its signals and child widgets looked up by
 * object name, so the cases depend on those names. A new screen is built for each data row, and
 * for each button in the auto and cancel loop, so nothing carries over. SignalOrder is connected
 * just before a click and logs signals as strings; comparing the whole list checks their order,
 * their number and the screen's visibility at once. The last case reads rendered pixels instead of
 * properties.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "ImageSamples.h"
#include "NamedChild.h"
#include "WidgetChecks.h"
#include "widgets/CustomLayout.h"
#include "widgets/SetupLongPressScreen.h"

// The overlay that picks one option of a list: its form, rows with units, the three buttons and the list
// height.
class TestSetupLongPressScreen : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void rowsCarryTheUnit_data();
    void rowsCarryTheUnit();
    void okGivesThePickWithoutTheUnit_data();
    void okGivesThePickWithoutTheUnit();
    void autoAndCancel();
    void titles();
    void listHeight_data();
    void listHeight();
    void disabledOkReads();
};

namespace {
// Reads the rows from top to bottom, so that one comparison catches a wrong text, order or count.
// An empty list gives an empty result.
QStringList rowTexts(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// Records each signal of the screen, in order, with whether the screen was still shown.
struct SignalOrder {
    // An entry ends in " shown" only if the screen was still visible during the signal. A pick of
    // High logs "valueChanged(High)" when the screen hid first, else "valueChanged(High) shown".
    QStringList names;
    // The lambdas keep this object's address, so it must not be copied or moved, and must exist
    // for as long as the screen may still emit.
    explicit SignalOrder(SetupLongPressScreen* screen)
    {
        QObject::connect(screen, &SetupLongPressScreen::valueChanged, screen, [this, screen](const QString& value) {
            names << "valueChanged(" + value + ")" + (screen->isVisible() ? " shown" : "");
        });
        QObject::connect(screen, &SetupLongPressScreen::turnOnAutoFunctions, screen, [this, screen] {
            names << QString("turnOnAutoFunctions") + (screen->isVisible() ? " shown" : "");
        });
        QObject::connect(screen, &SetupLongPressScreen::closed, screen,
                         [this, screen] { names << QString("closed") + (screen->isVisible() ? " shown" : ""); });
    }
};
} // namespace

void TestSetupLongPressScreen::form()
{
    SetupLongPressScreen screen;
    QVERIFY(screen.isHidden());
    auto* frame = NAMED_CHILD(QWidget, &screen, "setup_long_press_widget");
    QCOMPARE(frame->geometry(), QRect(30, 50, 500, 411));
    QCOMPARE(NAMED_CHILD(QLabel, &screen, "title_label_2")->text(), QString("Select value:"));
    auto* list = NAMED_CHILD(QListWidget, &screen, "listWidget");
    // The full height, the same 351 at which listHeight expects a long list to be capped.
    QCOMPARE(list->height(), 351);
    QCOMPARE(list->maximumHeight(), 351);
    QCOMPARE(list->count(), 15);
    QCOMPARE(list->item(14)->text(), QString("enum_15"));
    QVERIFY(list->alternatingRowColors());
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(list->spacing(), 1);
    QCOMPARE(list->font().pointSize(), 24);
    QCOMPARE(NAMED_CHILD(QPushButton, &screen, "auto_btn")->text(), QString("Auto"));
    auto* ok = NAMED_CHILD(QPushButton, &screen, "ok_btn");
    QCOMPARE(ok->text(), QString("Ok"));
    QVERIFY(!ok->isEnabled());
    QVERIFY(ok->isFlat());
    QCOMPARE(NAMED_CHILD(QPushButton, &screen, "cancel_btn_2")->text(), QString("Cancel"));
    QCOMPARE(ok->font().pointSize(), 14);
}

void TestSetupLongPressScreen::rowsCarryTheUnit_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("kHz") << QStringList{"Low", "High"} << "kHz" << QStringList{"Low kHz", "High kHz"};
    // An empty unit must not leave a trailing space on the row.
    QTest::newRow("no unit") << QStringList{"Low", "High"} << "" << QStringList{"Low", "High"};
    // The unit is added without looking at how the option ends, so "5 m" becomes "5 m m".
    QTest::newRow("option ending in its unit") << QStringList{"5 m", "10"} << "m" << QStringList{"5 m m", "10 m"};
}

void TestSetupLongPressScreen::rowsCarryTheUnit()
{
    QFETCH(QStringList, options);
    QFETCH(QString, unit);
    QFETCH(QStringList, rows);
    SetupLongPressScreen screen;
    screen.setOptions(options, unit);
    QCOMPARE(rowTexts(NAMED_CHILD(QListWidget, &screen, "listWidget")), rows);
}

void TestSetupLongPressScreen::okGivesThePickWithoutTheUnit_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::newRow("High kHz") << QStringList{"Low", "High"} << "kHz" << 1 << "High";
    QTest::newRow("no unit") << QStringList{"Low", "High"} << "" << 0 << "Low";
    // The row reads "5 m m" and only the added unit may go. Stripping each trailing "m" would give
    // "5" instead of "5 m".
    QTest::newRow("option ending in its unit") << QStringList{"5 m", "10"} << "m" << 0 << "5 m";
}

void TestSetupLongPressScreen::okGivesThePickWithoutTheUnit()
{
    QFETCH(QStringList, options);
    QFETCH(QString, unit);
    QFETCH(int, row);
    QFETCH(QString, value);

    SetupLongPressScreen screen;
    screen.setOptions(options, unit);
    screen.show();
    auto* list = NAMED_CHILD(QListWidget, &screen, "listWidget");
    auto* ok = NAMED_CHILD(QPushButton, &screen, "ok_btn");
    // Filling the list must not pick a row by itself; "Ok" is enabled only once a row is current.
    QVERIFY(!ok->isEnabled());
    list->setCurrentRow(row);
    QVERIFY(ok->isEnabled());
    // Connected after the row is picked, so that the log holds only what the click causes.
    SignalOrder order(&screen);

    QTest::mouseClick(ok, Qt::LeftButton);

    // No entry ends in " shown", so the screen must hide before it emits either signal. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(order.names, (QStringList{"valueChanged(" + value + ")", "closed"}));
    QVERIFY(screen.isHidden());
    // Closing empties the list, so the options have to be set again before the screen is next
    // used.
    QCOMPARE(list->count(), 0);
    QVERIFY(!ok->isEnabled());
}

void TestSetupLongPressScreen::autoAndCancel()
{
    for (const QString button : {"auto_btn", "cancel_btn_2"}) {
        SetupLongPressScreen screen;
        screen.setOptions({"Low", "High"}, "kHz");
        screen.show();
        // A row is picked first, so that a valueChanged sent by mistake would show in the log, and
        // "Ok" has to go from enabled back to disabled.
        NAMED_CHILD(QListWidget, &screen, "listWidget")->setCurrentRow(0);
        SignalOrder order(&screen);
        QTest::mouseClick(NAMED_CHILD(QPushButton, &screen, button), Qt::LeftButton);
        const QStringList expected
            = button == "auto_btn" ? QStringList{"turnOnAutoFunctions", "closed"} : QStringList{"closed"};
        QCOMPARE(order.names, expected);
        QCOMPARE(NAMED_CHILD(QListWidget, &screen, "listWidget")->count(), 0);
        QVERIFY(!NAMED_CHILD(QPushButton, &screen, "ok_btn")->isEnabled());
    }
}

void TestSetupLongPressScreen::titles()
{
    SetupLongPressScreen screen;
    auto* title = NAMED_CHILD(QLabel, &screen, "title_label_2");
    screen.setPropertyName("Range");
    QCOMPARE(title->text(), QString("Select value for Range:"));
    // The title text replaces the whole label, including the wording built around the property
    // name.
    screen.setTitleText("Pick");
    QCOMPARE(title->text(), QString("Pick"));
    // isVisible() is true only while the parents are shown too, so the screen must be shown before
    // the button is checked.
    screen.show();
    auto* autoButton = NAMED_CHILD(QPushButton, &screen, "auto_btn");
    screen.setAutoButtonVisible(false);
    QVERIFY(autoButton->isHidden());
    screen.setAutoButtonVisible(true);
    QVERIFY(autoButton->isVisible());
}

void TestSetupLongPressScreen::listHeight_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    // Each row takes 57: its 55 high hint and the spacing of 1 above and below. With 8 more for
    // the list, 4 rows give 4 * 57 + 8 = 236 and 1 row gives 65; 10 rows would give 578 and stop
    // at 351.
    QTest::newRow("4 rows") << 4 << 236;
    QTest::newRow("10 rows, capped") << 10 << 351;
    QTest::newRow("1 row") << 1 << 65;
}

void TestSetupLongPressScreen::listHeight()
{
    QFETCH(int, rows);
    QFETCH(int, height);
    // The expected heights are unscaled, so another vertical scale factor stops the case here,
    // before the heights are compared.
    QCOMPARE(CustomLayout::getScaleFactorY(), 1.0);
    SetupLongPressScreen screen;
    QStringList options;
    for (int i = 0; i < rows; ++i)
        options << QString::number(i);
    screen.setOptions(options, "m");
    auto* list = NAMED_CHILD(QListWidget, &screen, "listWidget");
    QCOMPARE(list->height(), height);
    QCOMPARE(list->item(0)->sizeHint().height(), 55);
}

// The disabled "Ok" keeps its light grey face (180) and writes "Ok" in a grey that reads on it, a contrast of at
// least 3 to 1 (the form's grey 188 gave 1.1).
void TestSetupLongPressScreen::disabledOkReads()
{
    SetupLongPressScreen screen;
    screen.resize(800, 480);
    screen.setOptions({"Low", "High"}, "kHz");
    screen.show();
    auto* ok = NAMED_CHILD(QPushButton, &screen, "ok_btn");
    QVERIFY(!ok->isEnabled());
    QImage image(screen.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and DrawChildren alone leaves out the screen's own
    // background, so whatever the children do not cover keeps this black.
    image.fill(Qt::black);
    screen.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Kept for looking at; the result is not checked, so a failed write does not fail the case.
    image.save("value_list_disabled_ok.png");
    // Inside the rounded corners, where only the face and the text are drawn.
    const QRect area = areaIn(&screen, ok).adjusted(8, 8, -8, -8);
    const QColor face(180, 180, 180);
    QCOMPARE(mostCommonColour(image, area), face);
    // Starting from the face, the loop keeps the pixel that stands out most from it. Smoothed
    // glyph edges lie between the two colours, so the strongest pixel stands for the text colour.
    QColor text = face;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (luminanceContrast(image.pixelColor(x, y), face) > luminanceContrast(text, face))
                text = image.pixelColor(x, y);
    QVERIFY2(luminanceContrast(text, face) >= 3.0,
             qPrintable(QString("%1 on %2: %3").arg(text.name(), face.name()).arg(luminanceContrast(text, face))));
    // A saturation of 0 means equal red, green and blue, a grey without any tint.
    QCOMPARE(text.hslSaturation(), 0);
}

QTEST_MAIN(TestSetupLongPressScreen)
#include "tst_setuplongpressscreen.moc"
