/*
 * Checks how OutlinedTextLabel splits marked text into upright and italic runs, how it sizes
 * itself to a sample text, and when it draws anew. The drawing tests share giveProperty(), which
 * sets one property to one of two values, and giveFirstValues(), which brings a label to a known
 * start. From there they compare rendered images, or count paints, as a property changes, repeats
 * or goes back.
 */
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include "PaintCounter.h"
#include "WidgetChecks.h"
#include "widgets/OutlinedTextLabel.h"

class TestOutlinedTextLabel : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void sizeHintBeforeMeasuring();
    void measuringEmitsOnlyOnChange();
    void measuringFitsSampleInItalics();
    void outline_data();
    void outline();
    void redrawnAfterEveryChange_data();
    void redrawnAfterEveryChange();
    void sameValueAgainDrawsNothing_data();
    void sameValueAgainDrawsNothing();
    void backAndForthShowsEachValue_data();
    void backAndForthShowsEachValue();
};

// runs and italic belong together by index: run n is italic when flag n is true, so both lists of
// a row have the same length.
void TestOutlinedTextLabel::runs_data()
{
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QList<bool>>("italic");
    QTest::newRow("marked unit") << "12.5 <i>m</i>" << "12.5 m" << QStringList{"12.5 ", "m"}
                                 << QList<bool>{false, true};
    QTest::newRow("marked start") << "<i>Depth</i> 5" << "Depth 5" << QStringList{"Depth", " 5"}
                                  << QList<bool>{true, false};
    QTest::newRow("no marks") << "Depth" << "Depth" << QStringList{"Depth"} << QList<bool>{false};
    QTest::newRow("two marked words") << "<i>a</i>b<i>c</i>" << "abc" << QStringList{"a", "b", "c"}
                                      << QList<bool>{true, false, true};
    QTest::newRow("empty") << "" << "" << QStringList() << QList<bool>();
    // A mark that is never closed lasts to the end of the text.
    QTest::newRow("unclosed mark") << "<i>abc" << "abc" << QStringList{"abc"} << QList<bool>{true};
    // A closing mark without an opening one is dropped and does not split the run.
    QTest::newRow("stray closing mark") << "a</i>b" << "ab" << QStringList{"ab"} << QList<bool>{false};
    // Marks do not nest: the inner opening mark is dropped, so "a" and "b" stay one run, and the
    // first closing mark ends the italics, leaving "c" upright.
    QTest::newRow("nested mark") << "x<i>a<i>b</i>c" << "xabc" << QStringList{"x", "ab", "c"}
                                 << QList<bool>{false, true, false};
    // Only lower-case marks are recognised; others stay in the text as characters.
    QTest::newRow("marks in other case") << "1<I>m</I>" << "1<I>m</I>" << QStringList{"1<I>m</I>"}
                                         << QList<bool>{false};
}

void TestOutlinedTextLabel::runs()
{
    QFETCH(QString, marked);
    QFETCH(QString, plain);
    QFETCH(QStringList, runs);
    QFETCH(QList<bool>, italic);

    OutlinedTextLabel label;
    // Leaves two runs behind, so the comparisons fail if setText() adds to the old runs instead of
    // replacing them.
    label.setText("previous <i>text</i>");
    label.setText(marked);
    QCOMPARE(label.text(), plain);
    QCOMPARE(label.textRuns(), runs);
    QCOMPARE(label.italicRuns(), italic);
}

void TestOutlinedTextLabel::sizeHintBeforeMeasuring()
{
    OutlinedTextLabel label;
    QCOMPARE(label.sizeHint(), QSize(9, 9));
    QCOMPARE(label.contentsMargins(), QMargins(5, 5, 5, 5));
    // Setting a text does not size the label.
    label.setText("12.5 <i>m</i>");
    QCOMPARE(label.sizeHint(), QSize(9, 9));
}

void TestOutlinedTextLabel::measuringEmitsOnlyOnChange()
{
    OutlinedTextLabel label;
    QSignalSpy spy(&label, &OutlinedTextLabel::sizeAdjusted);
    label.adjustSizeToText("");
    // An empty sample measures 0 by 0, and the margins of 5 on each side make it 10 by 10. That
    // differs from the initial hint of 9 by 9, so even this first measuring emits.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(label.sizeHint(), QSize(10, 10));
    label.adjustSizeToText("");
    // The same result again is no change, so the count stays.
    QCOMPARE(spy.count(), 1);

    QFont font;
    font.setPixelSize(30);
    label.setTextFont(font);
    label.adjustSizeToText("888.8 m");
    QCOMPARE(spy.count(), 2);
    label.adjustSizeToText("888.8 m");
    QCOMPARE(spy.count(), 2);
    // An empty sample measures the stored one again, here in a larger font.
    font.setPixelSize(40);
    label.setTextFont(font);
    label.adjustSizeToText("");
    QCOMPARE(spy.count(), 3);
}

void TestOutlinedTextLabel::measuringFitsSampleInItalics()
{
    OutlinedTextLabel label;
    QFont font;
    font.setPixelSize(30);
    label.setTextFont(font);
    label.adjustSizeToText("888.8 m");

    QFont italic = font;
    italic.setItalic(true);
    // Repeats the measuring independently: the sample has no marks and the font is upright, yet
    // the expected size is that of the italic form. Adding 0.5 before qFloor() rounds to the
    // nearest pixel, so 97.4 gives 97 and 97.6 gives 98.
    QPainterPath path;
    path.addText(QPointF(0, 0), italic, "888.8 m");
    const QSize measured(qFloor(path.controlPointRect().width() + 0.5),
                         qFloor(path.controlPointRect().height() + 0.5));
    // Guards against a font that yields an empty path, with which the comparison below would check
    // little more than the margins.
    QVERIFY(measured.width() > 30);
    // The 10 is the margin of 5 on both sides.
    QCOMPARE(label.sizeHint(), measured + QSize(10, 10));
    // Measuring also resizes the label, not just its hint.
    QCOMPARE(label.size(), label.sizeHint());
}

void TestOutlinedTextLabel::outline_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("outlineSeen");
    QTest::newRow("width 2") << 2 << true;
    QTest::newRow("width 0") << 0 << false;
}

void TestOutlinedTextLabel::outline()
{
    QFETCH(int, width);
    QFETCH(bool, outlineSeen);

    const QColor plate(40, 40, 40);
    const QColor textColour(82, 255, 96);
    // With width 0 the test must find no outline pixel, so it uses red, which neither the plate
    // nor the text has.
    const QColor outlineColour = outlineSeen ? QColor(Qt::black) : QColor(255, 0, 0);
    OutlinedTextLabel label;
    QFont font;
    font.setPixelSize(60);
    font.setBold(true);
    label.setTextFont(font);
    label.setTextColor(textColour);
    label.setOutlineColor(outlineColour);
    label.setOutlineWidth(width);
    label.setBackgroundColor(plate);
    label.setText("12.5 <i>m</i>");
    label.adjustSizeToText("12.5 m");

    QImage image(label.size(), QImage::Format_ARGB32);
    // White is none of the colours counted below, so the pixels found were drawn by the label.
    image.fill(Qt::white);
    label.render(&image);
    // countPixels() is given the exact colours, and the large bold type leaves areas of pure text
    // colour inside the strokes.
    QVERIFY(countPixels(image, plate.rgb()) > 20);
    QVERIFY(countPixels(image, textColour.rgb()) > 20);
    QCOMPARE(countPixels(image, outlineColour.rgb()) > 0, outlineSeen);
}

namespace {

// giveFirstValues() goes through this list in order. The font comes before the sample, which is
// measured in it, and the sample comes last, so it decides the label's starting size.
const char* const readoutProperties[] = {"text", "text colour", "outline colour", "outline width", "plate colour",
                                         "font", "size", "sample"};

// Gives the label's property its first value (0) or another one (1).
void giveProperty(OutlinedTextLabel& label, const QString& property, int value)
{
    if (property == "text") {
        label.setText(value == 0 ? "12.5 <i>m</i>" : "13.5 <i>m</i>");
    } else if (property == "text colour") {
        label.setTextColor(value == 0 ? QColor(82, 255, 96) : QColor(215, 190, 0));
    } else if (property == "outline colour") {
        label.setOutlineColor(value == 0 ? QColor(Qt::black) : QColor(0, 0, 255));
    } else if (property == "outline width") {
        label.setOutlineWidth(value == 0 ? 2 : 4);
    } else if (property == "plate colour") {
        label.setBackgroundColor(value == 0 ? QColor(40, 40, 40) : QColor(90, 90, 90));
    } else if (property == "font") {
        QFont font;
        font.setPixelSize(value == 0 ? 40 : 30);
        font.setBold(true);
        label.setTextFont(font);
    } else if (property == "size") {
        // Relative to the current hint: after giveFirstValues() the label already has that size,
        // so value 0 changes nothing and value 1 makes it 7 pixels higher.
        label.resize(label.sizeHint() + QSize(0, value == 0 ? 0 : 7));
    } else {
        label.adjustSizeToText(value == 0 ? "888.8 m" : "88.8 m");
    }
}

// A read-out with the first value of every property.
void giveFirstValues(OutlinedTextLabel& label)
{
    for (const char* property : readoutProperties)
        giveProperty(label, property, 0);
}

} // namespace

void TestOutlinedTextLabel::redrawnAfterEveryChange_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : readoutProperties)
        if (QString(change) != "sample")
            QTest::newRow(change) << QString(change);
}

void TestOutlinedTextLabel::redrawnAfterEveryChange()
{
    QFETCH(QString, change);
    OutlinedTextLabel label;
    giveFirstValues(label);
    const QImage before = renderImage(&label);
    // Two renderings without a change must match, or the difference checked below would prove
    // nothing.
    QCOMPARE(renderImage(&label), before);

    giveProperty(label, change, 1);
    const QImage after = renderImage(&label);
    // Cut to the earlier size, because images of different sizes are unequal anyway. For "size",
    // the label 7 pixels higher must differ within the old area.
    QVERIFY(after.copy(before.rect()) != before);
}

void TestOutlinedTextLabel::sameValueAgainDrawsNothing_data()
{
    QTest::addColumn<QString>("property");
    for (const char* property : readoutProperties)
        QTest::newRow(property) << QString(property);
}

// A read-out is given its values as often as they arrive: one it has already costs no paint, another one paint.
void TestOutlinedTextLabel::sameValueAgainDrawsNothing()
{
    QFETCH(QString, property);
    OutlinedTextLabel label;
    giveFirstValues(label);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // Handles the paints still pending from showing the window, so that they are not counted.
    QCoreApplication::processEvents();
    PaintCounter paints(&label);

    // The label has value 0 already, so the first two rounds must cost no paint and the third
    // exactly one.
    for (int value : {0, 0, 1}) {
        giveProperty(label, property, value);
        // Events are handled after each value; otherwise Qt could merge several updates into one
        // paint and hide a needless one.
        QCoreApplication::processEvents();
    }
    QCOMPARE(paints.paints, 1);
}

void TestOutlinedTextLabel::backAndForthShowsEachValue_data()
{
    QTest::addColumn<QString>("property");
    for (const char* property : readoutProperties)
        QTest::newRow(property) << QString(property);
}

// A read-out that goes back and forth between two values (the earlier drawing is kept for it) shows each one as
// a label given only that value would.
void TestOutlinedTextLabel::backAndForthShowsEachValue()
{
    QFETCH(QString, property);
    OutlinedTextLabel label;
    giveFirstValues(label);
    const QImage first = renderImage(&label);
    giveProperty(label, property, 1);
    const QImage second = renderImage(&label);
    // If both values looked alike, the comparisons in the loop could not tell a wrong drawing from
    // the right one.
    QVERIFY(second != first);
    for (int round = 0; round < 2; ++round) {
        giveProperty(label, property, 0);
        // Compared with the image from before the first change, so a kept drawing of the other
        // value would show up here.
        QCOMPARE(renderImage(&label), first);
        giveProperty(label, property, 1);
        QCOMPARE(renderImage(&label), second);
    }
    // Another property changed between them: the kept drawing no longer fits either value.
    giveProperty(label, property, 0);
    // The label has so far been drawn with this other property at its first value only. When the
    // tested property is the text itself, the plate colour takes its place.
    giveProperty(label, property == "text" ? "plate colour" : "text", 1);
    // Has never had the second value of the tested property, so it cannot hold a drawing of it.
    OutlinedTextLabel fresh;
    giveFirstValues(fresh);
    giveProperty(fresh, property == "text" ? "plate colour" : "text", 1);
    QCOMPARE(renderImage(&label), renderImage(&fresh));
}

QTEST_MAIN(TestOutlinedTextLabel)
#include "tst_outlinedtextlabel.moc"
