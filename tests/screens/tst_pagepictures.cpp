#include <QDir>
#include <QTest>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "screens/BaseScreen.h"
#include "ScreenChecks.h"
#include "screens/RuntimeScreens.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of every page of the main window, for comparing two builds pixel for pixel: the runtime pages A, B
// and C, the setup menu and each page its menu opens, in the day theme the window is built in and then in the
// night theme. Written into the working folder and, when SCREENSHOT_DIR names a folder, there too, as
// <theme>_<page>.png. The window takes the size PAGE_PICTURES_SIZE gives ("1280x768"; 800x480 without it), one
// size a run: a program has one main window.
class TestPagePictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();

private:
    void picture(const QString& theme, const QString& page);
    void pressConfig();
    DimmingController dimming;
    QScopedPointer<BaseScreen> window;
};

namespace {

// The themes of the day and night dimming presets.
const enum_ColorPalette dayTheme = Yellow;
const enum_ColorPalette nightTheme = Pale_Yellow;

const char* const menuButtons[] = {"es_runtime_setup_btn", "es_alert_setup_btn",   "es_diagnostics_setup_btn",
                                   "es_es_setup_btn",      "es_comms_setup_btn",   "es_history_setup_btn",
                                   "es_aux_setup_btn",     "es_kx70_setup_btn",    "es_logging_setup_btn",
                                   "dur210_setup_screens_btn", "es_print_setup_btn"};

QSize windowSize()
{
    const QStringList parts = qEnvironmentVariable("PAGE_PICTURES_SIZE", "800x480").split('x');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize(800, 480);
}

} // namespace

void TestPagePictures::initTestCase()
{
    fixScreenClock();
    ThemeColorSingleton::instance()->setPreviewColor(dayTheme);
    ThemeColorSingleton::instance()->setColor(dayTheme);
    window.reset(new BaseScreen(nullptr, &dimming));
    window->resize(windowSize());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->initialize();
    QCOMPARE(window->size(), windowSize());
}

void TestPagePictures::picture(const QString& theme, const QString& page)
{
    const QString name = theme + "_" + page;
    const QImage image = window->grab().toImage();
    QVERIFY(image.save(name + ".png"));
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(image.save(QDir(folder).filePath(name + ".png")));
}

// A short press on the config button.
void TestPagePictures::pressConfig()
{
    auto* config = NAMED_CHILD(QPushButton, window.data(), "config_button");
    QTest::mousePress(config, Qt::LeftButton);
    QTest::mouseRelease(config, Qt::LeftButton);
}

void TestPagePictures::pages_data()
{
    QTest::addColumn<int>("palette");
    QTest::newRow("day") << int(dayTheme);
    QTest::newRow("night") << int(nightTheme);
}

void TestPagePictures::pages()
{
    QFETCH(int, palette);
    const QString theme = QTest::currentDataTag();
    ThemeColorSingleton::instance()->setPreviewColor(enum_ColorPalette(palette));
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));

    RuntimeScreens* runtime = window->getRuntimeScreens();
    QStackedWidget* pages = FOUND(runtime->getStackedEsRuntime());
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        picture(theme, QStringLiteral("runtime_%1").arg(QChar('a' + i)));
    }
    pages->setCurrentIndex(0);

    for (const char* name : menuButtons) {
        pressConfig();
        QCOMPARE(NAMED_CHILD(QPushButton, window.data(), "config_button")->text(), QString("Back"));
        if (name == menuButtons[0])
            picture(theme, "setup_menu");
        NAMED_CHILD(QPushButton, window.data(), name)->click();
        picture(theme, QString(name).remove("_setup_btn").remove("_btn"));
        // Back to the runtime pages, as a long press does from any setup page.
        QMetaObject::invokeMethod(window.data(), "goDirectlyToRuntimeScreen");
    }
}

QTEST_MAIN(TestPagePictures)
#include "tst_pagepictures.moc"
