/*
 * Sends depth records into the runtime object and compares the cells of the information panel's
 * table with what the property infos report. The runtime object comes from ESDataClass::instance()
 * and is shared by all tests, so init() puts the depth back before each one. The theme colour is
 * shared in the same way, and the test that compares text colours sets it first. Most tests use
 * the Panel helper, whose window decides whether the panel counts as shown.
 */
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/InformationWidget.h"
#include "widgets/ThemeColorSingleton.h"

// The value panel: one line per name, texts that follow only while shown, the limit background of runtime
// values, theme-coloured texts and the sizes scaled against the base size.
class TestInformationWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void oneLinePerName();
    void hiddenPanelCatchesUpOnShow();
    void limitBackgroundOfRuntimeValues();
    void themeRecoloursEveryPanel();
    void sizes_data();
    void sizes();
};

namespace {

// The limits are 1.0 to 100.0: the tests use 20 to 50 as values within them, 120 and 150 as values
// beyond.
const QString depthLimits = "name=DepthSurface nameToDisplay=Depth validator=float;1.0;100.0";

void receiveDepth(double depth)
{
    // Fixed notation with one decimal, so 20 is sent as DepthSurface=20.0 and never with an
    // exponent.
    const QString record = QString("Type_Runtime,SingleProperty,ESRuntime,DepthSurface=%1").arg(depth, 0, 'f', 1);
    // A failure here marks the running test as failed but returns only from this helper; the test
    // itself goes on.
    QVERIFY(ESDataClass::instance()->getRuntime()->deserializeSingleProperty(record));
}

QTableWidget* tableOf(InformationWidget& panel)
{
    return panel.findChild<QTableWidget*>();
}

// The panel is a child of the window and is deleted with it. The window must stay declared before
// the panel, whose initializer takes its address. Nothing is shown until a test shows the window.
struct Panel {
    QWidget window;
    InformationWidget* panel = new InformationWidget(&window);
    Panel()
    {
        // Base size and actual size are equal, so the panel is at scale 1.
        panel->setBaseSize(481, 371);
        panel->resize(481, 371);
    }
    QTableWidget* table() { return tableOf(*panel); }
    // Column 0 holds the name, column 1 is an empty spacer and column 2 holds the value.
    QTableWidgetItem* value(int row) { return table()->item(row, 2); }
};

} // namespace

void TestInformationWidget::init()
{
    // Qt Test calls init() before each test function. The depth starts within the limits, whatever
    // the test before left behind.
    receiveDepth(20.0);
}

void TestInformationWidget::oneLinePerName()
{
    RuntimePropertyInfo first(depthLimits, ESDataClass::instance()->getRuntime());
    // Same name as the first but another displayed name: the second is not added, and the line
    // keeps the first one's name.
    RuntimePropertyInfo second("name=DepthSurface nameToDisplay=Other_Depth", ESDataClass::instance()->getRuntime());
    Panel f;
    QCOMPARE(f.table()->accessibleDescription(), QString("ExcludeFromCL"));
    f.panel->addInformation(&first);
    f.panel->addInformation(&second);
    QCOMPARE(f.table()->rowCount(), 1);
    QCOMPARE(f.table()->columnCount(), 3);
    QCOMPARE(f.table()->item(0, 0)->text(), first.getDisplayedName());
    QCOMPARE(f.value(0)->text(), first.getText());
    QVERIFY(!f.table()->item(0, 1));
}

void TestInformationWidget::hiddenPanelCatchesUpOnShow()
{
    RuntimePropertyInfo depth(depthLimits, ESDataClass::instance()->getRuntime());
    Panel f;
    f.panel->addInformation(&depth);
    const QString before = f.value(0)->text();
    receiveDepth(30.0);
    QCOMPARE(f.value(0)->text(), before);
    // The property info has already moved on to 30.0, which proves that the cell stayed behind
    // because the panel is hidden and not because nothing arrived.
    QVERIFY(depth.getText() != before);

    f.window.show();
    // No event loop runs between show() and this check, so the cell must be brought up to date
    // during show() itself.
    QCOMPARE(f.value(0)->text(), depth.getText());
    receiveDepth(40.0);
    QCOMPARE(f.value(0)->text(), depth.getText());

    // Hidden again: the cell keeps its last text.
    const QString shown = f.value(0)->text();
    f.window.hide();
    receiveDepth(50.0);
    QCOMPARE(f.value(0)->text(), shown);
}

void TestInformationWidget::limitBackgroundOfRuntimeValues()
{
    RuntimePropertyInfo runtime(depthLimits, ESDataClass::instance()->getRuntime());
    // Has the same limits and would be beyond them too, but it is no runtime value and so stays
    // without a background. It needs a name of its own, as equal names share one line.
    ValuePropertyInfo setup("name=DepthSurface_Setup nameToDisplay=Setup_Depth validator=float;1.0;100.0",
                            ESDataClass::instance()->getRuntime());
    Panel f;
    receiveDepth(150.0);
    QVERIFY(!runtime.isValueOk());
    f.panel->addInformation(&runtime);
    f.panel->addInformation(&setup);
    f.window.show();
    const QColor limit(180, 180, 85, 128);
    QCOMPARE(f.value(0)->background(), QBrush(limit));
    // A default QBrush means that no background is set.
    QCOMPARE(f.value(1)->background(), QBrush());

    receiveDepth(50.0);
    QVERIFY(runtime.isValueOk());
    QCOMPARE(f.value(0)->background(), QBrush());
    receiveDepth(120.0);
    QCOMPARE(f.value(0)->background(), QBrush(limit));
    QCOMPARE(f.value(1)->background(), QBrush());
}

void TestInformationWidget::themeRecoloursEveryPanel()
{
    RuntimePropertyInfo depth(depthLimits, ESDataClass::instance()->getRuntime());
    Panel shown;
    // This panel stays hidden throughout: unlike the value texts, the text colours change without
    // waiting for the panel to be shown.
    Panel hidden;
    shown.panel->addInformation(&depth);
    hidden.panel->addInformation(&depth);
    shown.window.show();
    // Two themes in turn make at least one pass a real change, whatever theme was set before.
    for (enum_ColorPalette theme : {Bright_Yellow, Pale_Green}) {
        ThemeColorSingleton::instance()->setColor(theme);
        const QBrush text(CustomColorDefinitions::getColor(theme));
        for (Panel* f : {&shown, &hidden}) {
            QCOMPARE(f->table()->item(0, 0)->foreground(), text);
            QCOMPARE(f->value(0)->foreground(), text);
        }
    }
    // A preview is not followed.
    ThemeColorSingleton::instance()->setPreviewColor(Yellow);
    QCOMPARE(shown.value(0)->foreground(), QBrush(CustomColorDefinitions::getColor(Pale_Green)));
}

void TestInformationWidget::sizes_data()
{
    QTest::addColumn<QSize>("baseSize");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("spacer");
    QTest::addColumn<int>("rows");
    QTest::newRow("base size") << QSize(481, 371) << QSize(481, 371) << 19 << 24 << 28;
    // 962 / 481 and 742 / 371 are both 2, so font 19, spacer 24 and row height 28 become 38, 48
    // and 56.
    QTest::newRow("twice") << QSize(481, 371) << QSize(962, 742) << 38 << 48 << 56;
    // A base width of 0 gives no scale to work with. The -1 entries tell sizes() to expect the
    // table's unscaled values.
    QTest::newRow("no base size") << QSize(0, 371) << QSize(962, 742) << -1 << -1 << -1;
}

void TestInformationWidget::sizes()
{
    QFETCH(QSize, baseSize);
    QFETCH(QSize, size);
    QFETCH(int, font);
    QFETCH(int, spacer);
    QFETCH(int, rows);
    RuntimePropertyInfo depth(depthLimits, ESDataClass::instance()->getRuntime());
    InformationWidget panel;
    panel.addInformation(&depth);
    QTableWidget* table = tableOf(panel);
    // Read before the base size is set, as these are what the table must keep when there is no
    // scale. The information is added first because row 0 must exist to have a height.
    const int unscaledFont = table->font().pixelSize();
    const int unscaledColumn = table->columnWidth(1);
    const int unscaledRow = table->rowHeight(0);
    panel.setBaseSize(baseSize);
    panel.resize(size);
    // Qt holds back the resize event of a hidden widget until it is shown, so the sizes are
    // compared only after this call.
    panel.show();
    QCOMPARE(table->size(), size);
    QCOMPARE(table->font().pixelSize(), font > 0 ? font : unscaledFont);
    QCOMPARE(table->columnWidth(1), spacer > 0 ? spacer : unscaledColumn);
    QCOMPARE(table->rowHeight(0), rows > 0 ? rows : unscaledRow);
    if (font > 0)
        QCOMPARE(table->font().family(), QString("Courier New"));
}

QTEST_MAIN(TestInformationWidget)
#include "tst_informationwidget.moc"
