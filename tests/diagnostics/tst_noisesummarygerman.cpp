#include <QApplication>
#include <QLocale>
#include <QtTest>

#include "diagnostics/ESDiagnosticsSetupScreen.h"

#include "DiagnosticsFixtures.h"

// The junction box writes English month names; a display set up in German reads and shows the same times.
class NoiseSummaryGermanTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QLocale::system().name(), QString("de_DE")); }

    void summaryLine_data() { DiagnosticsFixtures::addNoiseSummaryRows(); }

    void summaryLine()
    {
        QFETCH(QString, line);
        ESDiagnosticsSetupScreen screen;
        DiagnosticsFixtures::applyNoiseSummaryRow();
        QCOMPARE(ESDataClass::instance()->getSetup()->getNoiseSelfTest()->getNoiseResultCH1(), line);
    }
};

int main(int argc, char** argv)
{
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    NoiseSummaryGermanTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_noisesummarygerman.moc"
