#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "NamedChild.h"
#include "ScreenChecks.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomDialog.h"
#include "widgets/LongPressMenuScreen.h"
#include "widgets/SystemResetDialog.h"
#include "widgets/ReadableText.h"
#include "widgets/ThemeColorSingleton.h"

// Rules that move a text colour in lightness until it reads on its face, judged by the colour the styled widget
// takes up.
class TestReadableText : public QObject
{
    Q_OBJECT
private slots:
    void appendedRuleColoursTheText_data();
    void appendedRuleColoursTheText();
    void eachThemeReadsOnTheFace_data();
    void eachThemeReadsOnTheFace();
    void panelButtonsRead_data();
    void panelButtonsRead();
};

namespace {
QColor textColour(QLabel& label)
{
    label.ensurePolished();
    return label.palette().color(QPalette::WindowText);
}
} // namespace

void TestReadableText::appendedRuleColoursTheText_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("shown");
    // Blue on black, 2.44 to 1: lightened.
    QTest::newRow("bare declarations") << "background-color:transparent;\ncolor:blue;" << QColor(0, 0, 255)
                                       << QColor(Qt::black) << QColor(49, 49, 255);
    QTest::newRow("rules of equal weight") << "QLabel{color:rgb(90, 90, 90);}" << QColor(90, 90, 90)
                                           << QColor(56, 56, 56) << QColor(129, 129, 129);
    QTest::newRow("no sheet") << "" << QColor(0, 0, 255) << QColor(Qt::black) << QColor(49, 49, 255);
    // A pair that reads keeps its colour.
    QTest::newRow("already readable") << "color:black;" << QColor(Qt::black) << QColor(Qt::white)
                                      << QColor(Qt::black);
}

void TestReadableText::appendedRuleColoursTheText()
{
    QFETCH(QString, sheet);
    QFETCH(QColor, text);
    QFETCH(QColor, face);
    QLabel label("Unrecognized message");
    label.setStyleSheet(sheet);
    ReadableText::append(&label, ReadableText::rule(QStringLiteral("QLabel"), text, face));
    QTEST(textColour(label), "shown");
}

void TestReadableText::eachThemeReadsOnTheFace_data()
{
    QTest::addColumn<int>("palette");
    for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
        QTest::newRow(qPrintable(CustomColorDefinitions::colorNames.at(palette))) << palette;
}

// A label of each theme on a white face, under a parent whose sheet gives the theme colour to every widget.
void TestReadableText::eachThemeReadsOnTheFace()
{
    QFETCH(int, palette);
    const QColor theme = CustomColorDefinitions::getColor(palette);
    const QString name = CustomColorDefinitions::colorNames.at(palette);
    QWidget window;
    window.setStyleSheet(QStringLiteral("*[ThemeColor=\"%1\"]{color:%2;}").arg(name, theme.name()));
    QWidget strip(&window);
    strip.setStyleSheet(QStringLiteral("QWidget{\nbackground-color:white;\n}"));
    ReadableText::append(&strip, ReadableText::themeRules(QStringLiteral("QLabel"), Qt::white));
    QLabel label("SPEED", &strip);
    label.setProperty(ThemeColorSingleton::themeProperty, name);
    const QColor shown = textColour(label);
    QVERIFY2(CustomColorDefinitions::contrast(shown, Qt::white) >= CustomColorDefinitions::readableContrast,
             qPrintable(shown.name()));
    // Only the lightness moves, and only as far as it must.
    QCOMPARE(shown, CustomColorDefinitions::readableOn(theme, Qt::white));
    QVERIFY(shown != theme);
    QVERIFY(std::abs(shown.hslHue() - theme.hslHue()) <= 2);
}

void TestReadableText::panelButtonsRead_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("button");
    QTest::newRow("message") << "CustomDialog" << "ok_btn";
    QTest::newRow("system reset") << "SystemResetDialog" << "cancel_btn";
    QTest::newRow("runtime long-press menu") << "LongPressMenuScreen" << "cancel_btn";
}

// The dialogs and the menu give their buttons green on rgb(130, 130, 130), 2.9 to 1: the enabled button's text
// reads there as painted.
void TestReadableText::panelButtonsRead()
{
    QFETCH(QString, panel);
    QFETCH(QString, button);
    QScopedPointer<QWidget> made(panel == "CustomDialog"          ? static_cast<QWidget*>(new CustomDialog)
                                 : panel == "SystemResetDialog" ? static_cast<QWidget*>(new SystemResetDialog)
                                                                : static_cast<QWidget*>(new LongPressMenuScreen));
    QPushButton* shown = NAMED_CHILD(QPushButton, made.data(), button);
    shown->setEnabled(true);
    shown->show();
    made->show();
    QVERIFY(QTest::qWaitForWindowExposed(made.data()));
    // Judged on the painted picture, as the screen checks judge every text.
    const QImage image = made->grab().toImage();
    QVERIFY(image.save(QString("panel_%1.png").arg(QTest::currentDataTag())));
    QStringList faint;
    for (const FaintText& text : faintTexts(image, made.data(), shown))
        faint << text.describe();
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join('\n')));
}

QTEST_MAIN(TestReadableText)
#include "tst_readabletext.moc"
