#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include "LocalSettingsObjects.h"

// Write rules of the local settings classes: every write stores and signals, except the properties that
// compare first and stay silent on an equal value.

namespace {

const QStringList leafClasses = {"DU_R210_Setup", "ESRuntimeScreenSetup", "ESOtherLocalSettings", "LocalDimmingSetup",
                                 "RemoteDimmingSetup"};

const QStringList silentOnEqualValue = {
    "ESRuntimeScreenSetup.DigitalFontSize",         "DU_R210_Setup.LocalSFI",
    "DU_R210_Setup.PairedSFI",                      "RemoteDimmingSetup.DimmingPreset",
    "RemoteDimmingSetup.BrightnessPercentage",      "RemoteDimmingSetup.ColorPalette",
    "RemoteDimmingSetup.CurrentBrightnessPercentage", "RemoteDimmingSetup.DimmingPresetEnum",
    "RemoteDimmingSetup.ColorPaletteEnum"};

std::unique_ptr<SerializableClass> makeLeaf(const QString& className)
{
    return makeLocalSettingsObject(className, QStringLiteral("Leaf"));
}

// A value that differs from a fresh object's 0 or empty text; "K" is also a preset letter, so the letter
// and index coupling of the remote dimming settles at once.
QVariant otherValue(const QMetaProperty& property)
{
    switch (property.userType()) {
    case QMetaType::Double: return 1.5;
    case QMetaType::QString: return QStringLiteral("K");
    default: return 1;
    }
}

} // namespace

class TestLocalSettingsWriteRules : public QObject
{
    Q_OBJECT
private slots:
    void writeRules_data();
    void writeRules();
    void pairedSfiKeepsPrevious();
    void pairedSfiFromJunctionBoxWithoutSignal();
    void connectionTargets();
};

void TestLocalSettingsWriteRules::writeRules_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("silentOnEqual");
    for (const QString& className : leafClasses) {
        const auto leaf = makeLeaf(className);
        const QMetaObject* meta = leaf->metaObject();
        for (int i = 1; i < meta->propertyCount(); ++i) {
            const QString row = className + "." + meta->property(i).name();
            // The serial number follows the process-wide store; its rule has a test of its own.
            if (row == "DU_R210_Setup.DisplaySerialNumber")
                continue;
            QTest::newRow(qPrintable(row)) << className << QString::fromLatin1(meta->property(i).name())
                                           << silentOnEqualValue.contains(row);
        }
    }
}

// A new value is stored and signalled once; the same value again is signalled unless the property compares.
void TestLocalSettingsWriteRules::writeRules()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(bool, silentOnEqual);
    const auto leaf = makeLeaf(className);
    const QMetaProperty meta = leaf->metaObject()->property(leaf->metaObject()->indexOfProperty(qPrintable(property)));
    const QVariant value = otherValue(meta);
    QSignalSpy spy(leaf.get(), meta.notifySignal());

    QVERIFY(meta.write(leaf.get(), value));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0), value);
    QCOMPARE(meta.read(leaf.get()), value);

    QVERIFY(meta.write(leaf.get(), value));
    QCOMPARE(spy.count(), silentOnEqual ? 1 : 2);
    QCOMPARE(meta.read(leaf.get()), value);
}

void TestLocalSettingsWriteRules::pairedSfiKeepsPrevious()
{
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    display.setDefaultValuesFromClassInfo(QStringList());
    QCOMPARE(display.getPairedSFI(), QStringLiteral("SD0108"));
    QCOMPARE(display.previousPairedSFI, QString());
    QSignalSpy spy(&display, &DU_R210_Setup::PairedSFIChanged);

    display.setPairedSFI(QStringLiteral("SD0200"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("SD0200"));
    QCOMPARE(display.previousPairedSFI, QStringLiteral("SD0108"));

    display.setPairedSFI(QStringLiteral("SD0200"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(display.previousPairedSFI, QStringLiteral("SD0108"));

    display.setPairedSFI(QStringLiteral("SD0300"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(display.previousPairedSFI, QStringLiteral("SD0200"));
}

// The junction box's new SFI becomes the paired SFI quietly, also when it equals the current one.
void TestLocalSettingsWriteRules::pairedSfiFromJunctionBoxWithoutSignal()
{
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    display.setDefaultValuesFromClassInfo(QStringList());
    QSignalSpy spy(&display, &DU_R210_Setup::PairedSFIChanged);

    display.setPairedSFIWithoutSignal(QStringLiteral("SD0120"));
    QCOMPARE(display.getPairedSFI(), QStringLiteral("SD0120"));
    QCOMPARE(display.previousPairedSFI, QStringLiteral("SD0108"));
    display.setPairedSFIWithoutSignal(QStringLiteral("SD0120"));
    QCOMPARE(display.previousPairedSFI, QStringLiteral("SD0120"));
    QCOMPARE(spy.count(), 0);
}

// The group of the display follows the junction box's through a connection; the dimming screen connects
// preset signals to the page B and C setters.
void TestLocalSettingsWriteRules::connectionTargets()
{
    DU_R210_Setup display(nullptr, QStringLiteral("DisplaySetup"));
    DU_R210_Setup source(nullptr, QStringLiteral("Source"));
    QVERIFY(connect(&source, SIGNAL(GroupChanged(int)), &display, SLOT(setGroup(int))));
    QSignalSpy groupSpy(&display, &DU_R210_Setup::GroupChanged);
    source.setGroup(6);
    source.setGroup(6);
    QCOMPARE(display.getGroup(), 6);
    QCOMPARE(groupSpy.count(), 2);

    LocalDimmingSetup day(nullptr, QStringLiteral("DayDimmingSetup"));
    LocalDimmingSetup night(nullptr, QStringLiteral("NightDimmingSetup"));
    QVERIFY(connect(&day, SIGNAL(EchogramColorPageAChanged(int)), &night, SLOT(setEchogramColorPageB(int))));
    QVERIFY(connect(&day, SIGNAL(EchogramColorPageAChanged(int)), &night, SLOT(setEchogramColorPageC(int))));
    day.setEchogramColorPageA(2);
    QCOMPARE(night.getEchogramColorPageB(), 2);
    QCOMPARE(night.getEchogramColorPageC(), 2);
    QCOMPARE(night.getEchogramColorPageA(), 0);
}

QTEST_GUILESS_MAIN(TestLocalSettingsWriteRules)
#include "tst_localsettingswriterules.moc"
