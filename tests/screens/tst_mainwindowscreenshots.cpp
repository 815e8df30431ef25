#include <QTest>

#include "MainWindowFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of the main window, kept to inspect: written into the working folder and, when SCREENSHOT_DIR names a
// folder, there too. Each picture is also checked: every text fits its widget, the widgets the screen must
// show lie wholly in the window, and the colours are those of the theme, the cover and the overlay.
class TestMainWindowScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void themes_data();
    void themes();
    void standbyCover();
    void dimmed();

private:
    QImage save(const QString& name);
    QScopedPointer<MainWindow> f;
};

namespace {

// The six theme colours in palette order, as a fully covered pixel shows them.
const QList<QColor> themeColours = {{82, 255, 96}, {82, 225, 96}, {82, 190, 96},
                                    {215, 190, 0}, {195, 175, 0}, {175, 160, 0}};

// The part of the window the widget covers.
QRect visibleAreaIn(const QWidget* window, const QWidget* widget)
{
    return areaIn(window, widget).intersected(window->rect());
}

} // namespace

void TestMainWindowScreenshots::initTestCase()
{
    fixScreenClock();
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
    // The theme in force at start, as the dimming presets apply it when the program starts.
    ThemeColorSingleton::instance()->setColor(Green);
    // The clock shows a time from its first tick on.
    expire(FOUND(f->timer("clock_timer")));
    FOUND(f->timer("clock_timer"))->start();
    QVERIFY(!f->text("clock_label").isEmpty());
}

QImage TestMainWindowScreenshots::save(const QString& name)
{
    saveWindowPicture(f->window, name);
    return f->window.grab().toImage();
}

void TestMainWindowScreenshots::themes_data()
{
    QTest::addColumn<int>("palette");
    const QStringList names = {"bright_green", "green", "pale_green", "bright_yellow", "yellow", "pale_yellow"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable(names[i])) << i;
}

void TestMainWindowScreenshots::themes()
{
    QFETCH(int, palette);
    const QString name = QTest::currentDataTag();
    const QColor theme = themeColours[palette];
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(1);
    QWidget* holder = FOUND(f->widget("standby_dimming_slider_holder"));
    holder->show();
    const QImage runtime = save("runtime_" + name);
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"config_button", "clock_label", "icon_label", "title_label_left",
                                    "title_label_right", "transducer_button", "standby_dimming_slider_holder"});
    // The slider reaches out of the group on the left by design; its filled part is sampled below.
    VERIFY_SHOWN_WHOLE(holder, {"brightness_value_label", "brightness_inc_button", "brightness_red_button",
                                "arrow_up", "arrow_down"});
    holder->hide();
    f->shortPressConfig();
    const QImage setup = save("setup_menu_" + name);
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"config_button", "clock_label", "icon_label", "title_label_left",
                                    "title_label_right", "es_runtime_setup_btn", "es_alert_setup_btn",
                                    "system_standby_btn"});
    QCOMPARE(FOUND(f->button("config_button"))->text(), QString("Back"));
    QCOMPARE(f->text("title_label_right"), QString("ES System Setup"));
    f->shortPressConfig();

    // The header: grey title labels and config button with texts in the theme colour.
    for (const QImage& image : {runtime, setup}) {
        for (const char* label : {"title_label_left", "title_label_right"}) {
            const QRect area = visibleAreaIn(&f->window, FOUND(f->widget(label)));
            QCOMPARE(mostCommonColour(image, area), QColor(63, 63, 63));
            QVERIFY2(pixelsNear(image, area, theme, 0) >= 20, label);
        }
        const QRect config = visibleAreaIn(&f->window, FOUND(f->button("config_button")));
        QCOMPARE(mostCommonColour(image, config.adjusted(3, 3, -3, -3)), QColor(63, 63, 63));
        QCOMPARE(image.pixelColor(config.topLeft() + QPoint(1, 1)), QColor(113, 113, 113));
        QVERIFY(pixelsNear(image, config, theme, 0) >= 10);
        // No colour of another theme is left anywhere.
        for (int other = 0; other < themeColours.size(); ++other)
            if (other != palette)
                QVERIFY2(pixelsNear(image, image.rect(), themeColours[other], 0) == 0,
                         qPrintable("the picture still shows " + rgbText(themeColours[other])));
    }
    // The brightness slider's lower part is filled with the theme colour.
    QVERIFY(pixelsNear(runtime, visibleAreaIn(&f->window, NAMED_CHILD(QWidget, holder, "brightness_slider")), theme, 0)
            >= 1000);
    // The setup menu: alternating light and dark grey menu buttons, the grey standby button.
    QCOMPARE(mostCommonColour(setup, visibleAreaIn(&f->window, FOUND(f->widget("es_runtime_setup_btn")))),
             QColor(206, 206, 206));
    QCOMPARE(mostCommonColour(setup, visibleAreaIn(&f->window, FOUND(f->widget("es_alert_setup_btn")))),
             QColor(149, 149, 149));
    QCOMPARE(mostCommonColour(setup, visibleAreaIn(&f->window, FOUND(f->widget("system_standby_btn")))),
             QColor(150, 150, 150));
    ThemeColorSingleton::instance()->setColor(Green);
}

void TestMainWindowScreenshots::standbyCover()
{
    f->window.setStandbyMode(true);
    const QImage image = save("standby_cover");
    QWidget* cover = FOUND(f->widget("standby_button"));
    verifyTextsFit(cover);
    VERIFY_SHOWN_WHOLE(&f->window, {"standby_button", "brightness_widget"});
    QCOMPARE(cover->size(), f->window.size());
    f->window.setStandbyMode(false);

    // Black with dark grey text (40 of 255) under the standby overlay (alpha 155 at the standby level 13),
    // which leaves 100 of 255: nothing of the screens below shows through.
    const QColor text(16, 16, 16);
    int textPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(pixel.red() == pixel.green() && pixel.green() == pixel.blue() && pixel.red() <= text.red() + 1,
                     qPrintable(QString("(%1, %2) is %3").arg(x).arg(y).arg(rgbText(pixel))));
            textPixels += colourNear(pixel, text, 1);
        }
    QVERIFY2(textPixels >= 5000, qPrintable(QString::number(textPixels)));
    for (const QPoint corner : {QPoint(0, 0), QPoint(799, 0), QPoint(0, 479), QPoint(799, 479)})
        QCOMPARE(image.pixelColor(corner), QColor(Qt::black));
}

void TestMainWindowScreenshots::dimmed()
{
    const QImage bright = f->window.grab().toImage();
    f->window.setCurrentBrightness(13, false);
    const QImage image = save("dimmed_13");
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"brightness_widget", "config_button", "title_label_left", "title_label_right"});
    QCOMPARE(visibleAreaIn(&f->window, FOUND(f->widget("brightness_widget"))), f->window.rect());
    f->window.setCurrentBrightness(128, false);

    // Level 13 puts an overlay of alpha 155 over the whole window: every pixel keeps 100 of 255 of its light.
    // Compared where nothing changes by itself between the two pictures: the header, and the column of
    // information and controls (the echogram's time marks follow the clock).
    for (const QRect& area : {QRect(0, 0, 800, 34), QRect(630, 34, 170, 446)})
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor before = bright.pixelColor(x, y);
                const QColor expected(before.red() * 100 / 255, before.green() * 100 / 255,
                                      before.blue() * 100 / 255);
                const QColor pixel = image.pixelColor(x, y);
                QVERIFY2(colourNear(pixel, expected, 1), qPrintable(QString("(%1, %2) is %3 for %4 undimmed")
                                                                         .arg(x)
                                                                         .arg(y)
                                                                         .arg(rgbText(pixel), rgbText(before))));
            }
    QCOMPARE(mostCommonColour(image, visibleAreaIn(&f->window, FOUND(f->widget("title_label_left")))), QColor(25, 25, 25));
}

QTEST_MAIN(TestMainWindowScreenshots)
#include "tst_mainwindowscreenshots.moc"
