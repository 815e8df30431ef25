#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include "widgets/CustomLayout.h"
#include "widgets/ThemeColorSingleton.h"

// CustomLayout over 2,000 registered widgets: 100 screens of 19 themed labels each, a style sheet on every
// screen selecting on the theme property.
class BenchCustomLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstResizeRegisters();
    void laterResize();
    void setColorTheme();

private:
    QWidget* window = nullptr;
    CustomLayout* layout = nullptr;
};

void BenchCustomLayout::initTestCase()
{
    // The layout lies hidden in a shown window, so that its first resize comes when it is shown.
    window = new QWidget;
    window->resize(1024, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    layout = new CustomLayout(window, 800, 480);
    layout->hide();
    for (int screen = 0; screen < 100; ++screen) {
        auto* page = new QWidget(layout);
        page->setGeometry(0, 0, 800, 480);
        page->setStyleSheet("QLabel[ThemeColor=\"Bright_Yellow\"]{color: rgb(215, 190, 0);}"
                            "QLabel[ThemeColor=\"Green\"]{color: rgb(82, 225, 96);}");
        for (int i = 0; i < 19; ++i) {
            auto* label = new QLabel(QString("Value %1").arg(i), page);
            label->setGeometry(10 + 40 * (i % 19), 20 * i, 120, 24);
        }
        if (screen > 0)
            page->hide();
    }
    layout->resize(1024, 600);
}

void BenchCustomLayout::cleanupTestCase()
{
    delete window;
}

void BenchCustomLayout::firstResizeRegisters()
{
    // The first resize after the widgets exist, delivered when the layout is shown, registers them; it runs
    // once. The time includes showing the widgets.
    QElapsedTimer timer;
    timer.start();
    layout->show();
    qInfo("first resize (registration of %d widgets) with showing them: %lld ms",
          layout->findChildren<QWidget*>().size(), timer.elapsed());
    QCOMPARE(CustomLayout::getScaleFactorX(), 1.28);
}

void BenchCustomLayout::laterResize()
{
    bool large = false;
    QBENCHMARK {
        large = !large;
        layout->resize(large ? 800 : 1024, large ? 480 : 600);
    }
}

void BenchCustomLayout::setColorTheme()
{
    bool yellow = false;
    QBENCHMARK {
        yellow = !yellow;
        ThemeColorSingleton::instance()->setColor(yellow ? Bright_Yellow : Green);
    }
}

QTEST_MAIN(BenchCustomLayout)
#include "bench_customlayout.moc"
