#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "widgets/TextFitting.h"

namespace {

int sizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

QFont withSize(QFont font, int size, bool inPixels)
{
    if (inPixels)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    return font;
}

bool textFits(const QFont& font, const QString& text, const QSize& box, int flags, bool rich)
{
    const QSize needed = TextFitting::textSize(font, text, flags, rich, box.width());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// A box of the given shares, in per cent, of the text's size on one line in the font.
QSize shareOfNaturalSize(const QFont& font, const QString& text, int flags, bool rich, int widthShare, int heightShare)
{
    const QSize natural = TextFitting::textSize(font, text, flags & ~Qt::TextWordWrap, rich, 0);
    return QSize(natural.width() * widthShare / 100, natural.height() * heightShare / 100);
}

// Whether the label shows its text whole in the font it has, measured as the fitter measures it.
bool shownWhole(const QLabel& label)
{
    TextFitting::TextPlace place;
    return TextFitting::placeOf(&label, place) && textFits(label.font(), place.text, place.box, place.flags, place.rich);
}

} // namespace

class TestTextFitting : public QObject
{
    Q_OBJECT
private slots:
    void largestFontForWhichItHolds_data();
    void largestFontForWhichItHolds();
    void textFitsTheBox_data();
    void textFitsTheBox();
    void fitFoundFromFewSizes_data();
    void fitFoundFromFewSizes();
    void fitterFitsAFontFromAStyleSheet_data();
    void fitterFitsAFontFromAStyleSheet();
    void labelKeepsClearOfWidgetsAboveIt_data();
    void labelKeepsClearOfWidgetsAboveIt();
    void fittedLabelSettlesBetweenCovers();
    void buttonTextKeepsClearOfItsFrame();
    void eachTextLaidOutOncePerFontAndBox_data();
    void eachTextLaidOutOncePerFontAndBox();
    void measurementFollowsEachInput_data();
    void measurementFollowsEachInput();
    void fitFollowsEachInput_data();
    void fitFollowsEachInput();
};

void TestTextFitting::largestFontForWhichItHolds_data()
{
    QTest::addColumn<bool>("inPixels");
    QTest::addColumn<int>("fullSize");
    QTest::addColumn<int>("largestHolding");
    QTest::addColumn<int>("expected");
    QTest::newRow("points, holds at full") << false << 20 << 20 << 20;
    QTest::newRow("points, holds smaller") << false << 20 << 15 << 15;
    QTest::newRow("points, holds at the floor") << false << 20 << 12 << 12;
    QTest::newRow("points, holds below the floor") << false << 20 << 9 << 12;
    QTest::newRow("pixels, holds smaller") << true << 30 << 21 << 21;
    QTest::newRow("pixels, holds below the floor") << true << 30 << 5 << 18;
    QTest::newRow("pixels, floor rounds down") << true << 25 << 1 << 15;
}

void TestTextFitting::largestFontForWhichItHolds()
{
    QFETCH(bool, inPixels);
    QFETCH(int, fullSize);
    QFETCH(int, largestHolding);
    QFETCH(int, expected);
    QFont full = withSize(QFont(QStringLiteral("DejaVu Sans")), fullSize, inPixels);
    full.setBold(true);
    QList<int> asked;
    const QFont font = TextFitting::largestFittingFont(full, [&](const QFont& candidate) {
        asked.append(sizeOf(candidate));
        // The unit of the full font is kept in every candidate.
        return (candidate.pixelSize() > 0) == inPixels && sizeOf(candidate) <= largestHolding;
    });
    QCOMPARE(sizeOf(font), expected);
    QCOMPARE(font.pixelSize() > 0, inPixels);
    QVERIFY(font.bold());
    QCOMPARE(font.family(), full.family());
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first(), fullSize);
    QVERIFY(!asked.contains(expected - 1));
}

void TestTextFitting::textFitsTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<bool>("inPixels");
    // The box as a share of the text's size at the full font, in per cent.
    QTest::addColumn<int>("widthShare");
    QTest::addColumn<int>("heightShare");
    QTest::addColumn<bool>("fullFits");
    const int centred = Qt::AlignCenter;
    const int wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QTest::newRow("plain, fits") << "Echogram Colour" << centred << false << false << 100 << 100 << true;
    QTest::newRow("plain, too wide") << "Echogram Colour" << centred << false << false << 80 << 100 << false;
    QTest::newRow("plain in pixels, too wide") << "Output Power Ch1" << centred << false << true << 75 << 100 << false;
    QTest::newRow("own line breaks") << "Hours Since\nTransceiver Reboot" << centred << false << false << 90 << 100
                                     << false;
    QTest::newRow("rich, fits") << "<b>Depth</b> Blw Transducer" << centred << true << false << 100 << 100 << true;
    QTest::newRow("rich, too wide") << "<b>Depth</b> Blw Transducer" << centred << true << true << 85 << 100
                                    << false;
    // A word-wrapped text is set on two lines in the full font when the box is high enough for them.
    QTest::newRow("wrapped onto a second line")
        << "Please select network connection for" << wrapped << false << true << 70 << 260 << true;
    QTest::newRow("wrapped, too low for the lines")
        << "Please select network connection for" << wrapped << false << true << 70 << 100 << false;
}

void TestTextFitting::textFitsTheBox()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, rich);
    QFETCH(bool, inPixels);
    QFETCH(int, widthShare);
    QFETCH(int, heightShare);
    QFETCH(bool, fullFits);
    const QFont full = withSize(QFont(QStringLiteral("DejaVu Sans")), inPixels ? 24 : 18, inPixels);
    const QSize box = shareOfNaturalSize(full, text, flags, rich, widthShare, heightShare);

    const QFont font = TextFitting::fittingFont(full, text, box, flags, rich);
    QCOMPARE(font == full, fullFits);
    QCOMPARE(font.pixelSize() > 0, inPixels);
    QVERIFY2(textFits(font, text, box, flags, rich), qPrintable(QString::number(sizeOf(font))));
    // The largest: one size more no longer fits.
    if (!fullFits)
        QVERIFY(!textFits(withSize(font, sizeOf(font) + 1, inPixels), text, box, flags, rich));
}

void TestTextFitting::fitFoundFromFewSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<bool>("inPixels");
    QTest::addColumn<int>("widthShare");
    QTest::addColumn<int>("heightShare");
    const int centred = Qt::AlignCenter | Qt::TextShowMnemonic;
    const int wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QTest::newRow("plain, far too wide") << "Transducer Frequency" << centred << false << true << 62 << 100;
    QTest::newRow("plain, far too low") << "kHz" << centred << false << true << 100 << 70;
    QTest::newRow("points, far too wide") << "Bottom Lock Range" << centred << false << false << 65 << 100;
    QTest::newRow("rich, far too wide") << "15 <i>min</i>" << centred << true << true << 66 << 100;
    QTest::newRow("rich, too wide and too low") << "<b>Depth</b> <i>ft</i>" << centred << true << true << 75 << 68;
    QTest::newRow("wrapped, too low for its lines")
        << "Please select the network connection for the unit" << wrapped << false << true << 60 << 150;
}

// A text that needs a much smaller font is fitted from a few sizes measured (each size measured loads a font),
// and to the size that trying every size down from full finds.
void TestTextFitting::fitFoundFromFewSizes()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, rich);
    QFETCH(bool, inPixels);
    QFETCH(int, widthShare);
    QFETCH(int, heightShare);
    // A size no other test fits in, so that nothing of it has been measured yet.
    const QFont full = withSize(QFont(QStringLiteral("DejaVu Sans")), inPixels ? 41 : 29, inPixels);
    const QSize box = shareOfNaturalSize(full, text, flags, rich, widthShare, heightShare);

    const int layoutsBefore = TextFitting::textLayouts();
    const QFont font = TextFitting::fittingFont(full, text, box, flags, rich);
    const int layouts = TextFitting::textLayouts() - layoutsBefore;
    QVERIFY2(sizeOf(full) - sizeOf(font) >= 6, qPrintable(QString::number(sizeOf(font))));
    QVERIFY2(layouts <= 4, qPrintable(QString::number(layouts)));

    const QFont everySize = TextFitting::largestFittingFont(
        full, [&](const QFont& candidate) { return textFits(candidate, text, box, flags, rich); });
    QCOMPARE(sizeOf(font), sizeOf(everySize));
    QCOMPARE(font, everySize);
}

void TestTextFitting::fitterFitsAFontFromAStyleSheet_data()
{
    QTest::addColumn<QString>("ownSheet");
    QTest::addColumn<QString>("parentSheet");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("own declarations") << "font-size: 25px" << QString() << 0;
    QTest::newRow("own rule") << "QLabel { color: white; font-size: 25px; }" << QString() << 0;
    QTest::newRow("ancestor's rule") << QString() << "QLabel { font-size: 25px; font-weight: bold; }" << 0;
    QTest::newRow("ancestor's and own") << "color: red;" << "QLabel { font-size: 25px; }" << 0;
    QTest::newRow("point size from the sheet") << "font-size: 19pt" << QString() << 19;
    QTest::newRow("no sheet") << QString() << QString() << 0;
}

void TestTextFitting::fitterFitsAFontFromAStyleSheet()
{
    QFETCH(QString, ownSheet);
    QFETCH(QString, parentSheet);
    QFETCH(int, pointSize);
    QWidget window;
    window.setStyleSheet(parentSheet);
    window.resize(260, 120);
    auto* label = new QLabel(QStringLiteral("Loading..."), &window);
    label->setGeometry(10, 10, 240, 100);
    label->setWordWrap(true);
    if (ownSheet.isEmpty() && parentSheet.isEmpty()) {
        QFont font = label->font();
        font.setPixelSize(25);
        label->setFont(font);
    } else {
        label->setStyleSheet(ownSheet);
    }
    TextFitter::keepWhole(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QFont full = label->font();
    QCOMPARE(pointSize ? full.pointSize() : full.pixelSize(), pointSize ? pointSize : 25);

    label->setText(QStringLiteral("Please select network connection for communication with the products."));
    label->repaint();
    QVERIFY(shownWhole(*label));
    QVERIFY(sizeOf(label->font()) < sizeOf(full));
    QCOMPARE(label->font().family(), full.family());

    // Short again: the full font and the label's own sheet as they were.
    label->setText(QStringLiteral("Loading..."));
    label->repaint();
    QCOMPARE(label->font(), full);
    QCOMPARE(label->styleSheet(), ownSheet);

    // A sheet set while the text is fitted is the new full font, fitted at once.
    label->setText(QStringLiteral("Please select network connection for communication with the products."));
    label->repaint();
    label->setStyleSheet(QStringLiteral("font-size: 30px"));
    QVERIFY2(shownWhole(*label), qPrintable(QStringLiteral("%1 px, sheet %2").arg(label->font().pixelSize()).arg(label->styleSheet())));
    QVERIFY(sizeOf(label->font()) < 30);
    label->setText(QStringLiteral("Loading..."));
    label->repaint();
    QCOMPARE(label->font().pixelSize(), 30);
    QCOMPARE(label->styleSheet(), QStringLiteral("font-size: 30px"));
}

void TestTextFitting::labelKeepsClearOfWidgetsAboveIt_data()
{
    QTest::addColumn<QString>("neighbour");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("covers");
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    QTest::newRow("value button over the row's end") << "button" << left << true << true;
    QTest::newRow("line edit over the row's end") << "edit" << left << true << true;
    QTest::newRow("another label's text") << "label" << left << true << true;
    QTest::newRow("button over the start of a right-aligned text") << "button" << right << true << true;
    QTest::newRow("bare button taking taps") << "bare button" << left << true << false;
    QTest::newRow("button stacked below") << "button" << left << false << false;
    QTest::newRow("hidden button") << "hidden button" << left << true << false;
    // A runtime button's title over its value: the value's large figure, laid over the whole face and drawn at
    // its foot, reaches into the title's line across its middle. Narrowing the title would not clear it.
    QTest::newRow("value below a centred title") << "value below" << int(Qt::AlignHCenter | Qt::AlignTop) << true
                                                 << false;
}

void TestTextFitting::labelKeepsClearOfWidgetsAboveIt()
{
    QFETCH(QString, neighbour);
    QFETCH(int, alignment);
    QFETCH(bool, above);
    QFETCH(bool, covers);
    const bool alignedRight = alignment & Qt::AlignRight;
    QWidget row;
    row.resize(300, 64);
    auto* label = new QLabel(QStringLiteral("Echogram Colour"), &row);
    QFont full = label->font();
    full.setPointSize(14);
    label->setFont(full);
    label->setIndent(10);
    label->setAlignment(Qt::Alignment(alignment));
    label->setGeometry(0, 0, 291, 64);
    const int textWidth = TextFitting::textSize(full, label->text(), 0, false, 0).width();
    // The neighbour leaves the label's text two thirds of the room it needs.
    const int free = textWidth * 2 / 3;
    const QRect cover = alignedRight ? QRect(0, 10, 291 - 10 - free, 40) : QRect(10 + free, 10, 112, 40);
    QWidget* other = nullptr;
    if (neighbour == QLatin1String("edit")) {
        other = new QLineEdit(&row);
    } else if (neighbour == QLatin1String("label")) {
        other = new QLabel(QStringLiteral("2.0"), &row);
    } else if (neighbour == QLatin1String("value below")) {
        auto* value = new QLabel(QStringLiteral("15 min"), &row);
        QFont large = value->font();
        large.setPointSize(30);
        value->setFont(large);
        value->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        other = value;
    } else {
        auto* button = new QPushButton(&row);
        if (neighbour != QLatin1String("bare button"))
            button->setText(QStringLiteral("Day"));
        other = button;
    }
    other->setGeometry(neighbour == QLatin1String("value below") ? label->geometry() : cover);
    if (neighbour == QLatin1String("hidden button"))
        other->hide();
    if (!above)
        other->lower();
    TextFitter::keepWhole(label);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    label->repaint();

    const int needed = TextFitting::textSize(label->font(), label->text(), 0, false, 0).width();
    if (covers) {
        QVERIFY2(needed <= free, qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(free)));
        QVERIFY(label->font().pointSize() < 14);
    } else {
        QCOMPARE(label->font(), full);
    }
}

// A value between two arrows: in its full font the text reaches under both, fitted it clears them. The room
// must not change with the fitted font, or every paint would give the text its full font back and fit it again.
void TestTextFitting::fittedLabelSettlesBetweenCovers()
{
    QWidget face;
    face.resize(170, 63);
    auto* value = new QLabel(QStringLiteral("15 <i>min</i>"), &face);
    QFont full = value->font();
    full.setPixelSize(40);
    value->setFont(full);
    value->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    value->setGeometry(face.rect());
    // The arrows in the face's upper corners reach down to a little below the top of the text in its full font.
    const QSize text = TextFitting::textSize(full, value->text(), 0, true, 0);
    const int arrowWidth = 20;
    const int arrowHeight = 63 - text.height() + 3;
    const int inset = (170 - text.width()) / 2 + 6 - arrowWidth;
    for (const int x : {inset, 170 - inset - arrowWidth}) {
        auto* arrow = new QLabel(&face);
        QPixmap picture(arrowWidth, arrowHeight);
        picture.fill(Qt::green);
        arrow->setPixmap(picture);
        arrow->setGeometry(x, 0, arrowWidth, arrowHeight);
    }
    TextFitter::keepWhole(value);
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    value->repaint();
    const QFont fitted = value->font();
    QVERIFY2(fitted.pixelSize() < 40, qPrintable(fitted.toString()));

    int fontChanges = 0;
    struct Counter : QObject {
        int* changes;
        explicit Counter(int* changes) : changes(changes) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FontChange)
                ++*changes;
            return false;
        }
    } counter(&fontChanges);
    value->installEventFilter(&counter);
    for (int paint = 0; paint < 4; ++paint) {
        value->repaint();
        QCoreApplication::processEvents();
    }
    QCOMPARE(fontChanges, 0);
    QCOMPARE(value->font(), fitted);
}

// A caption as wide as its button's inside is set smaller, so that a few pixels of face show between its
// glyphs and the frame on either side.
void TestTextFitting::buttonTextKeepsClearOfItsFrame()
{
    QPushButton button(QStringLiteral("Pinging Setup"));
    button.setStyleSheet(QStringLiteral(
        "QPushButton { border: 2px solid rgb(0, 0, 0); background: rgb(255, 255, 255); color: rgb(0, 0, 0); "
        "padding: 0px; font-size: 20px; }"));
    button.ensurePolished();
    const int textWidth = TextFitting::textSize(button.font(), button.text(), 0, false, 0).width();
    button.resize(textWidth + 4, 40);
    TextFitter::keepWhole(&button);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QImage image = button.grab().toImage();
    const auto inkIn = [&image](int column) {
        for (int y = 2; y < image.height() - 2; ++y)
            if (qGray(image.pixel(column, y)) < 200)
                return true;
        return false;
    };
    int left = 2;
    while (left < image.width() - 2 && !inkIn(left))
        ++left;
    int right = image.width() - 3;
    while (right > 2 && !inkIn(right))
        --right;
    QVERIFY2(left - 2 >= 3 && image.width() - 3 - right >= 3,
             qPrintable(QStringLiteral("face shown beside the text: %1 px left, %2 px right")
                            .arg(left - 2)
                            .arg(image.width() - 3 - right)));
}

void TestTextFitting::eachTextLaidOutOncePerFontAndBox_data()
{
    QTest::addColumn<bool>("rich");
    QTest::newRow("plain") << false;
    QTest::newRow("rich") << true;
}

// A value read-out painted again and again, and given two values in turn, as a flood of received values does:
// each text is laid out to measure and fit it once for its font and box, not at every paint or change.
void TestTextFitting::eachTextLaidOutOncePerFontAndBox()
{
    QFETCH(bool, rich);
    const QString shortText = rich ? QStringLiteral("<b>12.5</b> <i>kn</i>") : QStringLiteral("12.5 kn");
    const QString longText = rich ? QStringLiteral("<b>12.5</b> <i>knots STW</i>") : QStringLiteral("12.5 knots STW");
    QWidget window;
    window.resize(300, 100);
    auto* label = new QLabel(shortText, &window);
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setGeometry(10, 10, 160, 60);
    QFont font = label->font();
    font.setPixelSize(24);
    label->setFont(font);
    // A button over the end of the read-out, as a value button lies over its row.
    auto* button = new QPushButton(QStringLiteral("Set"), &window);
    button->setGeometry(150, 10, 60, 60);
    TextFitter::keepWhole(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& text : {longText, shortText}) {
        label->setText(text);
        label->repaint();
    }
    QVERIFY(shownWhole(*label));
    const int layouts = TextFitting::textLayouts();

    for (int i = 0; i < 100; ++i)
        label->repaint();
    QCOMPARE(TextFitting::textLayouts(), layouts);
    for (int i = 0; i < 100; ++i) {
        label->setText(i % 2 ? longText : shortText);
        label->repaint();
    }
    QCOMPARE(TextFitting::textLayouts(), layouts);
    QVERIFY(shownWhole(*label));
    QVERIFY(sizeOf(label->font()) < 24);

    // A new box is fitted anew; the box of before is fitted as before, from what was measured for it.
    label->resize(130, 60);
    label->repaint();
    QVERIFY(shownWhole(*label));
    const QFont narrower = label->font();
    label->resize(160, 60);
    label->repaint();
    const int afterBoth = TextFitting::textLayouts();
    label->resize(130, 60);
    label->repaint();
    QCOMPARE(label->font(), narrower);
    label->resize(160, 60);
    label->repaint();
    QCOMPARE(TextFitting::textLayouts(), afterBoth);
}

namespace {

// What a text is measured or fitted in: the font, the text, the layout flags, the format and the room (the wrap
// width, or the box fitted to).
struct Setting {
    QFont font;
    QString text;
    int flags;
    bool rich;
    QSize room;
};

// A text of a setup row in a font no other test uses, so that nothing of it has been measured before. The room is
// narrower than the text: its width is read with word wrap only.
Setting baseSetting()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(23);
    return {font, QStringLiteral("Echogram Colour"), int(Qt::AlignLeft | Qt::AlignVCenter), false, QSize(120, 60)};
}

// The setting with one input changed, as a row names it.
Setting changedSetting(Setting setting, const QString& change)
{
    QFont& font = setting.font;
    // Fitted to the base's box, a text in this size stays at its smallest size, above the base's fit.
    if (change == QLatin1String("pixel size"))
        font.setPixelSize(40);
    else if (change == QLatin1String("point size"))
        font.setPointSize(23);
    else if (change == QLatin1String("family"))
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    else if (change == QLatin1String("weight"))
        font.setBold(true);
    else if (change == QLatin1String("stretch"))
        font.setStretch(QFont::Condensed);
    else if (change == QLatin1String("letter spacing"))
        font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    else if (change == QLatin1String("letter spacing in per cent"))
        font.setLetterSpacing(QFont::PercentageSpacing, 130);
    else if (change == QLatin1String("word spacing"))
        font.setWordSpacing(12);
    else if (change == QLatin1String("capitals"))
        font.setCapitalization(QFont::AllUppercase);
    else if (change == QLatin1String("text"))
        setting.text = QStringLiteral("Echogram Colours");
    else if (change == QLatin1String("mnemonic flag"))
        setting.flags |= Qt::TextShowMnemonic;
    else if (change == QLatin1String("word wrap"))
        setting.flags |= Qt::TextWordWrap;
    else if (change == QLatin1String("rich"))
        setting.rich = true;
    else if (change == QLatin1String("box width"))
        setting.room.rwidth() *= 2;
    else if (change == QLatin1String("box height"))
        setting.room.setHeight(20);
    return setting;
}

QSize measured(const Setting& setting)
{
    return TextFitting::textSize(setting.font, setting.text, setting.flags, setting.rich, setting.room.width());
}

} // namespace

void TestTextFitting::measurementFollowsEachInput_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    // How the changed setting's size compares with the base's: -1 smaller, 0 the same, 1 larger.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    const QString plain = QStringLiteral("Echogram Colour");
    QTest::newRow("pixel size") << "pixel size" << plain << 1 << 1;
    QTest::newRow("point size") << "point size" << plain << 1 << 1;
    QTest::newRow("family") << "family" << plain << 1 << 0;
    QTest::newRow("weight") << "weight" << plain << 1 << 0;
    QTest::newRow("stretch") << "stretch" << plain << -1 << 0;
    QTest::newRow("letter spacing") << "letter spacing" << plain << 1 << 0;
    QTest::newRow("letter spacing in per cent") << "letter spacing in per cent" << plain << 1 << 0;
    QTest::newRow("word spacing") << "word spacing" << plain << 1 << 0;
    QTest::newRow("capitals") << "capitals" << plain << 1 << 0;
    QTest::newRow("text") << "text" << plain << 1 << 0;
    // With the flag the ampersand marks a mnemonic and is not drawn.
    QTest::newRow("mnemonic flag") << "mnemonic flag" << "Echogram &Colour" << -1 << 0;
    QTest::newRow("word wrap") << "word wrap" << plain << -1 << 1;
    QTest::newRow("wrap width") << "box width" << plain << 1 << -1;
    // Read as rich text, the tags are not drawn.
    QTest::newRow("rich") << "rich" << "<i>Echogram</i> Colour" << -1 << 0;
}

// A text measured in one setting and then in another that differs in one input is measured anew, and the first
// setting, measured again, keeps its own size: what is kept of one measurement never answers for another.
void TestTextFitting::measurementFollowsEachInput()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, height);
    const auto compared = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
    Setting base = baseSetting();
    base.text = text;
    if (change == QLatin1String("box width"))
        base.flags |= Qt::TextWordWrap;
    const Setting changed = changedSetting(base, change);

    const QSize baseSize = measured(base);
    const QSize changedSize = measured(changed);
    QVERIFY2(compared(changedSize.width(), baseSize.width()) == width
                 && compared(changedSize.height(), baseSize.height()) == height,
             qPrintable(QStringLiteral("%1x%2 against %3x%4")
                            .arg(changedSize.width()).arg(changedSize.height())
                            .arg(baseSize.width()).arg(baseSize.height())));
    QCOMPARE(measured(base), baseSize);
    QCOMPARE(measured(changed), changedSize);
}

void TestTextFitting::fitFollowsEachInput_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    const QString plain = QStringLiteral("Echogram Colour");
    QTest::newRow("box width") << "box width" << plain;
    QTest::newRow("box height") << "box height" << plain;
    QTest::newRow("pixel size") << "pixel size" << plain;
    QTest::newRow("family") << "family" << plain;
    QTest::newRow("weight") << "weight" << plain;
    QTest::newRow("letter spacing") << "letter spacing" << plain;
    QTest::newRow("capitals") << "capitals" << plain;
    QTest::newRow("text") << "text" << plain;
    QTest::newRow("mnemonic flag") << "mnemonic flag" << "Echogram &Colour";
    // Wrapped, the text takes two lines of the box's height in its full font.
    QTest::newRow("word wrap") << "word wrap" << plain;
    QTest::newRow("rich") << "rich" << "<i>Echogram</i> Colour";
}

// The same for fits: a text fitted to a box in one setting and then in another is fitted anew, to the largest
// font in which the changed setting fits, and the first setting keeps its fit.
void TestTextFitting::fitFollowsEachInput()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    // A box that the base text needs a smaller font for, high enough for two lines.
    Setting base = baseSetting();
    base.text = text;
    base.room.setWidth(measured(base).width() * 85 / 100);
    const Setting changed = changedSetting(base, change);
    const auto fit = [](const Setting& setting) {
        return TextFitting::fittingFont(setting.font, setting.text, setting.room, setting.flags, setting.rich);
    };
    const auto largestFitting = [](const Setting& setting) {
        return TextFitting::largestFittingFont(setting.font, [&](const QFont& candidate) {
            return textFits(candidate, setting.text, setting.room, setting.flags, setting.rich);
        });
    };

    const QFont baseFit = fit(base);
    QVERIFY(sizeOf(baseFit) < sizeOf(base.font));
    const QFont changedFit = fit(changed);
    const QFont expected = largestFitting(changed);
    QVERIFY2(expected != baseFit, "the change must give another fit");
    QCOMPARE(changedFit, expected);
    QCOMPARE(fit(base), baseFit);
    QCOMPARE(fit(changed), changedFit);
}

QTEST_MAIN(TestTextFitting)
#include "tst_textfitting.moc"
