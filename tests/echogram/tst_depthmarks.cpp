#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "echogram/DepthMarks.h"
#include "widgets/ThemeColorSingleton.h"

// The depth scale on a drawing widget (ticks, labels, scale) and printed onto an image.
class TestDepthMarks : public QObject
{
    Q_OBJECT
private slots:
    void ticksAndLabelsPerRange_data();
    void ticksAndLabelsPerRange();
    void tickLengthsUseSinglePrecisionFactors();
    void fullSizeScale();
    void rangeWithoutTableHasNoMarks();
    void labelsHiddenUntilShownAndRebuilt();
    void scaleChangedInPlaceAsMadeAnew_data();
    void scaleChangedInPlaceAsMadeAnew();
    void rangeAtWidgetSize_data();
    void rangeAtWidgetSize();
    void labelsKeptWhileTheirNumberStays();
    void themeColourNameOnLabels();
    void printing();
};

namespace {

// The rows' range without a table of marks (14.9) is noted as a bug.
void expectNoteOfRangeWithoutTable(const QList<double>& ranges)
{
    if (ranges.contains(14.9))
        QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
}

QStringList labelTexts(const DepthMarks& marks)
{
    QStringList texts;
    for (QLabel* label : marks.getRightLabels())
        texts << label->text();
    return texts;
}

// A view of the runtime page's kind: black, with a caption made after the depth scale.
struct ScaleView
{
    explicit ScaleView(const QSize& size)
    {
        view.setAutoFillBackground(true);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, Qt::black);
        view.setPalette(palette);
        view.resize(size);
        marks.reset(new DepthMarks(&view));
        caption = new QLabel("CAPTION WIDE ENOUGH TO REACH THE SCALE", &view);
        caption->setStyleSheet("QLabel{color:white;background:rgb(0,0,128);font-size:20pt;}");
        caption->adjustSize();
        marks->setLabelsVisible(true);
    }
    // Each label's text, place and look, in the order of the list.
    QStringList labelStates() const
    {
        QStringList states;
        for (QLabel* label : marks->getRightLabels()) {
            const QRect g = label->geometry();
            states << QString("%1 %2,%3 %4x%5 %6 %7")
                          .arg(label->text())
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height())
                          .arg(label->isVisibleTo(&view))
                          .arg(label->styleSheet());
        }
        return states;
    }

    QWidget view;
    QScopedPointer<DepthMarks> marks;
    QLabel* caption = nullptr;
};

} // namespace

void TestDepthMarks::ticksAndLabelsPerRange_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<double>>("lastValues");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("2, steps of 0.1, major every 5th") << 2.0 << 21 << QList<double>{1.9, 2.0}
                                                     << QStringList{"0.5 ", "1.0 ", "1.5 "};
    QTest::newRow("15, major every 3rd") << 15.0 << 16 << QList<double>{14.0, 15.0}
                                         << QStringList{"3 ", "6 ", "9 ", "12 "};
    QTest::newRow("50") << 50.0 << 11 << QList<double>{45.0, 50.0} << QStringList{"10 ", "20 ", "30 ", "40 "};
    QTest::newRow("130 ends on the range") << 130.0 << 12 << QList<double>{125.0, 130.0}
                                           << QStringList{"25 ", "50 ", "75 ", "100 ", "125 "};
    QTest::newRow("2250") << 2250.0 << 24 << QList<double>{2200.0, 2250.0}
                          << QStringList{"500 ", "1000 ", "1500 ", "2000 "};
    QTest::newRow("19500, the fewest ticks") << 19500.0 << 11 << QList<double>{18000.0, 19500.0}
                                             << QStringList{"4000 ", "8000 ", "12000 ", "16000 "};
}

void TestDepthMarks::ticksAndLabelsPerRange()
{
    QFETCH(double, range);
    QFETCH(int, ticks);
    QFETCH(QList<double>, lastValues);
    QFETCH(QStringList, labels);

    QWidget view;
    view.resize(600, 500);
    DepthMarks marks(&view);
    marks.setLabelsVisible(true);
    marks.resizeDepthMarks();
    marks.setDepthRange(range);

    QCOMPARE(marks.getRightTicks().size(), ticks);
    QCOMPARE(marks.getLeftTicks().size(), ticks);
    QCOMPARE(marks.markValue(ticks - 2), lastValues.at(0));
    QCOMPARE(marks.markValue(ticks - 1), lastValues.at(1));
    QCOMPARE(labelTexts(marks), labels);
    QCOMPARE(marks.getRightTicks().first().y1(), 0);
    QCOMPARE(marks.getRightTicks().last().y1(), 500);
    // Each label ends at the inner end of its tick and is centred on it.
    for (QLabel* label : marks.getRightLabels()) {
        QCOMPARE(label->parentWidget(), &view);
        QCOMPARE(label->accessibleDescription(), QString("ExcludeFromCL"));
        QVERIFY(label->testAttribute(Qt::WA_TranslucentBackground));
        const int y = label->y() + label->height() / 2;
        const auto tick = std::find_if(marks.getRightTicks().cbegin(), marks.getRightTicks().cend(),
                                       [y](const QLine& line) { return line.y1() == y; });
        QVERIFY2(tick != marks.getRightTicks().cend(), qPrintable(label->text()));
        QCOMPARE(label->x() + label->width(), tick->x1());
        QCOMPARE(tick->x1(), 588); // major: 600 x 0.98
    }
}

void TestDepthMarks::tickLengthsUseSinglePrecisionFactors()
{
    QWidget view;
    view.resize(500, 400);
    DepthMarks marks(&view);
    marks.resizeDepthMarks();
    marks.setDepthRange(50.0);

    const QList<QLine> right = marks.getRightTicks();
    const QList<QLine> left = marks.getLeftTicks();
    QCOMPARE(right.at(0), QLine(490, 0, 500, 0));
    QCOMPARE(right.at(1), QLine(495, 40, 500, 40));
    QCOMPARE(left.at(0), QLine(9, 0, 0, 0));
    QCOMPARE(left.at(1), QLine(4, 40, 0, 40));
    QCOMPARE(marks.depthToY(25.0), 200);
}

void TestDepthMarks::fullSizeScale()
{
    QWidget view;
    view.resize(600, 500);
    DepthMarks marks(&view);
    marks.setLabelsVisible(true);
    marks.resizeDepthMarks();
    marks.setDepthRange(500.0);

    QList<int> rows;
    for (const QLine& tick : marks.getRightTicks())
        rows << tick.y1();
    QCOMPARE(rows, (QList<int>{0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500}));
    QCOMPARE(marks.getLabelFontPt(), 29);
    QVERIFY(!marks.getRightLabels().isEmpty());
    for (QLabel* label : marks.getRightLabels())
        QCOMPARE(label->styleSheet(), QString("QLabel{font-size:29pt;}"));
}

void TestDepthMarks::rangeWithoutTableHasNoMarks()
{
    QWidget view;
    view.resize(600, 500);
    DepthMarks marks(&view);
    marks.setLabelsVisible(true);
    marks.resizeDepthMarks();
    marks.setDepthRange(50.0);
    QVERIFY(!marks.getRightLabels().isEmpty());

    QTest::ignoreMessage(QtDebugMsg, "Bug in depthmarks, wrong depth range!");
    marks.setDepthRange(14.9);
    QVERIFY(marks.getRightTicks().isEmpty());
    QVERIFY(marks.getLeftTicks().isEmpty());
    QVERIFY(marks.getRightLabels().isEmpty());
    QVERIFY(view.findChildren<QLabel*>().isEmpty());
}

void TestDepthMarks::labelsHiddenUntilShownAndRebuilt()
{
    QWidget view;
    view.resize(600, 500);
    view.show();
    DepthMarks marks(&view);
    marks.resizeDepthMarks();
    marks.setDepthRange(50.0);
    QCOMPARE(marks.getRightLabels().size(), 4);
    for (QLabel* label : marks.getRightLabels())
        QVERIFY(!label->isVisible());

    marks.setLabelsVisible(true);
    for (QLabel* label : marks.getRightLabels())
        QVERIFY(!label->isVisible());

    marks.resizeDepthMarks();
    QCOMPARE(marks.getRightLabels().size(), 4);
    QCOMPARE(view.findChildren<QLabel*>().size(), 4);
    for (QLabel* label : marks.getRightLabels())
        QVERIFY(label->isVisible());
}

void TestDepthMarks::scaleChangedInPlaceAsMadeAnew_data()
{
    QTest::addColumn<QList<double>>("ranges");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("finalSize");

    // A range in metres, feet and fathoms in turn, as a received depth unit changes it.
    QTest::newRow("100 m, 300 ft, 50 fm") << QList<double>{100.0, 300.0, 50.0} << QSize(628, 447) << QSize(628, 447);
    QTest::newRow("fewer labels, then more") << QList<double>{20.0, 2250.0, 2.0} << QSize(628, 447) << QSize(628, 447);
    QTest::newRow("one decimal to none") << QList<double>{10.0, 15.0} << QSize(628, 447) << QSize(628, 447);
    QTest::newRow("new size, smaller figures") << QList<double>{50.0, 160.0} << QSize(1000, 700) << QSize(300, 200);
    QTest::newRow("a range without marks, then one with")
        << QList<double>{50.0, 14.9, 80.0} << QSize(628, 447) << QSize(628, 447);
}

// Labels given new texts and places show what labels made for the last scale alone show, over the view's
// other children as those would be.
void TestDepthMarks::scaleChangedInPlaceAsMadeAnew()
{
    QFETCH(QList<double>, ranges);
    QFETCH(QSize, size);
    QFETCH(QSize, finalSize);

    expectNoteOfRangeWithoutTable(ranges);
    ScaleView changed(size);
    changed.marks->resizeDepthMarks();
    for (double range : ranges) {
        changed.marks->setDepthRange(range);
        // A child placed over the labels meanwhile, as one made after them would be.
        changed.caption->raise();
    }
    changed.view.resize(finalSize);
    changed.marks->resizeDepthMarks();
    changed.marks->setDepthRange(ranges.last());

    ScaleView anew(finalSize);
    anew.marks->setDepthRange(ranges.last());
    anew.marks->resizeDepthMarks();

    QVERIFY(!anew.marks->getRightLabels().isEmpty());
    QCOMPARE(changed.labelStates(), anew.labelStates());
    const auto shownLabels = [](const ScaleView& scale) {
        int shown = 0;
        for (const QLabel* label : scale.view.findChildren<QLabel*>())
            shown += label->isVisibleTo(&scale.view);
        return shown;
    };
    QCOMPARE(shownLabels(changed), shownLabels(anew));
    // The caption reaches under the figures at the right edge.
    changed.caption->move(finalSize.width() - changed.caption->width() + 20,
                          changed.marks->getRightLabels().first()->y());
    anew.caption->move(changed.caption->pos());
    QCOMPARE(changed.view.grab().toImage(), anew.view.grab().toImage());
}

void TestDepthMarks::rangeAtWidgetSize_data()
{
    scaleChangedInPlaceAsMadeAnew_data();
}

// A range taken at the view's size, which changed meanwhile, places ticks and labels as the range set and the
// size followed after it do.
void TestDepthMarks::rangeAtWidgetSize()
{
    QFETCH(QList<double>, ranges);
    QFETCH(QSize, size);
    QFETCH(QSize, finalSize);

    expectNoteOfRangeWithoutTable(ranges);
    ScaleView atSize(size);
    ScaleView twoSteps(size);
    for (ScaleView* scale : {&atSize, &twoSteps}) {
        scale->view.show();
        scale->marks->resizeDepthMarks();
    }
    for (double range : ranges) {
        atSize.view.resize(range == ranges.last() ? finalSize : size);
        twoSteps.view.resize(atSize.view.size());
        atSize.marks->setDepthRangeAtWidgetSize(range);
        twoSteps.marks->setDepthRange(range);
        twoSteps.marks->resizeDepthMarks();
        QCOMPARE(atSize.labelStates(), twoSteps.labelStates());
        QCOMPARE(atSize.marks->getRightTicks(), twoSteps.marks->getRightTicks());
    }
    QVERIFY(!atSize.marks->getRightLabels().isEmpty());
    QCOMPARE(atSize.view.grab().toImage(), twoSteps.view.grab().toImage());
}

// A scale set again as it is, or to another range, keeps the label objects: none is deleted and made again.
void TestDepthMarks::labelsKeptWhileTheirNumberStays()
{
    ScaleView scale(QSize(628, 447));
    scale.marks->resizeDepthMarks();
    scale.marks->setDepthRange(100.0);
    const QList<QLabel*> first = scale.marks->getRightLabels();
    QCOMPARE(first.size(), 4);
    QList<QPointer<QLabel>> kept;
    for (QLabel* label : first)
        kept << label;
    const QStringList states = scale.labelStates();

    scale.marks->setDepthRange(100.0);
    scale.marks->resizeDepthMarks();
    QCOMPARE(scale.marks->getRightLabels(), first);
    QCOMPARE(scale.labelStates(), states);

    // Four labels too, other texts.
    scale.marks->setDepthRange(50.0);
    QCOMPARE(scale.marks->getRightLabels(), first);
    QCOMPARE(scale.labelStates().size(), 4);
    QVERIFY(scale.labelStates() != states);
    for (const QPointer<QLabel>& label : kept)
        QVERIFY(label);
    QCOMPARE(scale.view.findChildren<QLabel*>().size(), 5);

    // Five labels, four, five again: the fifth is kept aside hidden meanwhile and comes back.
    scale.marks->setDepthRange(300.0);
    const QList<QLabel*> five = scale.marks->getRightLabels();
    QCOMPARE(five.size(), 5);
    QCOMPARE(five.mid(0, 4), first);
    scale.marks->setDepthRange(50.0);
    QCOMPARE(scale.marks->getRightLabels(), first);
    QVERIFY(!five.last()->isVisibleTo(&scale.view));
    scale.marks->setDepthRange(300.0);
    QCOMPARE(scale.marks->getRightLabels(), five);
    QVERIFY(five.last()->isVisibleTo(&scale.view));
    QCOMPARE(scale.view.findChildren<QLabel*>().size(), 6);
}

void TestDepthMarks::themeColourNameOnLabels()
{
    QWidget view;
    view.resize(600, 500);
    DepthMarks marks(&view);
    marks.resizeDepthMarks();
    // Five labels, then four: one is kept aside for a later scale.
    marks.setDepthRange(300.0);
    marks.setDepthRange(50.0);
    for (QLabel* label : marks.getRightLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Bright_Green"));

    ThemeColorSingleton::instance()->setColor(Pale_Yellow);
    marks.setThemeColor(Qt::blue);
    for (QLabel* label : marks.getRightLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Pale_Yellow"));
    // New labels take the name too.
    marks.setDepthRange(100.0);
    QVERIFY(!marks.getRightLabels().isEmpty());
    for (QLabel* label : marks.getRightLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Pale_Yellow"));
    // And the one kept aside.
    marks.setDepthRange(300.0);
    QCOMPARE(marks.getRightLabels().size(), 5);
    for (QLabel* label : marks.getRightLabels())
        QCOMPARE(label->property("ThemeColor").toString(), QString("Pale_Yellow"));

    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    marks.drawMarkLines(&painter);
    painter.end();
    QCOMPARE(image.pixelColor(595, 250), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(2, 250), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(300, 250), QColor(Qt::black));
}

void TestDepthMarks::printing()
{
    // The page's marks area is 1000 x 500; the printed image is 600 x 400 at x 20, so every row is 0.8 of
    // the marks area's. Range 50: ticks every 5, major (every 2nd) 19 pixels long, minor 9.
    DepthMarks marks(nullptr);
    marks.setDrawingRect(QRect(0, 0, 1000, 500));
    QImage page(800, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    marks.drawLinesAndLabelsForPrinting(&painter, 50, 20, 600, 400, 20, "m");
    painter.end();
    page.save("printed_depth_marks.png");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Ticks just right of the image: major at depth 10 (row 80), minor at depth 5 (row 40).
    QCOMPARE(page.pixelColor(636, 80), black);
    QCOMPARE(page.pixelColor(626, 40), black);
    QCOMPARE(page.pixelColor(633, 40), white);
    // The scale's vertical line along the image edge, from the top to the bottom tick.
    QCOMPARE(page.pixelColor(620, 200), black);
    QCOMPARE(page.pixelColor(620, 420), white);
    // Dashed depth lines across the image: dark dashes with longer gaps, nothing between the lines. The
    // single-precision row factor puts them one row lower than the labels' rows (41 for 40).
    for (int row : {40, 80, 360}) {
        int dark = 0;
        for (int x = 20; x < 600; ++x)
            dark += qGray(page.pixel(x, row)) < 128 || qGray(page.pixel(x, row + 1)) < 128;
        QVERIFY2(dark > 80 && dark < 290, qPrintable(QString("row %1: %2").arg(row).arg(dark)));
        QCOMPARE(qGray(page.pixel(300, row + 20)), 255);
    }
    QCOMPARE(page.pixelColor(19, 80), white);
    QCOMPARE(page.pixelColor(300, 81), white);

    // Labels in 40 x 40 squares at x 635 centred on their rows, the unit below the scale: the same as
    // drawing those texts alone (right of the ticks, which end at x 639).
    QImage expected(page.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter reference(&expected);
    QFont font = reference.font();
    font.setPixelSize(20);
    reference.setFont(font);
    const QStringList texts{"10", "20", "30", "40"};
    for (int i = 0; i < texts.size(); ++i)
        reference.drawText(QRect(635, 80 * (i + 1) - 20, 40, 40), Qt::AlignCenter, texts.at(i));
    reference.drawText(QRect(635, 400, 40, 40), Qt::AlignTop, "m");
    reference.end();
    // Square caps of the 2-pixel ticks reach x 640.
    const QRect textArea(642, 0, 158, 500);
    QCOMPARE(page.copy(textArea), expected.copy(textArea));
    int inked = 0;
    for (int x = textArea.left(); x <= textArea.right(); ++x)
        inked += expected.pixelColor(x, 80) != white;
    QVERIFY(inked > 0);
}

QTEST_MAIN(TestDepthMarks)
#include "tst_depthmarks.moc"
