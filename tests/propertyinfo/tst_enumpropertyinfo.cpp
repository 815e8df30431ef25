/*
 * Drives single option-list descriptors over a small settings object and checks how an index
 * becomes a value, a display text, a signal and an outgoing record. The settings object is a
 * member shared by the slots, and init() puts it back before each of them, while descriptors,
 * spies and record logs are local to a slot. Changes come from both ends: setting the object's
 * index must move the descriptor, and stepping or selecting in the descriptor must write the
 * object. The order of construction matters, because a spy or log sees only what happens after it
 * exists.
 */
#include <QtTest>

#include <climits>

#include <QPushButton>

#include "DescriptorFixtures.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "propertyinfo/EnumPropertyInfo.h"

using namespace DescriptorFixtures;

class TestEnumPropertyInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void textsOfAList();
    void invalidSourceShowsPlaceholder();
    void storedIndexOutsideListReadsAsFirst();
    void underscoresShowAsBlanks();
    void maximumBeyondTheOptionsIsTheLastOption_data();
    void maximumBeyondTheOptionsIsTheLastOption();
    void labelsShownInsteadOfValues();
    void informationListLeftEmpty();
    void withoutListOneEmptyOption();
    void stepping_data();
    void stepping();
    void scalesDepthStepLeavesAsRecord();

private:
    // As a member it outlives the descriptors, which are locals of the slots and hold its address.
    TestBox box;
};

// QtTest calls this before each test slot and each data row. It is needed because slots leave the
// box invalid or at an index such as 7.
void TestEnumPropertyInfo::init()
{
    box.setPropertyValid("Choice", true);
    box.setChoice(0);
}

// The index is set on the box, not on the descriptor, so this checks the way inwards. The value
// signal carries the bare option "off", while the text has a blank after it where a unit would
// follow.
void TestEnumPropertyInfo::textsOfAList()
{
    EnumPropertyInfo info("name=Choice enumList=ON;off", &box);
    QSignalSpy values(&info, &PropertyInfo::valueChanged);
    QSignalSpy texts(&info, &PropertyInfo::textChanged);
    box.setChoice(1);
    QCOMPARE(info.getCurrentIndex(), 1);
    QCOMPARE(info.getText(), QString("off "));
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{"off"}}));
    QCOMPARE(emitted(texts), (QList<QList<QVariant>>{{"off "}}));
    QVERIFY(info.isBidirectionalChange());
    QVERIFY(!info.isOnlyLongPress());
}

// The choice stays; only the text changes.
void TestEnumPropertyInfo::invalidSourceShowsPlaceholder()
{
    box.setChoice(1);
    EnumPropertyInfo info("name=Choice enumList=ON;off", &box);
    QPushButton button;
    info.setButton(&button);
    QSignalSpy texts(&info, &PropertyInfo::textChanged);
    box.setPropertyValid("Choice", false);
    // The index is already 1, so this call brings no new choice. Together with the lost validity
    // it must produce exactly one text signal, and repeating it below must add none.
    box.setChoice(1);
    QCOMPARE(info.getText(), QString("-/-"));
    QCOMPARE(button.text(), QString("-/-"));
    QCOMPARE(emitted(texts), (QList<QList<QVariant>>{{"-/-"}}));
    QCOMPARE(info.getCurrentValue(), QString("off"));
    box.setChoice(1);
    QCOMPARE(texts.count(), 1);
}

void TestEnumPropertyInfo::storedIndexOutsideListReadsAsFirst()
{
    box.setChoice(7);
    // The log and the spy come before the descriptor because construction itself is under test:
    // reading 7 as index 0 must neither correct the box nor send a record.
    RecordLog records;
    QSignalSpy writes(&box, &TestBox::ChoiceChanged);
    EnumPropertyInfo info("name=Choice enumList=a;b;c;d", &box);
    QCOMPARE(info.getCurrentIndex(), 0);
    QCOMPARE(info.getCurrentValue(), QString("a"));
    QCOMPARE(box.getChoice(), 7);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(records.count(), 0);
}

void TestEnumPropertyInfo::underscoresShowAsBlanks()
{
    EnumPropertyInfo info("name=Choice enumList=Alr_and_Man;Basic;Other;All;a__b", &box);
    QCOMPARE(info.getCurrentDisplayText(), QString("Alr and Man"));
    QCOMPARE(info.getCurrentValue(), QString("Alr_and_Man"));
    QCOMPARE(info.getCurrentValueToDisplay(), QString("Alr_and_Man"));
    // A single underscore becomes a blank and a double one stands for a real underscore, so "a__b"
    // shows as "a_b". The ToDisplay getter above keeps the raw form.
    QCOMPARE(info.getAllowedValuesToDisplay(), (QStringList{"Alr and Man", "Basic", "Other", "All", "a_b"}));
    info.setMaxIndex(1, false);
    QCOMPARE(info.getAllowedValuesToDisplay(), (QStringList{"Alr and Man", "Basic"}));
    // A negative maximum lifts the limit: five options give 4 as the highest index.
    info.setMaxIndex(-1, false);
    QCOMPARE(info.getMaxIndex(), 4);

    // The way back must undo the same replacement, so "a_b" has to find the option stored as
    // "a__b" at index 4.
    info.setCurrentValueFromDisplayText("a_b");
    QCOMPARE(info.getCurrentIndex(), 4);
    info.setCurrentValueFromDisplayText("Alr and Man");
    QCOMPARE(info.getCurrentIndex(), 0);
    info.setCurrentValue("Other");
    QCOMPARE(info.getCurrentIndex(), 2);
    info.setCurrentValueToDisplay("Basic");
    QCOMPARE(info.getCurrentIndex(), 1);
    // The index is 1 at this point, so landing on 0 shows the fallback for an unknown value; the
    // box is checked because the fallback is written through.
    info.setCurrentValue("Unknown");
    QCOMPARE(info.getCurrentIndex(), 0);
    QCOMPARE(box.getChoice(), 0);
}

void TestEnumPropertyInfo::maximumBeyondTheOptionsIsTheLastOption_data()
{
    QTest::addColumn<int>("maximum");
    QTest::newRow("one past the last") << 4;
    // Adding one to this value would overflow an int, so it catches a limit that is computed with
    // before it is cut down to the last index.
    QTest::newRow("largest int") << INT_MAX;
}

// Stepping wraps at the last option and the long-press list holds the options there are.
void TestEnumPropertyInfo::maximumBeyondTheOptionsIsTheLastOption()
{
    QFETCH(int, maximum);
    EnumPropertyInfo info("name=Choice enumList=a;b;c;d", &box);
    info.setMaxIndex(maximum, false);
    QCOMPARE(info.getMaxIndex(), 3);
    QCOMPARE(info.getAllowedValuesToDisplay(), (QStringList{"a", "b", "c", "d"}));
    box.setChoice(3);
    info.setNextValue(false);
    QCOMPARE(info.getCurrentIndex(), 0);
    info.setPreviousValue(false);
    QCOMPARE(info.getCurrentIndex(), 3);
}

// Values and labels are matched by position: index 1 is "1" in the settings and "High" on screen.
// Excluding index 2 removes "Max" from the offered labels.
void TestEnumPropertyInfo::labelsShownInsteadOfValues()
{
    EnumPropertyInfo info("name=Choice enumList=0;1;2 enumListToDisplay=Low_Power;High;Max", &box);
    info.setExcludedIndexes({2}, false);
    QCOMPARE(info.getText(), QString("Low Power "));
    QCOMPARE(info.getAllowedValuesToDisplay(), (QStringList{"Low Power", "High"}));
    info.setCurrentValueFromDisplayText("High");
    QCOMPARE(info.getCurrentIndex(), 1);
    QCOMPARE(info.getCurrentValue(), QString("1"));
}

void TestEnumPropertyInfo::informationListLeftEmpty()
{
    // Declared outside the lambda so that the descriptor survives it. Had the constructor thrown,
    // the comparison below would end the slot before the pointer is used.
    std::unique_ptr<EnumPropertyInfo> info;
    QCOMPARE(thrownText([&] { info = std::make_unique<EnumPropertyInfo>("name=Choice enumList=RuntimeInformation", &box); }),
             QString());
    QCOMPARE(info->getCurrentValue(), QString());
    QCOMPARE(info->getAllowedValuesToDisplay(), QStringList());
}

void TestEnumPropertyInfo::withoutListOneEmptyOption()
{
    EnumPropertyInfo info("name=Choice", &box);
    QCOMPARE(info.getAllowedValuesToDisplay(), QStringList{QString()});
    RecordLog records;
    QSignalSpy writes(&box, &TestBox::ChoiceChanged);
    QSignalSpy values(&info, &PropertyInfo::valueChanged);
    // With a single option the step wraps from 0 to 0, and it is still written, sent and
    // announced. Selecting the current index again, by contrast, does nothing, as a row of
    // stepping() shows.
    info.setNextValue(false);
    QCOMPARE(info.getCurrentIndex(), 0);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(records.records(), QStringList{"Type_Setup,SingleProperty,TestBox,Choice=0"});
    QCOMPARE(emitted(values), (QList<QList<QVariant>>{{QString()}}));
}

void TestEnumPropertyInfo::stepping_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    // The indexes written to the box, in order; an empty list means that the action must leave the
    // box, the log and the signals untouched.
    QTest::addColumn<QList<int>>("written");

    const QString four = QStringLiteral("enumList=a;b;c;d");
    const QString eight = QStringLiteral("enumList=a;b;c;d;e;f;g;h");
    QTest::newRow("next at the last option wraps") << four << 3 << "next" << QList<int>{0};
    QTest::newRow("next skips an excluded index") << four << 1 << "exclude 2, next" << QList<int>{3};
    QTest::newRow("previous at 0 goes to the maximum") << four << 0 << "previous" << QList<int>{3};
    // Above the maximum, next wraps by the number of allowed indexes: 5 + 1 = 6, and 6 modulo 4 is
    // 2. Previous just goes one down to 4, although that is still above the maximum.
    QTest::newRow("next above the maximum") << eight << 5 << "maximum 3, next" << QList<int>{2};
    QTest::newRow("previous above the maximum") << eight << 5 << "maximum 3, previous" << QList<int>{4};
    // Validation may take more than one write, and each one counts: from 0 this row expects 2 and
    // then 3.
    QTest::newRow("excluding the current index walks up") << four << 0 << "exclude 0 and 1, validate"
                                                          << QList<int>{2, 3};
    QTest::newRow("lower maximum kept until validated") << four << 3 << "maximum 1" << QList<int>{};
    // From 3 with maximum 1, the writes expected are 0 and then 1, so validation does not stop at
    // its first write.
    QTest::newRow("validated lower maximum") << four << 3 << "maximum 1, validate" << QList<int>{0, 1};
    QTest::newRow("the current index again") << four << 2 << "select 2" << QList<int>{};
    QTest::newRow("another index") << four << 2 << "select 1" << QList<int>{1};
    QTest::newRow("index outside selects 0") << four << 2 << "select 9" << QList<int>{0};
    QTest::newRow("one allowed option") << four << 1 << "exclude 0 2 3, next" << QList<int>{1};
    QTest::newRow("inverted next") << "invertedNextAndPrevious=true " + four << 1 << "next" << QList<int>{0};
    QTest::newRow("inverted previous") << "invertedNextAndPrevious=true " + four << 1 << "previous" << QList<int>{2};
    QTest::newRow("inverted next ignoring inversion")
        << "invertedNextAndPrevious=true " + four << 1 << "next ignoring inversion" << QList<int>{2};
    // With nothing allowed, a step must still end, and it does so at the index where it began,
    // which is written once more.
    QTest::newRow("every index excluded") << four << 1 << "exclude all, next" << QList<int>{1};
    QTest::newRow("every index excluded, previous") << four << 2 << "exclude all, previous" << QList<int>{2};
}

// Every change writes the index, sends it and announces the option, in that order.
void TestEnumPropertyInfo::stepping()
{
    QFETCH(QString, options);
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(QList<int>, written);
    box.setChoice(start);
    EnumPropertyInfo info("name=Choice " + options, &box);
    RecordLog records;
    QSignalSpy writes(&box, &TestBox::ChoiceChanged);
    QSignalSpy values(&info, &PropertyInfo::valueChanged);

    // The action text works as a small script: its beginning sets a limit and its ending takes a
    // step. The limits are applied first so that the step already meets them.
    if (action.startsWith("maximum 3"))
        info.setMaxIndex(3, false);
    if (action.startsWith("maximum 1"))
        info.setMaxIndex(1, action.endsWith("validate"));
    if (action == "exclude 2, next")
        info.setExcludedIndexes({2}, false);
    if (action == "exclude 0 2 3, next")
        info.setExcludedIndexes({0, 2, 3}, false);
    if (action.startsWith("exclude all"))
        info.setExcludedIndexes({0, 1, 2, 3}, false);
    if (action == "exclude 0 and 1, validate")
        info.setExcludedIndexes({0, 1}, true);
    // Takes what follows the first blank, so "select 9" gives 9, an index outside the four
    // options.
    if (action.startsWith("select"))
        info.setCurrentIndex(action.section(' ', 1).toInt());
    if (action.endsWith("next"))
        info.setNextValue(false);
    if (action.endsWith("previous"))
        info.setPreviousValue(false);
    // This text ends in "inversion", so neither of the two endings tested above matches and only
    // one step is taken.
    if (action == "next ignoring inversion")
        info.setNextValue(true);

    QStringList expectedRecords;
    QList<QList<QVariant>> expectedWrites;
    QList<QList<QVariant>> expectedValues;
    for (int index : written) {
        expectedRecords.append("Type_Setup,SingleProperty,TestBox,Choice=" + QString::number(index));
        expectedWrites.append({index});
        // Works because the options are consecutive letters from "a": index 2 gives "c". New
        // option lists for these rows have to keep to that.
        expectedValues.append({QString(QChar('a' + index))});
    }
    QCOMPARE(emitted(writes), expectedWrites);
    QCOMPARE(records.records(), expectedRecords);
    QCOMPARE(emitted(values), expectedValues);
    QCOMPARE(info.getCurrentIndex(), written.isEmpty() ? start : written.last());
}

void TestEnumPropertyInfo::scalesDepthStepLeavesAsRecord()
{
    ESOptionsSetup* options = PropertyInfo::optionsSetup();
    // The options object is not created by this slot, so its scale is set to a known start, before
    // the log exists and the change could be recorded.
    options->setScalesDepth(0);
    EnumPropertyInfo info(metadataOf(*options, "ScalesDepth"), options);
    QPushButton button;
    info.setButton(&button);
    RecordLog records;
    info.setNextValue(false);
    // The record spells out the whole path of nested groups down to OptionsSetup, unlike the box,
    // whose records name a single group.
    QCOMPARE(records.records(), QStringList{"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=1"});
    QCOMPARE(options->ScalesDepth(), 1);
    QCOMPARE(button.text(), QString("ft "));
    // The button is declared after the descriptor and so is destroyed first; it is detached before
    // that happens.
    info.setButton(nullptr);
}

QTEST_MAIN(TestEnumPropertyInfo)
#include "tst_enumpropertyinfo.moc"
