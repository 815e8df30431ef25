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
    CustomLayout* layout = nullptr;
};

void BenchCustomLayout::initTestCase()
{
    layout = new CustomLayout(nullptr, 800, 480);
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
    layout->resize(800, 480);
    layout->show();
    QVERIFY(QTest::qWaitForWindowExposed(layout));
}

void BenchCustomLayout::cleanupTestCase()
{
    delete layout;
}

void BenchCustomLayout::firstResizeRegisters()
{
    // The first resize after the widgets exist registers them; it runs once.
    QElapsedTimer timer;
    timer.start();
    layout->resize(1024, 600);
    qInfo("first resize (registration of %d widgets): %lld ms", layout->findChildren<QWidget*>().size(),
          timer.elapsed());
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
