#include <QEvent>
#include <QTest>

#include "NamedChild.h"
#include "core/DimmingController.h"
#include "screens/BaseScreen.h"
#include "screens/ThemeStyleSheet.h"
#include "screens/SetupScreens.h"

// The main window's application-wide event filter per event that is not a mouse press, and the construction
// of the window, with the theme pass and the binding pass timed apart.
class BenchMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void eventFilterNonPress();
    void construction();
    void themePass();
    void bindingPass();
};

void BenchMainWindow::eventFilterNonPress()
{
    DimmingController dimming;
    BaseScreen window(nullptr, &dimming);
    QEvent paint(QEvent::UpdateRequest);
    QObject* target = NAMED_CHILD(QWidget, &window, "clock_label");
    QObject* filter = &window;
    // One million events per iteration: the figure in milliseconds is the time per event in nanoseconds.
    const int rounds = 1000000;
    QBENCHMARK {
        for (int i = 0; i < rounds; ++i)
            filter->eventFilter(target, &paint);
    }
}

void BenchMainWindow::construction()
{
    DimmingController dimming;
    QBENCHMARK {
        BaseScreen window(nullptr, &dimming);
    }
}

void BenchMainWindow::themePass()
{
    DimmingController dimming;
    BaseScreen window(nullptr, &dimming);
    QStringList sheets;
    for (QWidget* widget : window.findChildren<QWidget*>())
        sheets << widget->styleSheet();
    // The designed sheets: markers and hover spelling put back as the form writes them.
    const QString runtime = "QLabel{}/*selector=*=s*//*theme1:color*/\n/*selector=*=s*//*theme1:border-color*/";
    for (int i = 0; i < 40; ++i)
        sheets << runtime << "QPushButton:WindowsHover{color:red;}";
    QBENCHMARK {
        for (const QString& sheet : qAsConst(sheets)) {
            bool changed = false;
            ThemeStyleSheet::expand(sheet, QString(), &changed);
        }
    }
}

void BenchMainWindow::bindingPass()
{
    DimmingController dimming;
    BaseScreen window(nullptr, &dimming);
    auto* menu = NAMED_CHILD(SetupScreens, &window, "setup_screens");
    QBENCHMARK {
        menu->bindSetupButtons();
    }
}

QTEST_MAIN(BenchMainWindow)
#include "bench_mainwindow.moc"
