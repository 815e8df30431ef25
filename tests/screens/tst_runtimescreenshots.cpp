#include <QDir>
#include <QTest>

#include "MainWindowFixture.h"
#include "RuntimePagesFixture.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of the runtime pages for review: written into the working folder and, when SCREENSHOT_DIR names a
// folder, there too.
class TestRuntimeScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void columnHidden();
    void inThePreview();

private:
    void save(QWidget* widget, const QString& name, const QSize& size);
    QScopedPointer<MainWindow> f;
};

void TestRuntimeScreenshots::initTestCase()
{
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
}

void TestRuntimeScreenshots::save(QWidget* widget, const QString& name, const QSize& size)
{
    const QImage image = widget->grab().toImage();
    QCOMPARE(image.size(), size);
    QVERIFY(image.save(name + ".png"));
    const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!extra.isEmpty())
        QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
}

void TestRuntimeScreenshots::pages_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("split");
    for (int palette : {0, 5}) {
        const QString theme = palette == 0 ? "bright_green" : "pale_yellow";
        QTest::newRow(qPrintable("page_a_" + theme)) << palette << 0 << 0;
        QTest::newRow(qPrintable("page_b_" + theme)) << palette << 1 << 0;
        QTest::newRow(qPrintable("page_c_vertical_" + theme)) << palette << 2 << 0;
        QTest::newRow(qPrintable("page_c_horizontal_" + theme)) << palette << 2 << 1;
    }
}

void TestRuntimeScreenshots::pages()
{
    QFETCH(int, palette);
    QFETCH(int, page);
    QFETCH(int, split);
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    pageSetup(2)->setEchogramSplit(split);
    f->window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(page);
    save(&f->window, QString("runtime_") + QTest::currentDataTag(), QSize(800, 480));
    pageSetup(2)->setEchogramSplit(0);
    ThemeColorSingleton::instance()->setColor(Bright_Green);
}

void TestRuntimeScreenshots::columnHidden()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    runtime->getStackedEsRuntime()->setCurrentIndex(0);
    pageSetup(0)->setInformation(1);
    expire(runtime->findChild<QTimer*>("info_hide_timer"));
    QVERIFY(!runtime->isSideInfoShown());
    save(&f->window, "runtime_page_a_column_hidden", QSize(800, 480));
    pageSetup(0)->setInformation(0);
    runtime->showBottomAndSideInfo();
}

void TestRuntimeScreenshots::inThePreview()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    QWidget holder;
    holder.setAccessibleDescription("Runtime Setup Screen");
    holder.resize(500, 335);
    runtime->moveToParent(&holder);
    runtime->show();
    for (int page = 0; page < 3; ++page) {
        runtime->getStackedEsRuntime()->setCurrentIndex(page);
        save(&holder, "runtime_preview_page_" + QString(QChar('a' + page)), QSize(500, 335));
    }
    QStackedWidget* home = f->stack("stacked_basescreen");
    runtime->moveToParent(home);
    home->insertWidget(1, runtime);
    home->setCurrentIndex(1);
}

QTEST_MAIN(TestRuntimeScreenshots)
#include "tst_runtimescreenshots.moc"
