/*
 * Checks that RemoteDimmingSetup keeps each dimming letter and its index in step, for the preset
 * and for the palette. A write to either one raises a change signal, whose handler writes the
 * partner, whose own signal comes back to the first. SignalLog records the signals of the watched
 * object in order, so the tests see both the final values and the way they were reached. When
 * watching starts relative to loading the defaults decides which writes appear in the log.
 */
#include <QtTest>

#include "SignalLog.h"
#include "data/RemoteDimmingSetup.h"

// Letter and index coupling of the remote dimming state exchanged by the DDC sentence.

class TestRemoteDimmingSetup : public QObject
{
    Q_OBJECT
private slots:
    void defaultsSettleOnDay();
    void letterIndexCoupling_data();
    void letterIndexCoupling();
};

// Starting from the metadata defaults: both letters "D" and both indexes 0, without a second round.
void TestRemoteDimmingSetup::defaultsSettleOnDay()
{
    RemoteDimmingSetup dimming(nullptr, QStringLiteral("DimmingSetup"));
    SignalLog log;
    // Watching starts before the defaults are loaded, so their own signals are what the log holds.
    log.watchTree(&dimming);
    dimming.setDefaultValuesFromClassInfo(QStringList());
    QCOMPARE(dimming.getDimmingPreset(), QStringLiteral("D"));
    QCOMPARE(dimming.getDimmingPresetEnum(), 0);
    QCOMPARE(dimming.getColorPalette(), QStringLiteral("D"));
    QCOMPARE(dimming.getColorPaletteEnum(), 0);
    QCOMPARE(dimming.getIgnorePercentageInDdc(), 1);
    QCOMPARE(dimming.getBrightnessPercentage(), 50);
    // Neither index appears here: the letter "D" maps to 0, which the index already holds, and
    // writing an equal value raises no signal.
    QCOMPARE(log.entries, QStringList({"DimmingSetup.OperationMode=0", "DimmingSetup.IgnorePercentageInDdc=1",
                                       "DimmingSetup.DimmingPreset=D", "DimmingSetup.BrightnessPercentage=50",
                                       "DimmingSetup.ColorPalette=D", "DimmingSetup.CurrentBrightnessPercentage=50"}));
}

void TestRemoteDimmingSetup::letterIndexCoupling_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("dimmingPreset");
    QTest::addColumn<int>("dimmingPresetEnum");
    QTest::addColumn<QString>("colorPalette");
    QTest::addColumn<int>("colorPaletteEnum");
    // The signals in the order the log receives them: a signal raised by a handler of another signal is
    // logged before that other signal (the coupling is connected before the log).
    QTest::addColumn<QStringList>("logged");

    // Storing K runs the coupling first, which sets the index to 1 and gets that logged. The index
    // handler then writes K again, which changes nothing, and K is logged last.
    QTest::newRow("preset K") << "DimmingPreset" << QVariant("K") << "K" << 1 << "D" << 0
                              << QStringList{"DimmingPresetEnum=1", "DimmingPreset=K"};
    QTest::newRow("preset N") << "DimmingPreset" << QVariant("N") << "N" << 2 << "D" << 0
                              << QStringList{"DimmingPresetEnum=2", "DimmingPreset=N"};
    QTest::newRow("preset O") << "DimmingPreset" << QVariant("O") << "O" << 3 << "D" << 0
                              << QStringList{"DimmingPresetEnum=3", "DimmingPreset=O"};
    QTest::newRow("preset D unchanged") << "DimmingPreset" << QVariant("D") << "D" << 0 << "D" << 0 << QStringList();
    // The nesting is one level deeper. "k" gives index -1, -1 gives the letter U, and the log
    // fills from the inside out: U, -1, k. The last entry carries the value of the outer signal,
    // although the property already holds U.
    QTest::newRow("preset lower-case k") << "DimmingPreset" << QVariant("k") << "U" << -1 << "D" << 0
                                         << QStringList{"DimmingPreset=U", "DimmingPresetEnum=-1", "DimmingPreset=k"};
    // The whole text is compared, not its first letter, so "DK" is not taken as D.
    QTest::newRow("preset two letters") << "DimmingPreset" << QVariant("DK") << "U" << -1 << "D" << 0
                                        << QStringList{"DimmingPreset=U", "DimmingPresetEnum=-1", "DimmingPreset=DK"};
    QTest::newRow("preset empty") << "DimmingPreset" << QVariant("") << "U" << -1 << "D" << 0
                                  << QStringList{"DimmingPreset=U", "DimmingPresetEnum=-1", "DimmingPreset="};
    QTest::newRow("preset index 1") << "DimmingPresetEnum" << QVariant(1) << "K" << 1 << "D" << 0
                                    << QStringList{"DimmingPreset=K", "DimmingPresetEnum=1"};
    // Starting from the index, 4 gives the letter U, and U sets the index to -1. The 4 is logged
    // last but is no longer the stored value.
    QTest::newRow("preset index 4") << "DimmingPresetEnum" << QVariant(4) << "U" << -1 << "D" << 0
                                    << QStringList{"DimmingPresetEnum=-1", "DimmingPreset=U", "DimmingPresetEnum=4"};
    QTest::newRow("palette N") << "ColorPalette" << QVariant("N") << "D" << 0 << "N" << 2
                               << QStringList{"ColorPaletteEnum=2", "ColorPalette=N"};
    QTest::newRow("palette x") << "ColorPalette" << QVariant("x") << "D" << 0 << "U" << -1
                               << QStringList{"ColorPalette=U", "ColorPaletteEnum=-1", "ColorPalette=x"};
    QTest::newRow("palette index 3") << "ColorPaletteEnum" << QVariant(3) << "D" << 0 << "O" << 3
                                     << QStringList{"ColorPalette=O", "ColorPaletteEnum=3"};
    QTest::newRow("palette index 7") << "ColorPaletteEnum" << QVariant(7) << "D" << 0 << "U" << -1
                                     << QStringList{"ColorPaletteEnum=-1", "ColorPalette=U", "ColorPaletteEnum=7"};
    // The index already agrees with U, so there are two entries here and not the three that index
    // 7 produces.
    QTest::newRow("palette index -1") << "ColorPaletteEnum" << QVariant(-1) << "D" << 0 << "U" << -1
                                      << QStringList{"ColorPalette=U", "ColorPaletteEnum=-1"};
}

// Each write reaches its partner through the change-only setters and settles after one exchange;
// anything that is not one of the four letters ends at ("U", -1).
void TestRemoteDimmingSetup::letterIndexCoupling()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, dimmingPreset);
    QFETCH(int, dimmingPresetEnum);
    QFETCH(QString, colorPalette);
    QFETCH(int, colorPaletteEnum);
    QFETCH(QStringList, logged);
    RemoteDimmingSetup dimming(nullptr, QStringLiteral("DimmingSetup"));
    // The defaults are loaded before the log is attached, so it holds nothing but the effects of
    // the one write below.
    dimming.setDefaultValuesFromClassInfo(QStringList());
    SignalLog log;
    log.watchTree(&dimming);

    // Writing by property name lets one test body serve letters and indexes; a wrong name returns
    // false and fails here.
    QVERIFY(dimming.setProperty(qPrintable(property), value));

    QCOMPARE(dimming.getDimmingPreset(), dimmingPreset);
    QCOMPARE(dimming.getDimmingPresetEnum(), dimmingPresetEnum);
    QCOMPARE(dimming.getColorPalette(), colorPalette);
    QCOMPARE(dimming.getColorPaletteEnum(), colorPaletteEnum);
    // The log puts the object name before the property, while the rows leave it out to stay short.
    for (QString& entry : logged)
        entry.prepend("DimmingSetup.");
    QCOMPARE(log.entries, logged);
}

QTEST_GUILESS_MAIN(TestRemoteDimmingSetup)
#include "tst_remotedimmingsetup.moc"
