#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "ImageSamples.h"
#include "ScreenChecks.h"
#include "SetupScreenPaths.h"
#include "logging/ESHistoryWidget.h"
#include "logging/HistoryLogger.h"
#include "logging/HistoryTimeAxis.h"
#include "widgets/ThemeColorSingleton.h"

// Every screen the setup menu reaches shows each of its texts whole, in every theme and at both supported
// display sizes, and the hour figures the history graph paints on its blue read there. One main window is built
// per size; the themes are switched in it as the operator switches them, and each screen is opened by its buttons
// from the setup menu's start page.
class TestScreenTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeTexts_data();
    void wholeTexts();
    void historyHourFiguresRead_data();
    void historyHourFiguresRead();

private:
    void showAtSize(const QSize& size, int theme);
    void backToMenu();
    void openScreen(const QStringList& path);
    // The graph's source, attached as the central object attaches the history; it outlives every window.
    HistoryLogger history{0, false, QString()};
    QScopedPointer<MainWindow> f;
};

void TestScreenTexts::initTestCase()
{
    fixScreenClock();
}

void TestScreenTexts::cleanupTestCase()
{
    f.reset();
}

// Back from any screen to the setup menu's start page, as the operator goes: by the config button.
void TestScreenTexts::backToMenu()
{
    for (int press = 0; press < 4 && FOUND(f->setupSystems())->currentIndex() != 0; ++press)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
}

void TestScreenTexts::showAtSize(const QSize& size, int theme)
{
    if (!f || f->window.size() != size) {
        f.reset();
        ThemeColorSingleton::instance()->setColor(Green);
        f.reset(new MainWindow);
        f->window.resize(size);
        f->show();
        f->window.initialize();
        QCOMPARE(f->window.size(), size);
        if (auto* graph = f->widget<ESHistoryWidget>("graph_widget_ch1"))
            graph->setHistoryLogger(&history);
    }
    if (ThemeColorSingleton::instance()->getColorEnum() != enum_ColorPalette(theme))
        ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
}

// From the setup menu's start page by its buttons, as the operator goes.
void TestScreenTexts::openScreen(const QStringList& path)
{
    backToMenu();
    for (const QString& button : path) {
        QPushButton* next = FOUND(f->button(button));
        QVERIFY2(next->isVisible(), qPrintable(button + " is not shown"));
        next->click();
    }
}

void TestScreenTexts::wholeTexts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("shows");
    const QStringList themes = themeNames();
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int theme = 0; theme < themes.size(); ++theme)
            for (const SetupScreenPath& screen : setupScreenPaths())
                QTest::newRow(qPrintable(QString("%1x%2_%3_%4")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(themes[theme], screen.name)))
                    << size << theme << screen.buttons << screen.shows;
}

void TestScreenTexts::wholeTexts()
{
    QFETCH(QSize, size);
    QFETCH(int, theme);
    QFETCH(QStringList, path);
    QFETCH(QString, shows);
    showAtSize(size, theme);
    if (QTest::currentTestFailed())
        return;
    openScreen(path);
    if (QTest::currentTestFailed())
        return;
    const QWidget* reached = widgetAt(&f->window, shows);
    QVERIFY2(reached && reached->isVisible(), qPrintable(shows + " is not shown: the screen was not reached"));
    // Painted once, as the crew member sees it.
    f->window.grab();
    verifyTextsFit(&f->window);
}

void TestScreenTexts::historyHourFiguresRead_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("theme");
    const QStringList themes = themeNames();
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int theme = 0; theme < themes.size(); ++theme)
            QTest::newRow(qPrintable(QString("%1x%2_%3").arg(size.width()).arg(size.height()).arg(themes[theme])))
                << size << theme;
}

// The hour figures along the graph's bottom edge: the ink of each stands out from the blue around it by the
// contrast every text needs.
void TestScreenTexts::historyHourFiguresRead()
{
    QFETCH(QSize, size);
    QFETCH(int, theme);
    showAtSize(size, theme);
    if (QTest::currentTestFailed())
        return;
    auto* graph = FOUND(f->widget<ESHistoryWidget>("graph_widget_ch1"));
    openScreen({"es_history_setup_btn", "page_graph_btn"});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(graph->isVisible());
    const QImage image = f->window.grab().toImage();
    QVERIFY(image.save(QString("history_graph_%1.png").arg(QTest::currentDataTag())));

    const QRect shown = visibleArea(&f->window, graph);
    QStringList faint;
    int judged = 0;
    for (const HistoryAxisTick& tick : graph->timeAxisTicks()) {
        const QRect box = tick.labelBox.translated(graph->mapTo(&f->window, QPoint())) & shown;
        if (box.isEmpty())
            continue;
        const QColor background = mostCommonColour(image, box);
        double best = 1.0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                best = qMax(best, luminanceContrast(image.pixelColor(x, y), background));
        ++judged;
        if (best < readableTextContrast)
            faint << QString("\"%1\" %2:1 on %3").arg(tick.label).arg(best, 0, 'f', 2).arg(rgbText(background));
    }
    QVERIFY(judged >= 20);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
}

QTEST_MAIN(TestScreenTexts)
#include "tst_screentexts.moc"
