#include <QFile>
#include <QTimer>
#include <QtTest>

#include "core/ProgramEnding.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "propertyinfo/ESDataInfoClass.h"

// The saves of the display's own settings files while a received unit changes the history range with it:
// at most about one a second, and the last value on file after every ending of the program.

namespace {

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

ESOtherLocalSettings* otherLocalSettings()
{
    return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
}

QString contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The writer's second ends now for everything it holds back.
void endSecond()
{
    for (QTimer* timer : CoalescedSetupWriter::instance()->findChildren<QTimer*>()) {
        if (!timer->isActive())
            continue;
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
}

} // namespace

class TestLocalSettingsSaves : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unitFloodSavesAboutOnceASecond_data();
    void unitFloodSavesAboutOnceASecond();
};

void TestLocalSettingsSaves::initTestCase()
{
    // The descriptors make the history range follow the depth unit; 500 m, 1600 ft and 250 fm lie apart.
    ESDataInfoClass::instance();
    otherLocalSettings()->setHistoryRange(6);
}

void TestLocalSettingsSaves::init()
{
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    // The test ends the seconds itself.
    writer->setIntervalMs(24 * 3600 * 1000);
    options()->setScalesDepth(2);
    writer->flush();
}

void TestLocalSettingsSaves::cleanup()
{
    CoalescedSetupWriter::instance()->flush();
    CoalescedSetupWriter::instance()->setIntervalMs(CoalescedSetupWriter::defaultIntervalMs);
}

void TestLocalSettingsSaves::unitFloodSavesAboutOnceASecond_data()
{
    QTest::addColumn<bool>("restart");

    // SIGTERM, SIGINT and SIGHUP end the program through the quit of the application.
    QTest::newRow("quit") << false;
    QTest::newRow("restart") << true;
}

// 400 changes at 100 a second, from fathoms: metres, feet, metres, ..., the last one feet. The first is saved
// at once, the others at the end of each second and at the ending: five saves.
void TestLocalSettingsSaves::unitFloodSavesAboutOnceASecond()
{
    QFETCH(bool, restart);
    ESOtherLocalSettings* local = otherLocalSettings();
    const QString path = local->filePath();
    const double fathomsValue = local->getHistoryRangeValue();
    QFile::remove(path);

    int saves = 0;
    double metresValue = 0.0;
    for (int i = 0; i < 400; ++i) {
        options()->setScalesDepth(i % 2);
        if (i == 0) {
            metresValue = local->getHistoryRangeValue();
            QVERIFY(QFile::exists(path));
        }
        saves += QFile::remove(path) ? 1 : 0;
        if (i % 100 == 99 && i < 399) {
            endSecond();
            saves += QFile::remove(path) ? 1 : 0;
        }
    }
    const double feetValue = local->getHistoryRangeValue();
    QVERIFY(feetValue != metresValue && feetValue != fathomsValue);
    QCOMPARE(saves, 4);

    if (restart)
        ProgramEnding::writeHeldBack();
    else
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(saves + 1, 5);
    QCOMPARE(contentOf(path), local->serialize());
    QVERIFY2(contentOf(path).contains(QString("HistoryRangeValue=%1").arg(feetValue, 0, 'f', 2)),
             qPrintable(contentOf(path)));
}

QTEST_MAIN(TestLocalSettingsSaves)
#include "tst_localsettingssaves.moc"
