/*
 * Checks how CustomLayout fits widgets designed for an 800 x 480 window to other window sizes, and
 * how a theme change reaches them. A typical test builds a ScaledForm, places children at design
 * geometries, calls resizeTo() and compares the truncated geometries, pixel fonts and properties
 * with worked values. The first resize registers the widgets that exist by then, so children and
 * marks have to be in place before it, save where a test is about lateness. The scale factors and
 * the theme colour are shared by the whole program, so one test's changes can reach the next. Data
 * functions supply the window sizes and ancestor chains.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScroller>
#include <QTest>

#include "ScaledForm.h"
#include "WidgetChecks.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/ScaledScrollArea.h"
#include "widgets/ThemeColorSingleton.h"

namespace {
// At 1024 x 600 the factors are 1.28 and 1.25, so this becomes (128, 50) 256 x 37: the height,
// 37.5, is cut off and not rounded.
const QRect designGeometry(100, 40, 200, 30);
const QRect previewDesign(80, 40, 160, 40);

// A widget that places its one child itself, along its bottom edge, whenever it is resized.
class SelfPlacing : public QWidget
{
public:
    // Owned by this widget through its parent, and public so that insertedRow() can compare its
    // geometry.
    QWidget* footer = new QLabel("Footer", this);

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The height of 10 is in real pixels and takes no scale factor, so a footer placed by the
        // layout instead would show up as a different rectangle.
        footer->setGeometry(0, height() - 10, width(), 10);
    }
};

// The scroll bars' measures in a scroll-bar sheet: width, border and corner radius.
void verifyScrollBarMeasures(const QString& sheet, const QString& width, const QString& border, const QString& radius)
{
    // A failing QVERIFY2 leaves only this helper: the test is marked as failed, but the calling
    // function goes on.
    for (const QString& measure : {"width:" + width + "px;", "border:" + border + "px solid rgb(140, 140, 140);",
                                   "border:" + border + "px solid rgb(121, 121, 121);",
                                   "border-radius:" + radius + "px;"})
        QVERIFY2(sheet.contains(measure), qPrintable(measure + " in " + sheet));
}
}

// Qt Test runs the private slots in the order declared, feeds each function the rows of its _data
// namesake, and calls cleanup() after each row. cleanup() puts back the factors but not the theme
// colour, so a test that depends on the theme has to set it itself.
class TestCustomLayout : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void factors_data();
    void factors();
    void childScaledFromDesign();
    void fontSetInPixelsKept();
    void repeatedResizesGiveIdenticalGeometries();
    void scrollArea();
    void excludedWidgetLeftAloneButChildrenScaled();
    void geometryExcludedWidgetGetsFontOnly();
    void ancestorMarks_data();
    void ancestorMarks();
    void widgetCreatedAfterRegistrationLeftAlone();
    void deletedWidgetSkipped();
    void themeSwitchSetsEveryRegisteredWidget();
    void themeRuleTakesEffect();
    void previewOnlyForVisibleWidgets();
    void insertedRow_data();
    void insertedRow();
};

void TestCustomLayout::cleanup()
{
    // The factors are program-wide: put them back to 1 for the next test.
    CustomLayout reset(nullptr, 800, 480);
    // Laying out at the design size itself is what gives factors of 800/800 and 480/480. The wait
    // for exposure lets the resize be handled before the factor is read.
    reset.resize(800, 480);
    reset.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reset));
    QCOMPARE(CustomLayout::getScaleFactor(), 1.0);
}

void TestCustomLayout::factors_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("min");
    QTest::newRow("800 x 480") << QSize(800, 480) << 1.0 << 1.0 << 1.0;
    // 1024/800 = 1.28 and 600/480 = 1.25. Here the vertical factor is the smaller one and in the
    // next row the horizontal one, so the minimum is seen to come from either side.
    QTest::newRow("1024 x 600") << QSize(1024, 600) << 1.28 << 1.25 << 1.25;
    QTest::newRow("640 x 480") << QSize(640, 480) << 0.8 << 1.0 << 0.8;
}

void TestCustomLayout::factors()
{
    QFETCH(QSize, window);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, min);
    ScaledForm scaled;
    QVERIFY(scaled.resizeTo(window.width(), window.height()));
    QCOMPARE(CustomLayout::getScaleFactorX(), x);
    QCOMPARE(CustomLayout::getScaleFactorY(), y);
    QCOMPARE(CustomLayout::getScaleFactor(), min);
}

void TestCustomLayout::childScaledFromDesign()
{
    ScaledForm scaled;
    QWidget* child = ScaledForm::designed(new QLabel, scaled.form, designGeometry);
    // A policy other than NoFocus, so that the later check proves that the layout took the focus
    // away.
    child->setFocusPolicy(Qt::StrongFocus);

    QVERIFY(scaled.resizeTo(1024, 600));
    QCOMPARE(child->geometry(), QRect(128, 50, 256, 37));
    // A font of 12 pt is 16 px at 4/3 pixels a point; times the smaller factor, 1.25, that makes
    // 20.
    QCOMPARE(child->font().pixelSize(), 20);
    // The base size holds the unscaled design size, which stays the same whatever the window's
    // size.
    QCOMPARE(child->baseSize(), designGeometry.size());
    QCOMPARE(child->focusPolicy(), Qt::NoFocus);
    QCOMPARE(scaled.form->geometry(), QRect(0, 0, 1024, 600));

    // Back at the design size the exact design geometry has to return, although 37.5 was cut to 37
    // on the way.
    QVERIFY(scaled.resizeTo(800, 480));
    QCOMPARE(child->geometry(), designGeometry);
    QCOMPARE(child->font().pixelSize(), 16);
}

void TestCustomLayout::fontSetInPixelsKept()
{
    // A font set in pixels reports no point size: the widget is placed but keeps its font.
    ScaledForm scaled;
    // Set up by hand because a widget from designed() has a font in points, which the layout would
    // scale.
    auto* child = new QLabel(scaled.form);
    child->setGeometry(designGeometry);
    QFont font = child->font();
    font.setPixelSize(13);
    child->setFont(font);

    QVERIFY(scaled.resizeTo(1024, 600));
    QCOMPARE(child->geometry(), QRect(128, 50, 256, 37));
    QCOMPARE(child->font().pixelSize(), 13);
}

void TestCustomLayout::repeatedResizesGiveIdenticalGeometries()
{
    ScaledForm scaled;
    QList<QWidget*> children;
    // Uneven positions and sizes, so that nearly every product with the factors below has a
    // fraction to lose.
    for (int i = 0; i < 5; ++i)
        children << ScaledForm::designed(new QWidget, scaled.form, QRect(13 * i + 1, 7 * i + 3, 37 + i, 29 + i));
    QVERIFY(scaled.resizeTo(1023, 601));
    QList<QRect> large;
    for (QWidget* child : children)
        large << child->geometry();

    // Scaling from the current geometry instead of the design would let the cut fractions add up.
    // The first child's width of 37 is 47 at 1023 wide and 29 at 641; taking 29 back up by
    // 1023/641 would give 46, not 47.
    for (int round = 0; round < 10; ++round) {
        QVERIFY(scaled.resizeTo(641, 479));
        QVERIFY(scaled.resizeTo(1023, 601));
        for (int i = 0; i < children.size(); ++i)
            QCOMPARE(children.at(i)->geometry(), large.at(i));
    }
    QVERIFY(scaled.resizeTo(800, 480));
    for (int i = 0; i < children.size(); ++i)
        QCOMPARE(children.at(i)->geometry(), QRect(13 * i + 1, 7 * i + 3, 37 + i, 29 + i));
}

void TestCustomLayout::scrollArea()
{
    ScaledForm scaled;
    auto* area = new QScrollArea(scaled.form);
    area->setGeometry(10, 10, 200, 300);
    auto* content = new QWidget;
    content->resize(100, 50);
    area->setWidget(content);
    auto* emptyArea = new QScrollArea(scaled.form);
    emptyArea->setGeometry(300, 10, 100, 100);
    auto* textView = new QPlainTextEdit(scaled.form);
    textView->setGeometry(400, 10, 100, 100);

    QVERIFY(scaled.resizeTo(1024, 600));
    // The measures follow the horizontal factor and keep their fractions: 16, 1 and 5 times 1.28.
    verifyScrollBarMeasures(CustomLayout::scrollBarStyleSheet(), "20.48", "1.28", "6.4");
    QCOMPARE(area->styleSheet(), CustomLayout::scrollBarStyleSheet());
    QCOMPARE(emptyArea->styleSheet(), CustomLayout::scrollBarStyleSheet());
    // A scroll area of the screens made now carries the scale's sheet from the start.
    QCOMPARE(ScaledScrollArea().styleSheet(), CustomLayout::scrollBarStyleSheet());
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QCOMPARE(emptyArea->frameShape(), QFrame::NoFrame);
    // Taller than its content: at registration the content took the area's width and kept its height; that
    // is its design size, scaled like every other registered widget.
    QCOMPARE(content->baseSize(), QSize(200, 50));
    // 200 x 1.28 = 256 and 50 x 1.25 = 62.5, cut to 62.
    QCOMPARE(content->size(), QSize(256, 62));

    for (QAbstractScrollArea* view : QList<QAbstractScrollArea*>{area, emptyArea, textView}) {
        // Has to come before the call to QScroller::scroller(), which makes a scroller where there
        // is none and would hide that the layout had not set one up.
        QVERIFY(QScroller::hasScroller(view->viewport()));
        const QScrollerProperties properties = QScroller::scroller(view->viewport())->scrollerProperties();
        for (auto metric : {QScrollerProperties::VerticalOvershootPolicy,
                            QScrollerProperties::HorizontalOvershootPolicy}) {
            QCOMPARE(properties.scrollMetric(metric).value<QScrollerProperties::OvershootPolicy>(),
                     QScrollerProperties::OvershootAlwaysOff);
        }
    }

    QVERIFY(scaled.resizeTo(800, 480));
    verifyScrollBarMeasures(CustomLayout::scrollBarStyleSheet(), "16", "1", "5");
    QCOMPARE(area->styleSheet(), CustomLayout::scrollBarStyleSheet());
}

void TestCustomLayout::excludedWidgetLeftAloneButChildrenScaled()
{
    ScaledForm scaled;
    QWidget* excluded = ScaledForm::designed(new QWidget, scaled.form, QRect(10, 20, 300, 200));
    excluded->setAccessibleDescription("ExcludeFromCL");
    excluded->setFocusPolicy(Qt::StrongFocus);
    // The layout keeps design sizes in the base size, so an unlikely value here shows whether it
    // registered this widget after all.
    excluded->setBaseSize(7, 9);
    QWidget* child = ScaledForm::designed(new QWidget, excluded, designGeometry);

    QVERIFY(scaled.resizeTo(1024, 600));
    // The theme changes between two resizes, so that both ways of touching a widget are tried on
    // the excluded one and on its child.
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    QVERIFY(scaled.resizeTo(1000, 500));

    QCOMPARE(excluded->geometry(), QRect(10, 20, 300, 200));
    QCOMPARE(excluded->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(excluded->baseSize(), QSize(7, 9));
    QCOMPARE(excluded->font().pointSize(), 12);
    // A dynamic property that was never set reads as an invalid QVariant, which tells "not themed"
    // apart from "themed with an empty name".
    QVERIFY(!excluded->property("ThemeColor").isValid());

    // The factors are now 1.25 and 500/480 = 1.0417: 40 becomes 41.67, cut to 41, and 30 becomes
    // 31.25, cut to 31. The font is 16 x 1.0417 = 16.67, cut to 16.
    QCOMPARE(child->geometry(), QRect(125, 41, 250, 31));
    QCOMPARE(child->font().pixelSize(), 16);
    QCOMPARE(child->property("ThemeColor").toString(), QString("Bright_Yellow"));
}

void TestCustomLayout::geometryExcludedWidgetGetsFontOnly()
{
    ScaledForm scaled;
    QWidget* placesItself = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    placesItself->setAccessibleDescription("ExcludeFromCL_G");

    QVERIFY(scaled.resizeTo(1024, 600));
    QCOMPARE(placesItself->geometry(), designGeometry);
    QCOMPARE(placesItself->font().pixelSize(), 20);

    // A geometry the widget takes after registration has to survive the next resize too, while its
    // font still follows: 16 x 0.8 = 12.8, cut to 12.
    placesItself->setGeometry(5, 6, 70, 80);
    QVERIFY(scaled.resizeTo(640, 480));
    QCOMPARE(placesItself->geometry(), QRect(5, 6, 70, 80));
    QCOMPARE(placesItself->font().pixelSize(), 12);
}

void TestCustomLayout::ancestorMarks_data()
{
    // The widget under test is designed at (80, 40) 160 x 40 with a 12 pt font, below the chain of
    // ancestors (outermost first, each covering the form). A pixel size of -1: the 12 pt font is kept.
    QTest::addColumn<QStringList>("ancestors");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");

    const QStringList plain5 = {"plain", "plain", "plain", "plain", "plain"};
    // Below a preview ancestor the factors are 0.625 across and 0.75 down even in a window of the
    // design size: 80 becomes 50, 40 becomes 30, and the font 16 x 0.625 = 10.
    QTest::newRow("preview grandparent") << QStringList{"preview", "plain"} << QSize(800, 480)
                                         << QRect(50, 30, 100, 30) << 10;
    QTest::newRow("preview sixth ancestor") << QStringList{"preview"} + plain5 << QSize(800, 480)
                                            << QRect(50, 30, 100, 30) << 10;
    // One level further out than the row before, the mark no longer counts, and the widget is
    // scaled by the window's own factors, here 1.
    QTest::newRow("preview seventh ancestor") << QStringList{"preview", "plain"} + plain5 << QSize(800, 480)
                                              << previewDesign << 16;
    QTest::newRow("menu container parent") << QStringList{"menu"} << QSize(1024, 600) << previewDesign << -1;
    QTest::newRow("setup container parent") << QStringList{"setup"} << QSize(1024, 600) << previewDesign << -1;
    // A menu container counts as parent or third ancestor but not as second, as the next row
    // shows. A setup container counts as parent but not as third ancestor.
    QTest::newRow("menu container third ancestor")
        << QStringList{"menu", "plain", "plain"} << QSize(1024, 600) << previewDesign << -1;
    QTest::newRow("menu container second ancestor")
        << QStringList{"menu", "plain"} << QSize(1024, 600) << QRect(102, 50, 204, 50) << 20;
    QTest::newRow("setup container third ancestor")
        << QStringList{"setup", "plain", "plain"} << QSize(1024, 600) << QRect(102, 50, 204, 50) << 20;
}

void TestCustomLayout::ancestorMarks()
{
    QFETCH(QStringList, ancestors);
    QFETCH(QSize, window);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);

    ScaledForm scaled;
    QWidget* parent = scaled.form;
    // Each new ancestor becomes the parent of the next, so the last name in the list is the direct
    // parent of the widget under test.
    for (const QString& kind : ancestors) {
        // The two containers are told by their class, the preview by its accessible description,
        // so only the preview needs a mark.
        QWidget* ancestor = kind == "menu"    ? new SystemMenuWidgetContainer
                            : kind == "setup" ? new SystemSetupWidgetContainer
                                              : new QWidget;
        if (kind == "preview")
            ancestor->setAccessibleDescription("Runtime Setup Screen");
        ancestor->setParent(parent);
        ancestor->setGeometry(0, 0, 800, 480);
        parent = ancestor;
    }
    QWidget* widget = ScaledForm::designed(new QWidget, parent, previewDesign);

    QVERIFY(scaled.resizeTo(window.width(), window.height()));
    QCOMPARE(widget->geometry(), geometry);
    if (pixelSize < 0) {
        // A font set in pixels would report a point size of -1, so reading 12 here proves that the
        // font was not touched.
        QCOMPARE(widget->font().pointSize(), 12);
    } else {
        QCOMPARE(widget->font().pixelSize(), pixelSize);
    }
}

void TestCustomLayout::widgetCreatedAfterRegistrationLeftAlone()
{
    ScaledForm scaled;
    ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    // This resize registers the widgets present, although at the design size it moves none of
    // them.
    QVERIFY(scaled.resizeTo(800, 480));

    QWidget* late = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    late->setFocusPolicy(Qt::StrongFocus);
    QVERIFY(scaled.resizeTo(1024, 600));
    ThemeColorSingleton::instance()->setColor(Yellow);
    QCOMPARE(late->geometry(), designGeometry);
    QCOMPARE(late->font().pointSize(), 12);
    QCOMPARE(late->focusPolicy(), Qt::StrongFocus);
    QVERIFY(!late->property("ThemeColor").isValid());
}

void TestCustomLayout::deletedWidgetSkipped()
{
    ScaledForm scaled;
    QPointer<QWidget> doomed = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    QWidget* kept = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    // A child of the doomed widget goes with it, so the layout has to cope with two registered
    // widgets vanishing at once, one of them deleted by its parent.
    ScaledForm::designed(new QWidget, doomed, QRect(1, 2, 3, 4));
    QVERIFY(scaled.resizeTo(800, 480));

    delete doomed;
    QVERIFY(scaled.resizeTo(1024, 600));
    ThemeColorSingleton::instance()->setColor(Pale_Green);
    // Both the theme and the preview walk the registered widgets after the deletion; the preview
    // comes last, so its colour is the one left on the surviving widget.
    ThemeColorSingleton::instance()->setPreviewColor(Green);
    QCOMPARE(kept->geometry(), QRect(128, 50, 256, 37));
    QCOMPARE(kept->property("ThemeColor").toString(), QString("Green"));
}

void TestCustomLayout::themeSwitchSetsEveryRegisteredWidget()
{
    ScaledForm scaled;
    QWidget* hidden = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    hidden->hide();
    auto* area = new QScrollArea(scaled.form);
    area->setWidget(new QLabel("content"));
    QVERIFY(scaled.resizeTo(800, 480));

    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    // The search is recursive and also finds the parts the scroll area makes for itself, such as
    // its viewport and scroll bars. The size check keeps the loop from passing on a nearly empty
    // list.
    const QList<QWidget*> all = scaled.layout.findChildren<QWidget*>();
    QVERIFY(all.size() > 5);
    for (QWidget* widget : all)
        QCOMPARE(widget->property("ThemeColor").toString(), QString("Bright_Yellow"));
}

void TestCustomLayout::themeRuleTakesEffect()
{
    ScaledForm scaled;
    auto* label = static_cast<QLabel*>(ScaledForm::designed(new QLabel, scaled.form, designGeometry));
    label->setStyleSheet("QLabel[ThemeColor=\"Bright_Yellow\"]{background-color: rgb(215, 190, 0);}");
    QVERIFY(scaled.resizeTo(800, 480));

    // Another colour first, because the previous test leaves Bright_Yellow in force. Qt does not
    // re-evaluate a property selector when the property changes, so the label has to be styled
    // again for the rule to show.
    ThemeColorSingleton::instance()->setColor(Green);
    // The middle of the 200 x 30 label, which has no text, so the pixel is plain background.
    QVERIFY(renderImage(label).pixelColor(100, 15) != QColor(215, 190, 0));
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    QCOMPARE(renderImage(label).pixelColor(100, 15), QColor(215, 190, 0));
}

void TestCustomLayout::previewOnlyForVisibleWidgets()
{
    ScaledForm scaled;
    QWidget* visible = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    QWidget* hidden = ScaledForm::designed(new QWidget, scaled.form, designGeometry);
    hidden->hide();
    QVERIFY(scaled.resizeTo(800, 480));

    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    ThemeColorSingleton::instance()->setPreviewColor(Pale_Yellow);
    QCOMPARE(visible->property("ThemeColor").toString(), QString("Pale_Yellow"));
    QCOMPARE(scaled.form->property("ThemeColor").toString(), QString("Pale_Yellow"));
    // The hidden widget keeps the colour from setColor(), which reaches hidden widgets as well,
    // and the preview leaves the colour in force unchanged.
    QCOMPARE(hidden->property("ThemeColor").toString(), QString("Bright_Yellow"));
    QCOMPARE(ThemeColorSingleton::instance()->getColorEnum(), Bright_Yellow);
}

void TestCustomLayout::insertedRow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("beforeFirstResize");
    for (const QSize& window : {QSize(800, 480), QSize(1280, 768)})
        for (bool before : {false, true})
            QTest::newRow(qPrintable(QString("%1x%2, row set %3")
                                         .arg(window.width())
                                         .arg(window.height())
                                         .arg(before ? "before the first resize" : "once laid out")))
                << window << before;
}

// A child taking a row of its own under a header: the design grows by the row, the children from the row's top
// down move below it, a child covering the whole design keeps covering the layout, and whatever lies below is
// shortened with the vertical factor, so that nothing leaves the layout. Without the row, all is as designed.
void TestCustomLayout::insertedRow()
{
    QFETCH(QSize, window);
    QFETCH(bool, beforeFirstResize);
    CustomLayout layout(nullptr, 800, 480);
    QWidget* header = ScaledForm::designed(new QLabel("Header"), &layout, QRect(0, 0, 800, 34));
    QWidget* row = ScaledForm::designed(new QWidget, &layout, QRect(480, 34, 320, 30));
    QWidget* below = ScaledForm::designed(new QWidget, &layout, QRect(0, 34, 800, 446));
    // Its position is relative to the widget below the row, so it is scaled but not moved down by
    // the row's height.
    QWidget* last = ScaledForm::designed(new QLabel("Last"), below, QRect(10, 400, 100, 46));
    auto* cover = static_cast<SelfPlacing*>(ScaledForm::designed(new SelfPlacing, &layout, QRect(0, 0, 800, 480)));
    if (beforeFirstResize)
        layout.setInsertedRow(row);
    layout.resize(window);
    layout.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));
    // Set after showing, the row has to be laid out at once: the geometries are read with no
    // further resize or event processing.
    if (!beforeFirstResize)
        layout.setInsertedRow(row);
    QCOMPARE(layout.insertedRow(), row);

    const double x = window.width() / 800.0;
    // 480 plus the row's 30 makes a design height of 510. In the 480 high window the factor is
    // 0.941: the header's 34 becomes 32, the row's 30 becomes 28, and the widget below starts at
    // 60.
    const double y = window.height() / 510.0;
    QCOMPARE(CustomLayout::getScaleFactorX(), x);
    QCOMPARE(CustomLayout::getScaleFactorY(), y);
    QCOMPARE(CustomLayout::getScaleFactor(), qMin(x, y));
    const auto scaled = [x, y](int left, int top, int width, int height) {
        return QRect(int(left * x), int(top * y), int(width * x), int(height * y));
    };
    QCOMPARE(header->geometry(), scaled(0, 0, 800, 34));
    QCOMPARE(row->geometry(), scaled(480, 34, 320, 30));
    QCOMPARE(below->geometry(), scaled(0, 64, 800, 446));
    QCOMPARE(last->geometry(), scaled(10, 400, 100, 46));
    // Scaled like the others, the cover would be only 451 high in the 480 high window, as 480 x
    // 480/510 = 451.8.
    QCOMPARE(cover->geometry(), layout.rect());
    // Its size kept, the cover still places its child itself.
    QCOMPARE(cover->footer->geometry(), QRect(0, layout.height() - 10, layout.width(), 10));
    QCOMPARE(header->font().pixelSize(), int(12 * qMin(x, y) * 4 / 3));
    // bottom() is top + height - 1, so adjoining widgets pass. In the 480 high window the row ends
    // at 59 and the next widget starts at 60.
    QVERIFY(row->geometry().bottom() < below->geometry().top());
    QVERIFY(header->geometry().bottom() < row->geometry().top());
    QVERIFY(below->geometry().bottom() < layout.height());

    // Taking the row away also lays out at once and returns the design height to 480, so the
    // widget below goes back to its design top of 34, which is 54 in the 768 high window.
    layout.setInsertedRow(nullptr);
    QCOMPARE(CustomLayout::getScaleFactorY(), window.height() / 480.0);
    QCOMPARE(below->geometry(), QRect(0, int(34 * window.height() / 480.0), window.width(),
                                      int(446 * window.height() / 480.0)));
    QCOMPARE(cover->geometry(), layout.rect());
    QCOMPARE(cover->footer->geometry(), QRect(0, layout.height() - 10, layout.width(), 10));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestCustomLayout)
#include "tst_customlayout.moc"
