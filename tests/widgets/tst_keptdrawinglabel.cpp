/*
 * Checks a label that keeps its finished drawings against a plain QLabel, first by pixels and then
 * by counting. SideBySide gives both labels the same settings on equal backdrops and measures how
 * far their images differ. The other two tests use a single label and read two counters:
 * drawings() is the running total of drawings made, keptDrawings() the number held at the moment.
 * Each window is shown and exposed before anything is compared or counted.
 */
#include <QLabel>
#include <QTest>

#include "widgets/KeptDrawingLabel.h"

// A label of each kind on a backdrop of its own, side by side in one window: what the kept drawing shows
// against what QLabel draws of the same.
struct SideBySide {
    // Owns the backdrops and, through them, both labels, so none of the plain pointers below is
    // deleted by hand.
    QWidget window;
    QWidget* backdrops[2];
    QLabel* plain;
    KeptDrawingLabel* kept;
    SideBySide()
    {
        window.resize(420, 140);
        for (int i = 0; i < 2; ++i) {
            backdrops[i] = new QWidget(&window);
            backdrops[i]->setObjectName("backdrop");
            backdrops[i]->setGeometry(i * 210, 0, 200, 120);
        }
        // The selector matches the object name set above, so the colour reaches the two backdrops
        // and not the labels on them.
        window.setStyleSheet("QWidget#backdrop { background: rgb(10, 40, 160); }");
        plain = new QLabel(backdrops[0]);
        kept = new KeptDrawingLabel(backdrops[1]);
    }
    // Applies one change to both labels so that they cannot drift apart. The tests pass lambdas
    // that take a QLabel*, and QLabel's setters such as setText() are not virtual, so the kept
    // label has to notice a change without setters of its own being called.
    template <typename Change>
    void change(Change change)
    {
        change(plain);
        change(kept);
    }
    // Largest difference of a colour channel between the two, and how many pixels differ at all.
    int largestDifference(int* differing)
    {
        // The backdrop is grabbed, not the label, so a translucent label is compared as blended
        // with what lies beneath it.
        const QImage a = backdrops[0]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = backdrops[1]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        *differing = 0;
        // Both backdrops are 200 by 120, so the size of one image serves for reading the other.
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                // The channel that is furthest off counts for the pixel: (10, 40, 160) against
                // (12, 40, 155) gives 5.
                const int d = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))));
                largest = qMax(largest, d);
                *differing += d > 0 ? 1 : 0;
            }
        }
        return largest;
    }
};

class TestKeptDrawingLabel : public QObject
{
    Q_OBJECT
private slots:
    void drawsAsALabel_data();
    void drawsAsALabel();
    void keepsTheLastThreeLooks();
    void paintedByQLabelWhereItCannotKeep();
};

void TestKeptDrawingLabel::drawsAsALabel_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QString>("text");
    // The alignment travels as a plain int and is turned back into Qt::Alignment where it is
    // applied.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("enabled");
    // The alpha of 220 lets a little of the backdrop through, so a band blended twice or not at
    // all would show as a difference.
    const QString band = "border:transparent; background-color: rgba(90, 90, 90, 220); color: rgb(255, 200, 0);";
    QTest::newRow("rich title on a translucent band")
        << band << "<i>Gain</i> <i>Aft</i> (A)" << int(Qt::AlignTop | Qt::AlignHCenter) << false << 0 << -1 << true;
    QTest::newRow("plain value at the bottom") << "font-size: 30px; color: white;" << "65 %"
                                               << int(Qt::AlignBottom | Qt::AlignHCenter) << false << 0 << -1 << true;
    QTest::newRow("rich value in the middle, right")
        << "font-size: 24px; color: rgb(0, 255, 0);" << "2.0 <i>m</i>" << int(Qt::AlignVCenter | Qt::AlignRight)
        << false << 0 << -1 << true;
    QTest::newRow("two lines with margin and indent")
        << band << "<i>Alarm</i><br>Shallow (Keel)" << int(Qt::AlignTop | Qt::AlignLeft) << false << 3 << 5 << true;
    QTest::newRow("plain, wrapped") << "color: white;" << "Depth below the transducer of the aft channel"
                                    << int(Qt::AlignTop | Qt::AlignLeft) << true << 0 << -1 << true;
    QTest::newRow("rich, wrapped") << "color: white;" << "Depth below the <i>transducer</i> of the aft channel"
                                   << int(Qt::AlignBottom | Qt::AlignLeft) << true << 0 << -1 << true;
    QTest::newRow("disabled") << QString() << "<i>Auto</i> Functions" << int(Qt::AlignCenter) << false << 0 << -1
                              << false;
    // The text colour comes from the :disabled rule here, so a drawing made with the colour of the
    // enabled state would be white instead of orange.
    QTest::newRow("coloured by a rule of its state")
        << "QLabel { color: white; } QLabel:disabled { color: rgb(255, 120, 0); }" << "<i>Gain</i> 65 %"
        << int(Qt::AlignCenter) << false << 0 << -1 << false;
    // In this row and the next the indent stays at -1, for which QLabel works out an indent of its
    // own when the label has a frame. The kept drawing must arrive at the same place, with and
    // without a margin.
    QTest::newRow("framed, half an x indented") << "border: 2px solid red; color: white;" << "ON"
                                                << int(Qt::AlignLeft | Qt::AlignVCenter) << false << 0 << -1 << true;
    QTest::newRow("framed with a margin, no indent") << "border: 2px solid red; color: white;" << "ON"
                                                     << int(Qt::AlignLeft | Qt::AlignTop) << false << 2 << -1 << true;
    // The text is wider than the 170 pixels of the label, so centring pushes its start out at the
    // left and both ends are cut off.
    QTest::newRow("longer than the label") << "font-size: 40px; color: white;" << "<i>Frequency</i> 200 kHz"
                                           << int(Qt::AlignCenter) << false << 0 << -1 << true;
}

// Drawn as QLabel draws it, also from a kept drawing after the text went elsewhere and came back.
void TestKeptDrawingLabel::drawsAsALabel()
{
    QFETCH(QString, styleSheet);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(int, margin);
    QFETCH(int, indent);
    QFETCH(bool, enabled);
    SideBySide labels;
    // All settings are made before the window is shown, so the first drawing already has them and
    // counts as one.
    labels.change([&](QLabel* label) {
        label->setGeometry(10, 10, 170, 63);
        label->setStyleSheet(styleSheet);
        label->setAlignment(Qt::Alignment(alignment));
        label->setWordWrap(wordWrap);
        label->setMargin(margin);
        label->setIndent(indent);
        label->setEnabled(enabled);
        label->setText(text);
    });
    labels.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&labels.window));

    // Antialiased strokes drawn onto the kept drawing and then onto the face may round a few steps apart; a
    // stroke out of place differs by far more.
    int differing = 0;
    QVERIFY2(labels.largestDifference(&differing) <= 6, qPrintable(QString("%1 pixels differ").arg(differing)));
    // Another text in between makes the label draw a second time; going back to the first text
    // then has to bring up the kept drawing.
    labels.change([](QLabel* label) { label->setText("12.5"); });
    QVERIFY2(labels.largestDifference(&differing) <= 6, qPrintable(QString("%1 pixels differ").arg(differing)));
    labels.change([&](QLabel* label) { label->setText(text); });
    QVERIFY2(labels.largestDifference(&differing) <= 6, qPrintable(QString("%1 pixels differ").arg(differing)));
    // Three comparisons but two drawings: one for the row's text and one for "12.5". A third would
    // mean that the last comparison saw a fresh drawing and proved nothing about the kept one.
    QCOMPARE(labels.kept->drawings(), 2);
}

// Going round three texts (a value in each of three units) draws each once; a fourth text lets the oldest go;
// anything else that changes the drawing is drawn anew; hidden, the drawings go.
void TestKeptDrawingLabel::keepsTheLastThreeLooks()
{
    QWidget window;
    window.resize(200, 100);
    auto* label = new KeptDrawingLabel(&window);
    label->setGeometry(0, 0, 170, 63);
    label->setText("<i>Range</i> (A)");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // repaint() paints at once, without waiting for the event loop, so the count returned already
    // includes this text. It is the total since the label was made, and an unchanged number means
    // that a kept drawing was used.
    const auto shows = [label](const QString& text) {
        label->setText(text);
        label->repaint();
        return label->drawings();
    };
    const int first = label->drawings();
    QCOMPARE(first, 1);
    label->repaint();
    QCOMPARE(label->drawings(), 1);
    QCOMPARE(shows("<i>Gain</i> (A)"), 2);
    QCOMPARE(shows("<i>Power</i> (A)"), 3);
    // All three texts are kept by now, so going round them ten times adds nothing to the count.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(shows("<i>Range</i> (A)"), 3);
        QCOMPARE(shows("<i>Gain</i> (A)"), 3);
        QCOMPARE(shows("<i>Power</i> (A)"), 3);
    }
    QCOMPARE(label->keptDrawings(), 3);
    QCOMPARE(shows("<i>Gain</i> (A)"), 3);
    // The fourth text pushes out Range, the one not shown for longest. Power and Gain are still
    // there and leave the count at 4, while Range has to be drawn again and makes it 5.
    QCOMPARE(shows("<i>Pulse</i> (A)"), 4);
    QCOMPARE(shows("<i>Power</i> (A)"), 4);
    QCOMPARE(shows("<i>Gain</i> (A)"), 4);
    QCOMPARE(shows("<i>Range</i> (A)"), 5);

    // From here on the text stays the same and one other thing changes at a time: font size,
    // colour, label size, alignment, enabled state. Each costs exactly one new drawing, taking the
    // count from 6 to 10.
    label->setStyleSheet("font-size: 20px;");
    QCOMPARE(shows("<i>Range</i> (A)"), 6);
    label->setStyleSheet("font-size: 20px; color: red;");
    QCOMPARE(shows("<i>Range</i> (A)"), 7);
    label->resize(150, 63);
    QCOMPARE(shows("<i>Range</i> (A)"), 8);
    label->setAlignment(Qt::AlignRight);
    QCOMPARE(shows("<i>Range</i> (A)"), 9);
    label->setEnabled(false);
    QCOMPARE(shows("<i>Range</i> (A)"), 10);

    // Hiding empties the store but does not reset the total, so the same text after show() is
    // drawing 11.
    label->hide();
    QCOMPARE(label->keptDrawings(), 0);
    label->show();
    QCOMPARE(shows("<i>Range</i> (A)"), 11);
}

// A picture, a selectable text and a text with a buddy are painted by QLabel: nothing is kept.
void TestKeptDrawingLabel::paintedByQLabelWhereItCannotKeep()
{
    QWidget window;
    window.resize(200, 100);
    auto* label = new KeptDrawingLabel(&window);
    label->setGeometry(0, 0, 170, 63);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    // Setting a text later replaces the picture, so the three cases follow one another on the same
    // label.
    label->setPixmap(picture);
    label->repaint();
    label->setText("selectable");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->repaint();
    // The flag is taken back so that in the last case the buddy alone keeps the label from storing
    // its drawing.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // With a buddy set, QLabel treats the ampersand as marking a shortcut letter. setText() only
    // schedules painting, so the text is not painted before the buddy is in place.
    label->setText("&Range");
    label->setBuddy(&window);
    label->repaint();
    // The total never goes back, so this one check at the end covers all three repaints and also
    // the empty label painted when the window appeared.
    QCOMPARE(label->drawings(), 0);
    QCOMPARE(label->keptDrawings(), 0);
}

QTEST_MAIN(TestKeptDrawingLabel)
#include "tst_keptdrawinglabel.moc"
