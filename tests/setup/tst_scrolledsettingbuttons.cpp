#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "EventualWait.h"
#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "NamedChild.h"
#include "SettingButtonReach.h"
#include "SetupScreenPaths.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"
#include "widgets/PasswordWidget.h"

// In the main window as the program builds it, at both display sizes: every setting button that a setup screen
// lays in a scroll area is reached by the operator, scrolled to as far as it needs and touched where it shows.
// The echosounder setup screen, whose lowest rows are kept out of reach, has a walk of its own.
class TestScrolledSettingButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void reachedByTouch_data();
    void reachedByTouch();

private:
    void showAtSize(const QSize& size);
    void open(const QStringList& path);

    QScopedPointer<MainWindow> f;
};

void TestScrolledSettingButtons::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
}

// Logged out: a protected setting asks for the login instead of changing.
void TestScrolledSettingButtons::init()
{
    emit f->window.getPasswordWidget()->logout();
}

void TestScrolledSettingButtons::cleanupTestCase()
{
    f.reset();
}

void TestScrolledSettingButtons::showAtSize(const QSize& size)
{
    if (f->window.size() == size)
        return;
    f->window.resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(f->window.size(), size, eventualWaitMs);
}

// From the setup menu's start page by its buttons, as the operator goes.
void TestScrolledSettingButtons::open(const QStringList& path)
{
    for (int press = 0; press < 4 && FOUND(f->setupSystems())->currentIndex() != 0; ++press) {
        closeEntryScreens(f->window);
        f->shortPressConfig();
    }
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
    for (const QString& name : path) {
        closeEntryScreens(f->window);
        FOUND(f->button(name))->click();
    }
    closeEntryScreens(f->window);
}

void TestScrolledSettingButtons::reachedByTouch_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("shows");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (const SetupScreenPath& screen : setupScreenPaths()) {
            QWidget* page = widgetAt(&f->window, screen.shows);
            if (screen.name.startsWith("es_setup_") || !page || scrolledSettingButtons(page).isEmpty())
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(screen.name)))
                << size << screen.buttons << screen.shows;
        }
}

// A button on a page of a stacked widget (a port, a channel, a preset) is looked for with its page shown; one the
// screen itself hides (what the product does not offer) is not looked for.
void TestScrolledSettingButtons::reachedByTouch()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, path);
    QFETCH(QString, shows);
    showAtSize(size);
    open(path);
    if (QTest::currentTestFailed())
        return;
    QWidget* page = widgetAt(&f->window, shows);
    QVERIFY2(page && page->isVisible(), qPrintable(shows + " is not shown"));
    QStringList faults;
    QHash<QStackedWidget*, int> shownBefore;
    for (const ScrolledButton& scrolled : scrolledSettingButtons(page)) {
        const QString name = scrolled.button->objectName();
        if (!scrolled.button->isVisible())
            showStackedPagesOf(scrolled.button, page, shownBefore);
        if (!scrolled.button->isVisible())
            continue;
        const SettingButtonTouch touch = touchSettingButton(scrolled);
        closeEntryScreens(f->window);
        const QString fault = missedReach(touch);
        if (!fault.isEmpty())
            faults << name + " " + fault;
    }
    for (auto shown = shownBefore.constBegin(); shown != shownBefore.constEnd(); ++shown)
        shown.key()->setCurrentIndex(shown.value());
    closeEntryScreens(f->window);
    ESDataClass::instance()->getSetup()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    ESDataClass::instance()->getLocalSetup()->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    refreshDescriptorTrees();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_MAIN(TestScrolledSettingButtons)
#include "tst_scrolledsettingbuttons.moc"
