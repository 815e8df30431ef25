#include <QElapsedTimer>
#include <QTest>
#include <functional>

#include "ui_ESLoggingSetupScreen.h"
#include "ui_ESRuntimeSetupScreen.h"
#include "ui_ESSetupSetupScreen.h"
#include "ui_SimulationControlWidget.h"
#include "ui_TransducerSelectWidget.h"

// Time to build each setup form on a fresh widget, and the five one after the other: the setup menu builds
// them all while the main window starts.
template <typename Form>
static void build()
{
    QWidget owner;
    Form form;
    form.setupUi(&owner);
}

class BenchSetupForms : public QObject
{
    Q_OBJECT
private slots:
    void setupUi_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("echosounder setup") << 0;
        QTest::newRow("transducer picker") << 1;
        QTest::newRow("simulation strip") << 2;
        QTest::newRow("runtime-page setup") << 3;
        QTest::newRow("logging setup") << 4;
        QTest::newRow("all five") << 5;
    }
    void setupUi()
    {
        QFETCH(int, which);
        const std::function<void()> builders[] = {build<Ui_ESSetupSetupScreen>, build<Ui_TransducerSelectWidget>,
                                                  build<Ui_SimulationControlWidget>, build<Ui_ESRuntimeSetupScreen>,
                                                  build<Ui_ESLoggingSetupScreen>};
        QBENCHMARK {
            if (which < 5) {
                builders[which]();
            } else {
                for (const auto& builder : builders)
                    builder();
            }
        }
    }
};

QTEST_MAIN(BenchSetupForms)
#include "bench_setupforms.moc"
