#include <QEvent>
#include <QStackedWidget>
#include <QTest>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "screens/BaseScreen.h"
#include "screens/RuntimeScreens.h"
#include "screens/RuntimeWidgetES.h"

namespace {
// Counts the resize events of a widget: a re-fit that does something shows as one.
class ResizeCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
    int resizes = 0;
};
} // namespace

// Page C with both echograms in a full-HD window: the time of one repaint, with no re-layout in steady state,
// and the time of one lending to the setup preview and back.
class BenchRuntimePages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void repaintPageC();
    void previewRoundTrip();

private:
    DimmingController dimming;
    BaseScreen window{nullptr, &dimming};
    RuntimeScreens* pages = nullptr;
};

void BenchRuntimePages::initTestCase()
{
    window.resize(1920, 1080);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.initialize();
    pages = window.getRuntimeScreens();
    pages->getStackedEsRuntime()->setCurrentIndex(2);
    QCoreApplication::processEvents();
}

void BenchRuntimePages::repaintPageC()
{
    auto* layout = NAMED_CHILD(RuntimeWidgetES, pages, "es_runtime_3");
    QVERIFY(layout->isVisible());
    layout->repaint();
    qInfo() << "page C layout" << layout->size();
    QVERIFY(layout->width() > 1400);
    ResizeCounter counter;
    layout->installEventFilter(&counter);
    QBENCHMARK {
        layout->repaint();
    }
    QCOMPARE(counter.resizes, 0);
}

void BenchRuntimePages::previewRoundTrip()
{
    QWidget holder;
    holder.setAccessibleDescription("Runtime Setup Screen");
    holder.resize(1200, 804);
    auto* home = qobject_cast<QStackedWidget*>(pages->parentWidget());
    QVERIFY(home);
    QBENCHMARK {
        pages->moveToParent(&holder);
        pages->moveToParent(home);
        home->insertWidget(1, pages);
    }
}

QTEST_MAIN(BenchRuntimePages)
#include "bench_runtimepages.moc"
