/*
 * Checks the freshly built runtime pages against fixed expectations: positions, parents, names,
 * child order, style sheets, mouse handling and hidden controls. One set of pages is created
 * before the first test and shared by the tests, which look widgets up in it by object name. The
 * arrow test also switches the process-wide theme colour and leaves the last palette in force.
 * Only the final test builds further pages, to see when construction takes place.
 */
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>

#include "NamedChild.h"
#include "screens/BuildWhenPlaced.h"
#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// The runtime pages as their form and constructor leave them, and the tint of their arrows.
class TestRuntimeScreensForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void geometry_data();
    void geometry();
    void accessibleNames_data();
    void accessibleNames();
    void pageAChildrenInCreationOrder();
    void bottomBars();
    void touchesPassThroughLabels();
    void hiddenAtStart();
    void arrowsTakeTheThemeColour_data();
    void arrowsTakeTheThemeColour();
    void builtOncePlaced();

private:
    template <typename T = QWidget>
    T* widget(const QString& name)
    {
        return namedChild<T>(pages.data(), name);
    }
    // Owned by the test object, which QTEST_MAIN destroys before the application object that
    // widgets depend on.
    QScopedPointer<RuntimeScreens> pages;
};

void TestRuntimeScreensForm::initTestCase()
{
    // No parent is given and no BuildWhenPlaced is alive, so the pages are complete as soon as the
    // constructor returns; the tests rely on that.
    pages.reset(new RuntimeScreens);
}

void TestRuntimeScreensForm::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("stacked_systems") << "stacked_systems" << "RuntimeScreens" << QRect(0, 0, 800, 447);
    QTest::newRow("stacked_ES_runtime") << "stacked_ES_runtime" << "page_ES" << QRect(0, 0, 800, 447);
    QTest::newRow("holder 1") << "es_runtime_holder_1" << "page_RuntimeScreenSetupA" << QRect(0, 0, 628, 447);
    QTest::newRow("holder 3") << "es_runtime_holder_3" << "page" << QRect(0, 0, 628, 447);
    // Information buttons step down by 64 pixels, 63 high with a gap of 1: number 4 starts at 3 *
    // 64 = 192. The column spans x 630 to 799, just right of the 628 wide holder.
    QTest::newRow("Information4 of B") << "es_rt_Information4_RuntimeScreenSetupB_btn_2" << "page_RuntimeScreenSetupB"
                                       << QRect(630, 192, 170, 63);
    // Bottom bars step right by 173 pixels from x 6, so the third starts at 6 + 2 * 173 = 352. The
    // third page's widget is named plainly "page".
    QTest::newRow("BottomBar3 of C") << "es_rt_BottomBar3_RuntimeScreenSetupC_btn_3" << "page"
                                     << QRect(352, 378, 170, 63);
    QTest::newRow("BottomBar1 of A") << "es_rt_BottomBar1_RuntimeScreenSetupA_btn_1" << "page_RuntimeScreenSetupA"
                                     << QRect(6, 378, 170, 63);
    QTest::newRow("Information5 of A") << "es_rt_Information5_RuntimeScreenSetupA_btn_1" << "page_RuntimeScreenSetupA"
                                       << QRect(630, 256, 170, 63);
    QTest::newRow("navigate right") << "navigate_right_button" << "RuntimeScreens" << QRect(715, 384, 85, 63);
    QTest::newRow("arrow_down") << "arrow_down" << "RuntimeScreens" << QRect(753, 337, 33, 45);
    QTest::newRow("transducer label") << "transducer_select_label" << "RuntimeScreens" << QRect(490, 84, 100, 40);
}

void TestRuntimeScreensForm::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QCOMPARE(pages->size(), QSize(800, 447));
    QWidget* w = FOUND(widget(name));
    QCOMPARE(w->geometry(), rect);
    // A geometry is relative to the parent, so the same rectangle in another parent would lie
    // elsewhere on the screen.
    QCOMPARE(w->parentWidget()->objectName(), parent);
}

void TestRuntimeScreensForm::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("page A") << "page_RuntimeScreenSetupA" << "ES Page A";
    QTest::newRow("page B") << "page_RuntimeScreenSetupB" << "ES Page B";
    QTest::newRow("holder 2") << "es_runtime_holder_2" << "Runtime Screen ES B";
    QTest::newRow("holder 3") << "es_runtime_holder_3" << "Runtime Screen ES B";
    QTest::newRow("layout B") << "es_runtime_2" << "Runtime Screen ES B";
    QTest::newRow("layout C") << "es_runtime_3" << "Runtime Screen ES B";
    QTest::newRow("system page takes the shown page's") << "page_ES" << "ES Page A";
    QTest::newRow("holder 1") << "es_runtime_holder_1" << "";
}

void TestRuntimeScreensForm::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QCOMPARE(FOUND(widget(name))->accessibleName(), accessible);
}

void TestRuntimeScreensForm::pageAChildrenInCreationOrder()
{
    QStringList names;
    // children() lists widgets in creation order, which is also their stacking order unless one is
    // raised or lowered. Section 2 of "es_rt_BottomBar1_RuntimeScreenSetupA_btn_1" is
    // "BottomBar1".
    for (QObject* child : FOUND(widget("page_RuntimeScreenSetupA"))->children())
        if (qobject_cast<RuntimeScreenButton*>(child))
            names << child->objectName().section('_', 2, 2);
    QCOMPARE(names, QStringList({"BottomBar1", "BottomBar2", "BottomBar3", "Information1", "Information2",
                                 "Information5", "Information4", "Information3"}));
    for (const QString page : {"page_RuntimeScreenSetupA", "page_RuntimeScreenSetupB", "page"}) {
        // Three bottom bars and five information buttons sit directly on each page; the echogram
        // widget is searched for at any depth.
        QCOMPARE(FOUND(widget(page))->findChildren<RuntimeScreenButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 8);
        QCOMPARE(FOUND(widget(page))->findChildren<RuntimeWidgetES*>().size(), 1);
    }
}

void TestRuntimeScreensForm::bottomBars()
{
    const QString background = "border:transparent; background-color: rgba(90, 90, 90, 220);";
    int bars = 0;
    for (RuntimeScreenButton* button : pages->findChildren<RuntimeScreenButton*>()) {
        const QString name = button->objectName();
        const QString title_sheet = NAMED_CHILD(QLabel, button, "text_label")->styleSheet();
        // Comparing the two truth values fails in both directions: for a bar without this sheet,
        // and for an information button that has it.
        QCOMPARE(title_sheet == background, name.contains("BottomBar"));
        if (!name.contains("BottomBar"))
            continue;
        ++bars;
        // No setting has shown its value in this test, so just the first bar of each page is
        // marked as wanted.
        QCOMPARE(button->accessibleDescription(), QString(name.contains("BottomBar1") ? "ON" : ""));
    }
    // Three bars on three pages; the count also fails the test if the loop found no buttons at
    // all.
    QCOMPARE(bars, 9);
}

void TestRuntimeScreensForm::touchesPassThroughLabels()
{
    for (const QString name : {"arrow_left", "arrow_up", "arrow_right", "arrow_down", "transp_label_3",
                               "transp_label_4", "transducer_select_label"}) {
        // Restricted to direct children, so a label of the same name deeper in the pages cannot
        // satisfy the check.
        QLabel* label = pages->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(label && label->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(name));
    }
    QCOMPARE(FOUND(widget<QLabel>("transp_label_3"))->text(), QString("Brightness"));
    QCOMPARE(FOUND(widget<QLabel>("transp_label_4"))->text(), QString("Transducer"));
    // The counter-check: the button itself must keep receiving the clicks that the labels let
    // through.
    QVERIFY(!FOUND(widget("navigate_left_button"))->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestRuntimeScreensForm::hiddenAtStart()
{
    auto* slider = FOUND(widget<QSlider>("brightness_slider"));
    QCOMPARE(slider->minimum(), 2);
    QCOMPARE(slider->maximum(), 255);
    QCOMPARE(slider->value(), 128);
    // The shared pages are never shown, so isVisible() would be false for every child. isHidden()
    // tells a child hidden on purpose from one merely waiting for its parent.
    for (const QString name : {"brightness_slider", "brightness_value_label", "transducer_select_button",
                               "transducer_select_label"})
        QVERIFY2(FOUND(widget(name))->isHidden(), qPrintable(name));
    QCOMPARE(FOUND(widget<QStackedWidget>("stacked_systems"))->currentIndex(), 0);
    QCOMPARE(FOUND(widget<QStackedWidget>("stacked_ES_runtime"))->currentIndex(), 0);
}

void TestRuntimeScreensForm::arrowsTakeTheThemeColour_data()
{
    QTest::addColumn<int>("palette");
    // The index serves both as the position in colorNames and as the palette number passed to the
    // theme.
    for (int i = 0; i < CustomColorDefinitions::colorNames.size(); ++i)
        QTest::newRow(qPrintable(CustomColorDefinitions::colorNames[i])) << i;
}

void TestRuntimeScreensForm::arrowsTakeTheThemeColour()
{
    QFETCH(int, palette);
    const QColor colour = CustomColorDefinitions::getColor(palette);
    // The test runs no event loop after this call, so the arrows must already carry the new colour
    // when setColor() returns.
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    for (const QString name : {"arrow_left", "arrow_right", "arrow_up", "arrow_down"}) {
        const QImage image = FOUND(pages->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly))
                                 ->pixmap(Qt::ReturnByValue)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        int transparent = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only fully opaque pixels must match exactly. Partly transparent ones, such as
                // smoothed edges, are counted in neither group.
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    QCOMPARE(QColor(pixel).rgb(), colour.rgb());
                } else if (qAlpha(pixel) == 0) {
                    ++transparent;
                }
            }
        // Needing both kinds rejects a missing pixmap, which has no pixels to loop over, as well
        // as a solid block without an arrow shape.
        QVERIFY2(opaque > 20 && transparent > 20, qPrintable(name));
    }
    // The expected colour above comes from getColor() itself, so one palette is pinned to literal
    // values to notice a changed table.
    if (palette == 5)
        QCOMPARE(colour, QColor(175, 160, 0));
}

// While the main window's form is built, the pages wait for their place in the screen stack and are built
// there, under the sheet the form set before; with a parent, or with no form being built, they are built at
// once.
void TestRuntimeScreensForm::builtOncePlaced()
{
    QVERIFY(pages->findChild<QStackedWidget*>("stacked_ES_runtime"));
    QStackedWidget stack;
    {
        // Stands for a form under construction until the end of this block.
        BuildWhenPlaced inPlace;
        auto* placed = new RuntimeScreens;
        QVERIFY(!placed->findChild<QStackedWidget*>("stacked_ES_runtime"));
        placed->setStyleSheet("QLabel{color: rgb(1, 2, 3);}");
        // addWidget() makes the stack the parent and owner of the pages, and this is the moment
        // they get built.
        stack.addWidget(placed);
        QVERIFY(placed->findChild<QStackedWidget*>("stacked_ES_runtime"));
        auto* label = placed->findChild<QLabel*>();
        QVERIFY(label);
        // Style sheet colours reach a widget's palette when it is polished, normally on first
        // show; nothing is shown here, so it is forced.
        label->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(1, 2, 3));

        // Built at once although inPlace is still alive, because it has a parent. Declared after
        // the stack, it is destroyed first and leaves its parent cleanly.
        RuntimeScreens withParent(&stack);
        QVERIFY(withParent.findChild<QStackedWidget*>("stacked_ES_runtime"));
    }
}

QTEST_MAIN(TestRuntimeScreensForm)
#include "tst_runtimescreensform.moc"
