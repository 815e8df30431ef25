#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "ScreenChecks.h"
#include "SetupScreenPaths.h"
#include "widgets/ThemeColorSingleton.h"

// Every screen the setup menu reaches shows each of its texts whole, in every theme and at both supported
// display sizes. One main window is built per size; the themes are switched in it as the operator switches
// them, and each screen is opened by its buttons from the setup menu's start page.
class TestScreenTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeTexts_data();
    void wholeTexts();

private:
    void backToMenu();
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
    if (!f || f->window.size() != size) {
        f.reset();
        ThemeColorSingleton::instance()->setColor(Green);
        f.reset(new MainWindow);
        f->window.resize(size);
        f->show();
        f->window.initialize();
        QCOMPARE(f->window.size(), size);
    }
    if (ThemeColorSingleton::instance()->getColorEnum() != enum_ColorPalette(theme))
        ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
    backToMenu();
    for (const QString& button : path) {
        QPushButton* next = FOUND(f->button(button));
        QVERIFY(next);
        QVERIFY2(next->isVisible(), qPrintable(button + " is not shown"));
        next->click();
    }
    const QWidget* reached = widgetAt(&f->window, shows);
    QVERIFY2(reached && reached->isVisible(), qPrintable(shows + " is not shown: the screen was not reached"));
    // Painted once, as the crew member sees it.
    f->window.grab();
    verifyTextsFit(&f->window);
}

QTEST_MAIN(TestScreenTexts)
#include "tst_screentexts.moc"
