#include <QTest>

#include "RenderedWidget.h"
#include "screens/BaseScreen.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidgetContainer.h"

// One show of the system menu at 390 x 381: the tiles rebuilt from the list of eight, the layout and the
// first paint.
class BenchSystemMenu : public QObject
{
    Q_OBJECT
private slots:
    void showOnce();
};

void BenchSystemMenu::showOnce()
{
    BaseScreen::setCurrentSystemIndex("0");
    SystemSetupWidgetContainer grid;
    ShownHost window;
    auto* menu = new SystemMenuWidgetContainer(&window.host);
    menu->resize(390, 381);
    window.show();
    QBENCHMARK {
        menu->hide();
        menu->show();
        menu->repaint();
    }
    QCOMPARE(menu->getSystemCount(), 8);
}

QTEST_MAIN(BenchSystemMenu)
#include "bench_systemmenu.moc"
