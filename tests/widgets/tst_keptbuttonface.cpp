#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>

#include "widgets/KeptButtonFace.h"

// A push area whose face is kept beside a plain one, each on a backdrop of its own that has many colours (as an
// echogram below them has), under the runtime pages' sheet for buttons (clear until pressed): what the screen shows
// of each, pixel for pixel.
struct SideBySide {
    QWidget window;
    QWidget* backdrops[2];
    QPushButton* plain;
    QPushButton* kept;
    KeptButtonFace* face;
    SideBySide()
    {
        window.resize(420, 140);
        for (int i = 0; i < 2; ++i) {
            backdrops[i] = new QWidget(&window);
            backdrops[i]->setObjectName("backdrop");
            backdrops[i]->setGeometry(i * 210, 0, 200, 120);
        }
        window.setStyleSheet("QWidget#backdrop { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1,"
                             " stop: 0 rgb(10, 40, 160), stop: 0.5 rgb(250, 200, 20), stop: 1 rgb(0, 255, 90)); }"
                             " QPushButton { background-color: rgba(70, 70, 70, 150); border: 1px solid;"
                             " border-radius: 4px; }"
                             " QPushButton:!pressed { background-color: transparent; border: 0px solid rgb(68, 68, 68); }"
                             " QPushButton[integrityOk=\"false\"] { border: 3px solid rgb(255, 158, 0); }"
                             " * { border-color: rgb(82, 255, 96); }");
        plain = new QPushButton(backdrops[0]);
        kept = new QPushButton(backdrops[1]);
        for (QPushButton* button : {plain, kept})
            button->setGeometry(10, 10, 170, 63);
        face = KeptButtonFace::keep(kept);
    }
    void change(const std::function<void(QPushButton*)>& change)
    {
        change(plain);
        change(kept);
    }
    QImage shown(int i) { return backdrops[i]->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Changed as the row says, then shown.
void changeAsSaid(QPushButton* button, const QString& change)
{
    if (change == "pressed") {
        button->setDown(true);
    } else if (change == "property its rules select on") {
        button->setProperty("integrityOk", false);
        button->style()->unpolish(button);
        button->style()->polish(button);
    } else if (change == "own style sheet") {
        button->setStyleSheet("QPushButton { background-color: rgba(200, 30, 30, 90); border-radius: 9px; }");
    } else if (change == "text") {
        button->setText("Gain");
    } else if (change == "translucent face with its text") {
        // As the depth unit over the echogram is styled.
        button->setStyleSheet("QPushButton:enabled { background-color: rgba(120, 120, 120, 60);"
                              " border-color: transparent; }"
                              " QPushButton { background-color: rgba(170, 170, 170, 120); border: 1px solid;"
                              " margin: 18px; border-radius: 4px; text-align: center; color: rgb(255, 230, 0);"
                              " font-size: 26px; }");
        button->setText("m");
    }
}

class TestKeptButtonFace : public QObject
{
    Q_OBJECT
private slots:
    void paintsAsTheButton_data();
    void paintsAsTheButton();
    void clearFaceLookedAtOnce();
    void translucentFaceCopiedLookedAtOnce();
    void unitsInTurnLookedAtOncePerUnit();
};

void TestKeptButtonFace::paintsAsTheButton_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : {"pressed", "property its rules select on", "own style sheet", "text",
                               "translucent face with its text"})
        QTest::newRow(change) << QString(change);
}

// Every pixel the same, clear and after each change that makes the face show something: a clear face still
// taken for the button's after the change would leave the backdrop bare, and a face copied in two steps where
// their blending rounds differently would differ in its edges.
void TestKeptButtonFace::paintsAsTheButton()
{
    QFETCH(QString, change);
    SideBySide buttons;
    buttons.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons.window));
    const QImage clear = buttons.shown(0);
    QCOMPARE(buttons.shown(1), clear);

    buttons.change([&](QPushButton* b) { changeAsSaid(b, change); });
    const QImage changed = buttons.shown(0);
    QVERIFY(changed != clear);
    QCOMPARE(buttons.shown(1), changed);
    QCOMPARE(buttons.shown(1), changed);

    // Back to clear.
    buttons.change([](QPushButton* b) {
        b->setDown(false);
        b->setProperty("integrityOk", QVariant());
        b->style()->unpolish(b);
        b->style()->polish(b);
        b->setStyleSheet(QString());
        b->setText(QString());
    });
    QCOMPARE(buttons.shown(0), clear);
    QCOMPARE(buttons.shown(1), clear);
}

// Painted again and again as it was, a clear face is looked at once; a theme change, which reaches the style
// without an event to the button, makes it look again.
void TestKeptButtonFace::clearFaceLookedAtOnce()
{
    SideBySide buttons;
    buttons.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons.window));
    const QImage clear = buttons.shown(1);
    const int looks = buttons.face->lookedAt();
    QVERIFY(looks >= 1);
    for (int i = 0; i < 5; ++i) {
        buttons.kept->repaint();
        QCOMPARE(buttons.shown(1), clear);
    }
    QCOMPARE(buttons.face->lookedAt(), looks);

    buttons.face->forget();
    QCOMPARE(buttons.shown(1), clear);
    QCOMPARE(buttons.face->lookedAt(), looks + 1);
    QCOMPARE(KeptButtonFace::keep(buttons.kept), buttons.face);
}

// The depth unit's face, translucent with its text over the echogram, is copied from its kept drawings, and looked
// at once however often it is painted.
void TestKeptButtonFace::translucentFaceCopiedLookedAtOnce()
{
    SideBySide buttons;
    buttons.change([](QPushButton* b) { changeAsSaid(b, "translucent face with its text"); });
    buttons.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons.window));
    const QImage shown = buttons.shown(0);
    QCOMPARE(buttons.shown(1), shown);
    QVERIFY(buttons.face->copiesFace());
    const int looks = buttons.face->lookedAt();
    for (int i = 0; i < 5; ++i) {
        buttons.kept->repaint();
        QCOMPARE(buttons.shown(1), shown);
    }
    QCOMPARE(buttons.face->lookedAt(), looks);
}

// The depth unit's button shown in each of the three units in turn is looked at once per unit and shows each as
// the plain button does; a fourth text lets the oldest face go, and an event to the button (a style change) all
// of them.
void TestKeptButtonFace::unitsInTurnLookedAtOncePerUnit()
{
    SideBySide buttons;
    buttons.change([](QPushButton* b) { changeAsSaid(b, "translucent face with its text"); });
    buttons.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons.window));
    const auto shows = [&buttons](const QString& text) {
        buttons.change([&](QPushButton* b) { b->setText(text); });
        const QImage plain = buttons.shown(0);
        const QImage kept = buttons.shown(1);
        return plain == kept;
    };
    QVERIFY(shows("ft"));
    QVERIFY(shows("fm"));
    const int looks = buttons.face->lookedAt();
    for (int round = 0; round < 3; ++round) {
        for (const char* unit : {"m", "ft", "fm"})
            QVERIFY2(shows(unit), unit);
    }
    QCOMPARE(buttons.face->lookedAt(), looks);
    QVERIFY(buttons.face->copiesFace());

    QVERIFY(shows("kn"));
    QCOMPARE(buttons.face->lookedAt(), looks + 1);
    QVERIFY(shows("fm"));
    QVERIFY(shows("ft"));
    QCOMPARE(buttons.face->lookedAt(), looks + 1);
    QVERIFY(shows("m"));
    QCOMPARE(buttons.face->lookedAt(), looks + 2);

    buttons.change([](QPushButton* b) {
        b->setProperty("integrityOk", false);
        b->style()->unpolish(b);
        b->style()->polish(b);
    });
    QVERIFY(shows("m"));
    QCOMPARE(buttons.face->lookedAt(), looks + 3);
}

QTEST_MAIN(TestKeptButtonFace)
#include "tst_keptbuttonface.moc"
