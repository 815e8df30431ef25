#include <QLabel>
#include <QTest>

#include "widgets/CustomColorDefinitions.h"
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

QTEST_MAIN(TestReadableText)
#include "tst_readabletext.moc"
