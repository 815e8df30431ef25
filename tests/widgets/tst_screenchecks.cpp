#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "PaintedTexts.h"
#include "ScreenChecks.h"

// The screen checks of the tests find what the crew would see wrong, and only that: each case builds a small
// window with one arrangement and names the faults the checks must report.
class TestScreenChecks : public QObject
{
    Q_OBJECT
private slots:
    void shownWholeLooksInTheScope();
    void coveredTexts_data();
    void coveredTexts();
    void cutPaintedTexts_data();
    void cutPaintedTexts();
};

namespace {
// A widget that paints one caption at a point size, left and top aligned in a rectangle, as a tile does.
class Captioned : public QWidget
{
public:
    Captioned(QWidget* parent, const QString& caption, const QRect& room, bool clipped)
        : QWidget(parent)
        , caption(caption)
        , room(room)
        , clipped(clipped)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPixelSize(20);
        painter.setFont(font);
        if (clipped)
            painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, caption);
        else
            painter.drawText(room.topLeft() + QPoint(0, 20), caption);
    }

private:
    QString caption;
    QRect room;
    bool clipped;
};

QStringList namesOf(const QList<CoveredText>& covered)
{
    QStringList names;
    for (const CoveredText& entry : covered)
        names << entry.name + " by " + entry.coveredBy;
    return names;
}
} // namespace

// A name looked up below a scope is judged there only: the scope's own widget missing is a fault, even when
// a widget of that name is shown elsewhere in the window.
void TestScreenChecks::shownWholeLooksInTheScope()
{
    QWidget window;
    window.resize(300, 200);
    auto* form = new QWidget(&window);
    form->setGeometry(0, 0, 300, 100);
    auto* dialog = new QWidget(&window);
    dialog->setGeometry(0, 100, 300, 100);
    auto* shownOk = new QPushButton("OK", form);
    shownOk->setObjectName("ok_btn");
    shownOk->setGeometry(10, 10, 80, 30);
    auto* hiddenOk = new QPushButton("OK", dialog);
    hiddenOk->setObjectName("ok_btn");
    hiddenOk->setGeometry(10, 10, 80, 30);
    hiddenOk->hide();
    auto* apply = new QPushButton("Apply", form);
    apply->setObjectName("apply_btn");
    apply->setGeometry(100, 10, 80, 30);
    auto* cancel = new QPushButton("Cancel", dialog);
    cancel->setObjectName("cancel_btn");
    cancel->setGeometry(250, 10, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(notShownWhole(&window, {"ok_btn"}), QStringList());
    QCOMPARE(notShownWhole(&window, {"ok_btn", "cancel_btn", "help_btn"}, dialog),
             QStringList({"ok_btn: hidden", "cancel_btn: at 250,110 80x30 outside the window", "help_btn: missing"}));
    QCOMPARE(notShownWhole(&window, {"apply_btn"}), QStringList());
    QCOMPARE(notShownWhole(&window, {"apply_btn"}, dialog), QStringList({"apply_btn: missing"}));
}

void TestScreenChecks::coveredTexts_data()
{
    // A label "Echogram Colour" at 10,10 of 200x30; a widget placed over its end or beside it.
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("beneath");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<int>("indent");
    const QStringList byButton = {"caption by value_btn"};
    QTest::newRow("button with text over the text's end") << "text" << QRect(90, 10, 100, 30) << false << byButton << -1;
    QTest::newRow("button with text beside the text") << "text" << QRect(170, 10, 100, 30) << false << QStringList() << -1;
    // Stacked below the label, the button's own text is the one painted over.
    QTest::newRow("button with text stacked below") << "text" << QRect(90, 10, 100, 30) << true
                                                    << QStringList{"value_btn by caption"} << -1;
    QTest::newRow("flat button without text over the text") << "none" << QRect(10, 10, 200, 30) << false
                                                              << QStringList() << -1;
    QTest::newRow("button with a face, no text") << "face" << QRect(90, 10, 100, 30) << false << byButton << -1;
    QTest::newRow("line edit over the text") << "edit" << QRect(90, 10, 100, 30) << false
                                             << QStringList{"caption by value_btn"} << -1;
    QTest::newRow("another label's text over the text") << "label" << QRect(60, 10, 100, 30) << false
                                                        << QStringList{"caption by value_btn"} << -1;
    // A title above its value, as on the option buttons: the value's label spans the title, its text does not.
    QTest::newRow("label whose text lies below the text") << "low label" << QRect(10, 10, 200, 90) << false
                                                          << QStringList() << -1;
    // A framed button round a title on its own grey: the frame paints over the title's first pixels, where the
    // title's indent keeps its text clear of it; without the indent the text starts under the frame.
    QTest::newRow("frame round an indented text") << "frame" << QRect(10, 10, 200, 30) << false << QStringList()
                                                  << 20;
    QTest::newRow("frame round a text set close") << "frame" << QRect(10, 10, 200, 30) << false << byButton << 0;
}

void TestScreenChecks::coveredTexts()
{
    QFETCH(QString, cover);
    QFETCH(QRect, place);
    QFETCH(bool, beneath);
    QFETCH(QStringList, found);
    QFETCH(int, indent);
    QWidget window;
    window.resize(400, 100);
    auto* caption = new QLabel("Echogram Colour", &window);
    caption->setObjectName("caption");
    caption->setGeometry(10, 10, 200, 30);
    caption->setIndent(indent);
    if (cover == "frame")
        caption->setStyleSheet("background-color: rgb(63, 63, 63);");
    QWidget* over = nullptr;
    if (cover == "edit") {
        over = new QLineEdit("7", &window);
    } else if (cover == "label") {
        over = new QLabel("Day", &window);
    } else if (cover == "low label") {
        auto* label = new QLabel("Day", &window);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        over = label;
    } else {
        auto* button = new QPushButton(cover == "text" ? "Grey" : "", &window);
        button->setFlat(cover == "none");
        if (cover == "none")
            button->setStyleSheet("background: transparent; border: none;");
        if (cover == "face")
            button->setStyleSheet("background-color: rgb(150, 150, 150);");
        if (cover == "frame")
            button->setStyleSheet("background-color: transparent; border: 2px solid rgb(113, 113, 113);");
        over = button;
    }
    over->setObjectName("value_btn");
    over->setGeometry(place);
    if (beneath)
        over->lower();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(paintsAbove(over, caption) != beneath);
    QCOMPARE(namesOf(::coveredTexts(&window, &window)), found);
}

void TestScreenChecks::cutPaintedTexts_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<int>("cut");
    QTest::newRow("fits its room") << "VP1 SYS 7" << QRect(10, 50, 180, 40) << true << 0;
    QTest::newRow("cut at its room's edge") << "VP1 SYS 7" << QRect(10, 50, 70, 40) << true << 1;
    QTest::newRow("past the widget's edge") << "10" << QRect(190, 50, 40, 40) << false << 1;
    // A room lower than the font's line: what counts is whether the glyphs show whole.
    QTest::newRow("dash in a room lower than its line") << "- " << QRect(10, 50, 20, 20) << true << 0;
    QTest::newRow("letters reaching below a low room") << "Ag" << QRect(10, 50, 40, 14) << true << 1;
}

void TestScreenChecks::cutPaintedTexts()
{
    QFETCH(QString, caption);
    QFETCH(QRect, room);
    QFETCH(bool, clipped);
    QFETCH(int, cut);
    QWidget window;
    window.resize(200, 100);
    auto* tile = new Captioned(&window, caption, room, clipped);
    tile->setObjectName("tile");
    tile->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<CutPaintedText> found = ::cutPaintedTexts(&window);
    QStringList described;
    for (const CutPaintedText& entry : found)
        described << entry.describe();
    QVERIFY2(found.size() == cut, qPrintable(described.join('\n')));
    for (const CutPaintedText& entry : found) {
        QCOMPARE(entry.name, QString("tile"));
        QCOMPARE(entry.text, caption);
    }
}

QTEST_MAIN(TestScreenChecks)
#include "tst_screenchecks.moc"
