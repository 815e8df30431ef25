#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>

#include "widgets/ClearButtonFace.h"

// A push area whose clear face is known beside a plain one, each on a backdrop of its own, under the runtime
// pages' sheet for buttons (clear until pressed): what the screen shows of each, pixel for pixel.
struct SideBySide {
    QWidget window;
    QWidget* backdrops[2];
    QPushButton* plain;
    QPushButton* skipping;
    ClearButtonFace* face;
    SideBySide()
    {
        window.resize(420, 140);
        for (int i = 0; i < 2; ++i) {
            backdrops[i] = new QWidget(&window);
            backdrops[i]->setObjectName("backdrop");
            backdrops[i]->setGeometry(i * 210, 0, 200, 120);
        }
        window.setStyleSheet("QWidget#backdrop { background: rgb(10, 40, 160); }"
                             " QPushButton { background-color: rgba(70, 70, 70, 150); border: 1px solid;"
                             " border-radius: 4px; }"
                             " QPushButton:!pressed { background-color: transparent; border: 0px solid rgb(68, 68, 68); }"
                             " QPushButton[integrityOk=\"false\"] { border: 3px solid rgb(255, 158, 0); }"
                             " * { border-color: rgb(82, 255, 96); }");
        plain = new QPushButton(backdrops[0]);
        skipping = new QPushButton(backdrops[1]);
        for (QPushButton* button : {plain, skipping})
            button->setGeometry(10, 10, 170, 63);
        face = ClearButtonFace::keep(skipping);
    }
    void change(const std::function<void(QPushButton*)>& change)
    {
        change(plain);
        change(skipping);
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
    }
}

class TestClearButtonFace : public QObject
{
    Q_OBJECT
private slots:
    void paintsAsTheButton_data();
    void paintsAsTheButton();
    void clearFaceLookedAtOnce();
};

void TestClearButtonFace::paintsAsTheButton_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : {"pressed", "property its rules select on", "own style sheet", "text"})
        QTest::newRow(change) << QString(change);
}

// Every pixel the same, clear and after each change that makes the face show something: a clear face still
// taken for the button's after the change would leave the backdrop bare.
void TestClearButtonFace::paintsAsTheButton()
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
void TestClearButtonFace::clearFaceLookedAtOnce()
{
    SideBySide buttons;
    buttons.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&buttons.window));
    const QImage clear = buttons.shown(1);
    const int looks = buttons.face->lookedAt();
    QVERIFY(looks >= 1);
    for (int i = 0; i < 5; ++i) {
        buttons.skipping->repaint();
        QCOMPARE(buttons.shown(1), clear);
    }
    QCOMPARE(buttons.face->lookedAt(), looks);

    buttons.face->forget();
    QCOMPARE(buttons.shown(1), clear);
    QCOMPARE(buttons.face->lookedAt(), looks + 1);
    QCOMPARE(ClearButtonFace::keep(buttons.skipping), buttons.face);
}

QTEST_MAIN(TestClearButtonFace)
#include "tst_clearbuttonface.moc"
