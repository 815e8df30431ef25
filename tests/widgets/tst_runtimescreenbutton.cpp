#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ButtonFrames.h"
#include "NamedChild.h"
#include "PaintCounter.h"
#include "WidgetChecks.h"
#include "widgets/KeptDrawingLabel.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// The runtime button: its form, the italic words, the integrity look, the push areas of both modes, the
// arrows in the theme colour, and what it shows of a flood of changes: a frame's work at most.
class TestRuntimeScreenButton : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void italicWords_data();
    void italicWords();
    void integrityTurnsTextsOrange();
    void titleBackgroundReplacesTitleStyle();
    void pressesByMode_data();
    void pressesByMode();
    void arrowsFollowTheTheme_data();
    void arrowsFollowTheTheme();
    void shownOnceAFrame_data();
    void shownOnceAFrame();
    void ownTextsShownAtOnce();
    void backAndForthDrawnOnceEach();
    void cleanupTestCase();
};

namespace {

const QRgb orange = qRgb(255, 158, 0);

// The button alone on screen, so that touches find the widget under the finger.
struct ShownButton {
    RuntimeScreenButton button;
    ShownButton()
    {
        button.show();
        if (!QTest::qWaitForWindowExposed(&button))
            qWarning("button not exposed");
    }
    void touch(const QPoint& at)
    {
        QTest::mousePress(button.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(button.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

// Counts what the button's face does: paints of any of its parts and layout requests to it.
class FaceWork : public QObject
{
public:
    explicit FaceWork(RuntimeScreenButton* button)
    {
        button->installEventFilter(this);
        for (QWidget* part : button->findChildren<QWidget*>())
            part->installEventFilter(this);
    }
    int events = 0;

    // Whether what was done since the last call made the face work, once the event loop has done all it
    // leads to (a text's layout may ask for another paint).
    bool worked()
    {
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        const bool any = events > seen;
        seen = events;
        return any;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest)
            ++events;
        return false;
    }

private:
    int seen = 0;
};

// One thing the button shows, set to one of two states, and what the button keeps and shows of it.
struct Aspect {
    std::function<void(RuntimeScreenButton&, int)> set;
    std::function<int(const RuntimeScreenButton&)> kept;
    std::function<int(RuntimeScreenButton&)> shown;
};

Aspect aspect(const QString& name)
{
    const QStringList values{"12.5 m", "13.0 m"};
    const QStringList shownValues{"12.5 <i>m</i>", "13.0 <i>m</i>"};
    const QStringList titles{"Range", "Gain"};
    const QStringList shownTitles{"<i>Range</i>", "<i>Gain</i>"};
    if (name == "value")
        return {[values](RuntimeScreenButton& b, int s) { b.followValue(values.at(s)); },
                [values](const RuntimeScreenButton& b) { return values.indexOf(b.value()); },
                [shownValues](RuntimeScreenButton& b) {
                    return shownValues.indexOf(b.findChild<QLabel*>("value_label")->text());
                }};
    if (name == "title")
        return {[titles](RuntimeScreenButton& b, int s) { b.followTitle(titles.at(s)); },
                [titles](const RuntimeScreenButton& b) { return titles.indexOf(b.title()); },
                [shownTitles](RuntimeScreenButton& b) {
                    return shownTitles.indexOf(b.findChild<QLabel*>("text_label")->text());
                }};
    if (name == "integrity")
        return {[](RuntimeScreenButton& b, int s) { b.followIntegrityOk(s == 0); },
                [](const RuntimeScreenButton& b) { return b.isIntegrityOk() ? 0 : 1; },
                [](RuntimeScreenButton& b) {
                    return b.findChild<QLabel*>("value_label")->property("integrityOk").toBool() ? 0 : 1;
                }};
    // The mode: 0 the two halves, 1 the single face.
    return {[](RuntimeScreenButton& b, int s) { b.followSingleButtonMode(s == 1); }, nullptr,
            [](RuntimeScreenButton& b) { return b.findChild<QWidget*>("up_btn")->isVisible() ? 0 : 1; }};
}


} // namespace

void TestRuntimeScreenButton::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("single_btn") << "single_btn" << "QPushButton" << QRect(0, 0, 170, 63) << 30;
    QTest::newRow("text_label") << "text_label" << "QLabel" << QRect(0, 0, 170, 63) << 12;
    QTest::newRow("down_btn") << "down_btn" << "QPushButton" << QRect(85, 0, 85, 63) << 14;
    QTest::newRow("up_btn") << "up_btn" << "QPushButton" << QRect(0, 0, 85, 63) << 14;
    QTest::newRow("arrow_down") << "arrow_down" << "QLabel" << QRect(150, 0, 20, 30) << -1;
    QTest::newRow("arrow_up") << "arrow_up" << "QLabel" << QRect(0, 0, 20, 30) << -1;
    QTest::newRow("value_label") << "value_label" << "QLabel" << QRect(0, 0, 170, 63) << 30;
}

void TestRuntimeScreenButton::form()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(int, pointSize);
    RuntimeScreenButton button;
    QCOMPARE(button.size(), QSize(170, 63));
    auto* child = NAMED_CHILD(QWidget, &button, name);
    QVERIFY2(child->inherits(kind.toLatin1()), child->metaObject()->className());
    QCOMPARE(child->geometry(), geometry);
    if (pointSize > 0)
        QCOMPARE(child->font().pointSize(), pointSize);
    // Stacking from the bottom: arrow_up, arrow_down, down_btn, up_btn, single_btn, text_label, value_label.
    const QStringList stacking{"arrow_up", "arrow_down", "down_btn", "up_btn", "single_btn", "text_label",
                               "value_label"};
    QStringList children;
    for (QObject* object : button.children())
        if (object->isWidgetType())
            children << object->objectName();
    QCOMPARE(children, stacking);
}

void TestRuntimeScreenButton::italicWords_data()
{
    QTest::addColumn<bool>("title");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two title words") << true << "DPTH Fwd" << "<i>DPTH</i> <i>Fwd</i>";
    QTest::newRow("unlisted title") << true << "Depth" << "Depth";
    QTest::newRow("value word in a title") << true << "Range m" << "<i>Range</i> m";
    QTest::newRow("unit") << false << "12.5 m" << "12.5 <i>m</i>";
    QTest::newRow("unit joined to its number") << false << "12.5m" << "12.5m";
    QTest::newRow("other capitals") << false << "OFF" << "OFF";
    QTest::newRow("off") << false << "off" << "<i>off</i>";
    QTest::newRow("two spaces") << false << "5  kHz" << "5  <i>kHz</i>";
    QTest::newRow("title word in a value") << false << "Gain 3" << "Gain 3";
    QTest::newRow("word with a colon") << false << "m: 5" << "m: 5";
    QTest::newRow("degrees per minute") << true << QString::fromUtf8("ROT °/min") << QString::fromUtf8("<i>ROT</i> <i>°/min</i>");
}

void TestRuntimeScreenButton::italicWords()
{
    QFETCH(bool, title);
    QFETCH(QString, given);
    QFETCH(QString, shown);
    RuntimeScreenButton button;
    if (title)
        button.setTitle(given);
    else
        button.setValue(given);
    QCOMPARE(NAMED_CHILD(QLabel, &button, title ? "text_label" : "value_label")->text(), shown);
}

void TestRuntimeScreenButton::integrityTurnsTextsOrange()
{
    RuntimeScreenButton button;
    button.setValue("12.5 m");
    auto* value = NAMED_CHILD(QLabel, &button, "value_label");
    QVERIFY(countPixels(renderImage(value), orange) == 0);

    button.setIntegrityOk(false);
    for (const char* name : {"single_btn", "value_label", "text_label"})
        QCOMPARE(NAMED_CHILD(QWidget, &button, name)->property("integrityOk"), QVariant(false));
    QVERIFY(countPixels(renderImage(value), orange) > 0);

    button.setIntegrityOk(true);
    for (const char* name : {"single_btn", "value_label", "text_label"})
        QCOMPARE(NAMED_CHILD(QWidget, &button, name)->property("integrityOk"), QVariant(true));
    QCOMPARE(countPixels(renderImage(value), orange), 0);
}

void TestRuntimeScreenButton::titleBackgroundReplacesTitleStyle()
{
    RuntimeScreenButton button;
    button.setTitle("Depth");
    button.setTitleBackground();
    auto* title = NAMED_CHILD(QLabel, &button, "text_label");
    QCOMPARE(title->styleSheet(), QString("border:transparent; background-color: rgba(90, 90, 90, 220);"));
    button.setIntegrityOk(false);
    QCOMPARE(countPixels(renderImage(title), orange), 0);
    QVERIFY(countPixels(renderImage(NAMED_CHILD(QLabel, &button, "value_label")), orange) > 0);
}

void TestRuntimeScreenButton::pressesByMode_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("type");
    QTest::newRow("single, left") << true << QPoint(10, 10) << int(SingleButton);
    QTest::newRow("single, right bottom") << true << QPoint(160, 55) << int(SingleButton);
    QTest::newRow("single, centre") << true << QPoint(85, 40) << int(SingleButton);
    QTest::newRow("up, over its arrow") << false << QPoint(8, 10) << int(UpButton);
    QTest::newRow("up, over the value") << false << QPoint(60, 50) << int(UpButton);
    QTest::newRow("down, over its arrow") << false << QPoint(160, 10) << int(DownButton);
    QTest::newRow("down, over the value") << false << QPoint(100, 50) << int(DownButton);
}

void TestRuntimeScreenButton::pressesByMode()
{
    QFETCH(bool, single);
    QFETCH(QPoint, at);
    QFETCH(int, type);
    ShownButton shown;
    shown.button.setValue("12.5 m");
    shown.button.setSingleButtonMode(single);
    QSignalSpy presses(&shown.button, &RuntimeScreenButton::buttonPressed);
    QSignalSpy releases(&shown.button, &RuntimeScreenButton::buttonReleased);
    shown.touch(at);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(int(presses.at(0).at(0).value<ButtonType>()), type);
    QCOMPARE(releases.count(), 1);
}

void TestRuntimeScreenButton::arrowsFollowTheTheme_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Bright_Yellow") << 3 << QColor(215, 190, 0);
    QTest::newRow("Pale_Yellow") << 5 << QColor(175, 160, 0);
    QTest::newRow("Bright_Green") << 0 << QColor(82, 255, 96);
}

void TestRuntimeScreenButton::arrowsFollowTheTheme()
{
    QFETCH(int, palette);
    QFETCH(QColor, colour);
    RuntimeScreenButton button;
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    for (const char* name : {"arrow_up", "arrow_down"}) {
        const QImage arrow = NAMED_CHILD(QLabel, &button, name)->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(arrow.size(), QSize(64, 64));
        int opaque = 0;
        int clear = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                const QRgb pixel = arrow.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    QCOMPARE(QColor(pixel).rgb(), colour.rgb());
                } else if (qAlpha(pixel) == 0) {
                    ++clear;
                }
            }
        }
        QVERIFY2(opaque > 500 && clear > 500, name);
        // The head is wide and the shaft narrow: the up arrow's head is in the upper half.
        const auto width = [&arrow](int y) {
            int count = 0;
            for (int x = 0; x < arrow.width(); ++x)
                count += qAlpha(arrow.pixel(x, y)) > 128 ? 1 : 0;
            return count;
        };
        const bool up = QByteArray(name) == "arrow_up";
        QVERIFY2(up ? width(26) > width(50) : width(37) > width(13), name);
    }
}

void TestRuntimeScreenButton::shownOnceAFrame_data()
{
    QTest::addColumn<QString>("shows");
    // States set one by one, each taken in on its own pass of the event loop, within one frame; state 0 is
    // shown before and no frame is open.
    QTest::addColumn<QList<int>>("states");
    // Passes in which the face worked (painted or asked for a layout) while the frame was open, and when it
    // ended.
    QTest::addColumn<int>("workedAtOnce");
    QTest::addColumn<int>("workedAtFrameEnd");
    QList<int> equal;
    QList<int> alternating;
    for (int i = 0; i < 100; ++i) {
        equal << 0;
        alternating << 1 - i % 2;
    }
    for (const char* shows : {"value", "title", "integrity", "mode"}) {
        QTest::addRow("%s repeated as shown", shows) << shows << equal << 0 << 0;
        // The first at once, the last when the frame ends, unless it is the one shown at once.
        QTest::addRow("%s alternating, ending as before", shows) << shows << alternating << 1 << 1;
        QTest::addRow("%s alternating, ending as first shown", shows) << shows << (QList<int>(alternating) << 1) << 1 << 0;
        QTest::addRow("%s changed and back", shows) << shows << QList<int>{1, 0} << 1 << 1;
        QTest::addRow("%s changed once", shows) << shows << QList<int>{1} << 1 << 0;
    }
}

void TestRuntimeScreenButton::shownOnceAFrame()
{
    QFETCH(QString, shows);
    QFETCH(QList<int>, states);
    QFETCH(int, workedAtOnce);
    QFETCH(int, workedAtFrameEnd);
    const Aspect shown = aspect(shows);
    ShownButton face;
    RuntimeScreenButton& button = face.button;
    shown.set(button, 0);
    ButtonFrames::holdOpen(&button);
    FaceWork work(&button);
    work.worked();
    QCOMPARE(shown.shown(button), 0);

    // Several quiet frames: the first change after them is still shown at once.
    for (int round = 0; round < 2; ++round) {
        int worked = 0;
        for (int state : states) {
            shown.set(button, state);
            if (work.worked())
                ++worked;
            if (shown.kept)
                QCOMPARE(shown.kept(button), state);
            if (worked == 0)
                QCOMPARE(shown.shown(button), 0);
        }
        QCOMPARE(worked, workedAtOnce);
        if (workedAtOnce > 0)
            QCOMPARE(shown.shown(button), states.first());

        ButtonFrames::end(&button);
        QCOMPARE(int(work.worked()), workedAtFrameEnd);
        QCOMPARE(shown.shown(button), states.last());
        // Nothing is left for the next frame.
        ButtonFrames::end(&button);
        QVERIFY(!work.worked());

        // Back to state 0, shown with no frame open, for the second round.
        shown.set(button, 0);
        ButtonFrames::end(&button);
        ButtonFrames::end(&button);
        work.worked();
        QCOMPARE(shown.shown(button), 0);
    }
}

// The owner's own texts are shown at once, within a frame too, and a received text the frame holds back does
// not come back over them when it ends.
void TestRuntimeScreenButton::ownTextsShownAtOnce()
{
    RuntimeScreenButton button;
    ButtonFrames::holdOpen(&button);
    auto* value = NAMED_CHILD(QLabel, &button, "value_label");
    auto* up = NAMED_CHILD(QPushButton, &button, "up_btn");
    button.followValue("12.5 m");
    button.followValue("13.0 m");
    button.followSingleButtonMode(true);
    button.followSingleButtonMode(false);
    QCOMPARE(value->text(), QString("12.5 <i>m</i>"));
    QVERIFY(up->isHidden());

    button.setValue("ON");
    button.setSingleButtonMode(true);
    QCOMPARE(value->text(), QString("<i>ON</i>"));
    QCOMPARE(button.value(), QString("ON"));
    ButtonFrames::end(&button);
    QCOMPARE(value->text(), QString("<i>ON</i>"));
    QVERIFY(up->isHidden());
}

// A title going back and forth frame after frame draws each of its two texts once; the value beside it, painted
// again with the face, is not drawn again.
void TestRuntimeScreenButton::backAndForthDrawnOnceEach()
{
    ShownButton face;
    RuntimeScreenButton& button = face.button;
    auto* title = NAMED_CHILD(KeptDrawingLabel, &button, "text_label");
    auto* value = NAMED_CHILD(KeptDrawingLabel, &button, "value_label");
    button.setTitle("Gain Aft");
    button.setValue("65 %");
    ButtonFrames::holdOpen(&button);
    button.repaint();
    const int titleDrawings = title->drawings();
    const int valueDrawings = value->drawings();
    for (int frame = 0; frame < 20; ++frame) {
        button.followTitle(frame % 2 == 0 ? "Gain Fwd" : "Gain Aft");
        ButtonFrames::end(&button);
        button.repaint();
        QCOMPARE(title->text(), frame % 2 == 0 ? QString("<i>Gain</i> <i>Fwd</i>") : QString("<i>Gain</i> <i>Aft</i>"));
    }
    QCOMPARE(title->drawings(), titleDrawings + 1);
    QCOMPARE(value->drawings(), valueDrawings);
}

void TestRuntimeScreenButton::cleanupTestCase()
{
    ThemeColorSingleton::instance()->setColor(Bright_Green);
}

QTEST_MAIN(TestRuntimeScreenButton)
#include "tst_runtimescreenbutton.moc"
