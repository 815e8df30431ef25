/*
 * Checks the theme on one shown main window, first in the text of its style sheets and then in
 * painted pixels. The window is built once and shared by the tests that follow, so a palette
 * chosen by one data row stays in force until the next row sets its own. The colour test therefore
 * sets the palette before it renders the slider or reads the arrows.
 */
#include <QSlider>
#include <QTest>

#include "MainWindowFixture.h"
#include "ThemeRules.h"
#include "widgets/ThemeColorSingleton.h"

class TestThemeColours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void expandedSheets();
    void paletteColours_data();
    void paletteColours();

private:
    QScopedPointer<MainWindow> f;
};

using namespace ThemeRules;

void TestThemeColours::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
}

void TestThemeColours::expandedSheets()
{
    const QString runtime = FOUND(f->widget("runtime_screens"))->styleSheet();
    // The colour rules and then the border-colour rules must close the sheet; anything appended
    // after them fails here.
    QVERIFY2(runtime.endsWith(rules("*", "color") + rules("*", "border-color")), qPrintable(runtime));
    const QString slider = FOUND(f->widget("brightness_slider"))->styleSheet();
    const int groove = slider.indexOf(rules("QSlider::groove:vertical", "background-color"));
    const int addPage = slider.indexOf(rules("QSlider::add-page:vertical", "background-color"));
    QVERIFY(groove >= 0);
    // A missing add-page rule gives -1, so this also fails when the rule is absent.
    QVERIFY(addPage > groove);
    for (QWidget* widget : f->window.findChildren<QWidget*>()) {
        QVERIFY2(!widget->styleSheet().contains("WindowsHover"), qPrintable(widget->objectName()));
        QVERIFY2(!widget->styleSheet().contains("/*theme1:"), qPrintable(widget->objectName()));
    }
}

void TestThemeColours::paletteColours_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<QColor>("colour");
    // Each theme of the palette; its colour's figures are held in tests/widgets/tst_colorthemes.cpp.
    for (int palette = 0; palette < CustomColorDefinitions::colorNames.size(); ++palette)
        QTest::newRow(qPrintable(CustomColorDefinitions::colorNames.at(palette)))
            << palette << CustomColorDefinitions::getColor(palette);
}

void TestThemeColours::paletteColours()
{
    QFETCH(int, palette);
    QFETCH(QColor, colour);
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));

    auto* slider = FOUND(f->widget<QSlider>("brightness_slider"));
    QImage image(slider->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    slider->render(&image);
    // The themed page of the groove lies between the handle and the bottom end.
    QCOMPARE(image.pixelColor(slider->width() / 2, slider->height() - 60), colour);

    for (const char* name : {"arrow_up", "arrow_down"}) {
        const QImage arrow = FOUND(f->widget<QLabel>(name))->pixmap(Qt::ReturnByValue).toImage().convertToFormat(
            QImage::Format_ARGB32);
        // Only fully opaque pixels are compared, since blended edge pixels need not carry the
        // exact colour; the count keeps a blank pixmap from passing with nothing compared.
        int opaque = 0;
        for (int y = 0; y < arrow.height(); ++y) {
            for (int x = 0; x < arrow.width(); ++x) {
                const QRgb pixel = arrow.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    QCOMPARE(QColor(pixel), colour);
                }
            }
        }
        QVERIFY(opaque > 100);
        // The corner stays transparent, so a recolouring that floods the whole rectangle fails.
        QCOMPARE(qAlpha(arrow.pixel(0, 0)), 0);
    }
}

QTEST_MAIN(TestThemeColours)
#include "tst_themecolours.moc"
