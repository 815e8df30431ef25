#include <QtTest>

#include "data/ESCommunicationsSetup.h"
#include "data/TmpPortsSetupAdapter.h"

// Cost of the question every sender asks per handler and port on every send: is this sentence enabled there?
// Run by hand: bench_portssetupadapter [-iterations N | -callgrind | ...]
class BenchPortsSetupAdapter : public QObject
{
    Q_OBJECT
private slots:
    void isMessageEnabled_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("port");
        QTest::newRow("DPT on UDP") << "DPT" << 3;
        QTest::newRow("GGA on Serial_1") << "GGA" << 0;
        QTest::newRow("DPT on Serial_2") << "DPT" << 1;
    }
    void isMessageEnabled()
    {
        QFETCH(QString, sentence);
        QFETCH(int, port);
        ESCommunicationsSetup setup{nullptr, QStringLiteral("CommunicationsSetup")};
        TmpPortsSetupAdapter adapter{&setup};
        setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
        bool any = false;
        QBENCHMARK {
            any ^= adapter.isMessageEnabled(sentence, port);
        }
        Q_UNUSED(any);
    }
};

QTEST_GUILESS_MAIN(BenchPortsSetupAdapter)
#include "bench_portssetupadapter.moc"
