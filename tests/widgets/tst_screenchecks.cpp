#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "ScreenChecks.h"

// The screen checks the screenshot tests share: which texts they call clipped, and which widgets not shown.
class TestScreenChecks : public QObject
{
    Q_OBJECT
private slots:
    void clippedTexts_data();
    void clippedTexts();
    void hiddenAndUnnamedWidgets();
    void widgetsNotShownWhole();
};

void TestScreenChecks::clippedTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("clipped");
    QTest::newRow("label that fits") << "label" << "Depth" << QSize(200, 40) << false;
    QTest::newRow("label too narrow") << "label" << "ES Communications Setup" << QSize(60, 40) << true;
    QTest::newRow("two lines in one line's height") << "label" << "Set Default\nSensor Settings" << QSize(200, 14) << true;
    QTest::newRow("wrapped label too low") << "wrapped" << "a long text that wraps over several lines" << QSize(80, 16) << true;
    QTest::newRow("wrapped label that fits") << "wrapped" << "a long text" << QSize(200, 60) << false;
    QTest::newRow("rich text wider than the label") << "label" << "<b>Signal</b> <i>Range</i> of the sounder" << QSize(40, 40) << true;
    QTest::newRow("button that fits") << "button" << "Back" << QSize(120, 40) << false;
    QTest::newRow("button too narrow") << "button" << "Set Default Sensor Settings" << QSize(50, 40) << true;
    QTest::newRow("padding leaves too little") << "padded button" << "Config" << QSize(60, 40) << true;
}

void TestScreenChecks::clippedTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, clipped);
    QWidget window;
    window.resize(400, 300);
    QWidget* widget = nullptr;
    if (kind == "label" || kind == "wrapped") {
        auto* label = new QLabel(text, &window);
        label->setWordWrap(kind == "wrapped");
        widget = label;
    } else {
        auto* button = new QPushButton(text, &window);
        if (kind == "padded button")
            button->setStyleSheet("QPushButton { padding-left: 20px; padding-right: 20px; }");
        widget = button;
    }
    widget->setObjectName("checked");
    widget->setFont(QFont("DejaVu Sans", 12));
    widget->setGeometry(QRect(QPoint(10, 10), size));
    const QList<ClippedText> found = ::clippedTexts(&window);
    QCOMPARE(found.size(), clipped ? 1 : 0);
    if (clipped) {
        QCOMPARE(found.at(0).name, QString("checked"));
        QCOMPARE(found.at(0).text, text);
        QVERIFY(found.at(0).needed.width() > found.at(0).available.width()
                || found.at(0).needed.height() > found.at(0).available.height());
        QVERIFY2(found.at(0).describe().startsWith("checked: \"" + text + "\" needs "), qPrintable(found.at(0).describe()));
    }
}

// A hidden widget is not looked at; an unnamed one is reported under its nearest named ancestor.
void TestScreenChecks::hiddenAndUnnamedWidgets()
{
    QWidget window;
    window.setObjectName("page_window");
    auto* holder = new QWidget(&window);
    auto* unnamed = new QLabel("a text far too long for forty pixels", holder);
    unnamed->setGeometry(0, 0, 40, 20);
    auto* hidden = new QLabel("another text far too long for forty pixels", &window);
    hidden->setObjectName("hidden_label");
    hidden->setGeometry(0, 30, 40, 20);
    hidden->hide();
    const QList<ClippedText> found = ::clippedTexts(&window);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).name, QString("page_window/QLabel"));
}

void TestScreenChecks::widgetsNotShownWhole()
{
    QWidget window;
    window.resize(200, 100);
    auto* inside = new QLabel("in", &window);
    inside->setObjectName("inside");
    inside->setGeometry(10, 10, 50, 20);
    auto* across = new QLabel("across", &window);
    across->setObjectName("across");
    across->setGeometry(180, 10, 50, 20);
    auto* hidden = new QLabel("hidden", &window);
    hidden->setObjectName("hidden");
    hidden->hide();
    QCOMPARE(notShownWhole(&window, {"inside", "across", "hidden", "absent"}),
             QStringList({"across: at 180,10 50x20 outside the window", "hidden: hidden", "absent: missing"}));
}

QTEST_MAIN(TestScreenChecks)
#include "tst_screenchecks.moc"
