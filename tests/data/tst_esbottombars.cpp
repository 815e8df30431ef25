/*
 * Checks what ESBottomBars carries in its meta-object: twelve named text entries and no properties
 * or methods of its own. The display and range entries are compared with literal text, row by row,
 * while the three SetupInformation entries are built again from a table of settings and compared
 * as a whole. Each test makes its own object without a parent, so no state passes from one test to
 * the next.
 */
#include <QMetaClassInfo>
#include <QtTest>

#include "DataClassChecks.h"
#include "data/ESBottomBars.h"

using DataClassChecks::classInfoText;

class TestESBottomBars : public QObject
{
    Q_OBJECT

private slots:
    void holdsOnlyClassInformation();
    // QtTest pairs this slot with listsVerbatim by the _data suffix and runs that test once for
    // each row added here.
    void listsVerbatim_data();
    void listsVerbatim();
    void settingListsFollowTheTable();
};

void TestESBottomBars::holdsOnlyClassInformation()
{
    ESBottomBars bars(nullptr, "ESBottomBars");
    const QMetaObject* meta = bars.metaObject();
    QCOMPARE(bars.objectName(), QString("ESBottomBars"));
    QCOMPARE(bars.getTypeName(), QString("Type_Runtime"));
    // The offset is the number of inherited properties, so an equal count means the class adds
    // none. The same holds for methods, which include signals and slots.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    QCOMPARE(meta->methodCount(), meta->methodOffset());

    const QStringList names = {"RangeSetupInformationA", "RangeSetupInformationToDisplayA",
                               "RangeSetupInformationB", "RangeSetupInformationToDisplayB",
                               "RangeSetupInformationC", "RangeSetupInformationToDisplayC",
                               "SetupInformationA",      "SetupInformationToDisplayA",
                               "SetupInformationB",      "SetupInformationToDisplayB",
                               "SetupInformationC",      "SetupInformationToDisplayC"};
    QStringList found;
    // Starting at the offset leaves out class information inherited from base classes.
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i)
        found.append(meta->classInfo(i).name());
    // Lists compare element by element, so a reordered entry fails just like a missing one.
    QCOMPARE(found, names);
}

void TestESBottomBars::listsVerbatim_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    const QString display = "Gain;TVG;Power;Pic_Speed;Alarm_Shallow;Alert_Deep;Mark;Echo_Colour;Auto_Functions;None";
    // Six rows come from this loop; letter A, for example, gives "display A", which looks up
    // SetupInformationToDisplayA.
    for (const QString letter : {"A", "B", "C"}) {
        QTest::addRow("display %s", qPrintable(letter)) << "SetupInformationToDisplay" + letter << display;
        QTest::addRow("range display %s", qPrintable(letter)) << "RangeSetupInformationToDisplay" + letter << "Range";
    }
    QTest::newRow("range A") << "RangeSetupInformationA" << "Range,TransducerSetup1";
    QTest::newRow("range B") << "RangeSetupInformationB" << "Range,TransducerSetup2";
    // Group C accepts either transducer setup, so its entry joins both names with _|_ where groups
    // A and B name one.
    QTest::newRow("range C") << "RangeSetupInformationC" << "Range,TransducerSetup1_|_TransducerSetup2";
}

void TestESBottomBars::listsVerbatim()
{
    QFETCH(QString, entry);
    QFETCH(QString, text);
    ESBottomBars bars(nullptr, "ESBottomBars");
    QCOMPARE(classInfoText(bars, entry), text);
}

void TestESBottomBars::settingListsFollowTheTable()
{
    // Property, group A, group B, group C ("both": either transducer setup).
    const QList<QStringList> table = {
        {"CombinedGain", "TransducerSetup1", "TransducerSetup2", "both"},
        {"TvgPercentage", "TransducerSetup1", "TransducerSetup2", "both"},
        {"PowerPercentage", "TransducerSetup1", "TransducerSetup2", "both"},
        {"PicSpeed", "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"},
        {"AlarmShallow", "AlertSetup", "AlertSetup", "AlertSetup"},
        {"AlertDeep", "AlertSetup", "AlertSetup", "AlertSetup"},
        {"Mark", "OtherSettings", "OtherSettings", "OtherSettings"},
        {"EchoColour", "RuntimeScreenSetupA", "RuntimeScreenSetupB", "RuntimeScreenSetupC"},
        {"AutoFunctions", "OptionsSetup", "OptionsSetup", "OptionsSetup"},
        {"None", "OtherLocalSettings", "OtherLocalSettings", "OtherLocalSettings"}};
    ESBottomBars bars(nullptr, "ESBottomBars");
    const QString letters = "ABC";
    for (int column = 0; column < 3; ++column) {
        // Column 0 goes with letter A, although the first string of each table row is the property
        // name and not a group.
        QCOMPARE(classInfoText(bars, QString("SetupInformation") + letters.at(column)),
                 DataClassChecks::setupInformationText(table, column));
    }
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp and
// not in a header.
QTEST_GUILESS_MAIN(TestESBottomBars)
#include "tst_esbottombars.moc"
