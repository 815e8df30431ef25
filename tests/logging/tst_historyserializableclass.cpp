/*
 * Checks how property objects are turned into comma-separated text and back, how a validity flag
 * per property steers the result, and how defaults declared in class information are applied.
 * Small classes show single rules in isolation, and ESHistoryPoint with its timestamp and
 * general-data children shows them on a nested record. Reading can change the flags as well as the
 * values, and writing leaves a field empty where the flag is off, so a test that expects text has
 * to get the flags right first. Failing cases are checked by the thrown text and by the debug
 * message that goes with it.
 */
#include <QSize>
#include <QtTest>

#include "ThrownText.h"

#include "logging/ESHistoryPoint.h"

// Small property classes that show one rule each.
class ThreeInts : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int First MEMBER first)
    Q_PROPERTY(int Second MEMBER second)
    Q_PROPERTY(int Third MEMBER third)
public:
    using HistorySerializableClass::HistorySerializableClass;
    // These zeros do not count as valid data: a fresh object reports First as invalid, so a test
    // that needs validity switches it on first.
    int first = 0;
    int second = 0;
    int third = 0;
};

// One double and nothing else, so the object's whole text is that number and its closing comma.
class OneDouble : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Value MEMBER value)
public:
    using HistorySerializableClass::HistorySerializableClass;
    double value = 0.0;
};

class ListsAndText : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QList<int> Numbers MEMBER numbers)
    Q_PROPERTY(QList<QString> Names MEMBER names)
    Q_PROPERTY(QString Label MEMBER label)
public:
    using HistorySerializableClass::HistorySerializableClass;
    QList<int> numbers;
    QList<QString> names;
    // Starts non-empty, so that an input field which keeps the old text can be told from one which
    // clears it.
    QString label = "old";
};

// Pairs an int, which has a text form, with a QSize, for which serialize() has none and throws.
class SizeHolder : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(QSize Size MEMBER size)
public:
    using HistorySerializableClass::HistorySerializableClass;
    int count = 1;
    QSize size;
};

// Three ways to a default: Label is not numeric and names none, Mode is an enum and names none,
// Limit names 250. The start values x, 5 and 0 all differ from the expected -/-, 0 and 250, so a
// property that was skipped would fail the test.
class TextAndEnum : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString Label MEMBER label)
    Q_PROPERTY(int Mode MEMBER mode)
    Q_PROPERTY(int Limit MEMBER limit)
    Q_CLASSINFO("Label", "type=value name=Label isNumeric=false")
    Q_CLASSINFO("Mode", "type=enum name=Mode enumList=a;b isNumeric=true")
    Q_CLASSINFO("Limit", "type=value name=Limit isNumeric=true defaultValue=250")
public:
    using HistorySerializableClass::HistorySerializableClass;
    QString label = "x";
    int mode = 5;
    int limit = 0;
};

// Numeric, but with neither a defaultValue nor a type in its class information;
// applyClassDefaults() answers this with an exception.
class NumberWithoutDefault : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER count)
    Q_CLASSINFO("Count", "name=Count isNumeric=true")
public:
    using HistorySerializableClass::HistorySerializableClass;
    int count = 3;
};

// The value text of property objects: fields by position, validity per property, children inline.
class TestHistorySerializableClass : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs a _data slot with the test of the same name and runs that test once per row, so
    // the two names must change together.
    void doubles_data();
    void doubles();
    void dateTimeTexts_data();
    void dateTimeTexts();
    void invalidChildIsLeftOut();
    void unsupportedPropertyThrows();
    void parseSimpleValues_data();
    void parseSimpleValues();
    void listsParseAndWrite();
    void validityHelpers();
    void classDefaults();
    void classDefaultsOnRecord();
    void classDefaultWithoutValueThrows();
};

void TestHistorySerializableClass::doubles_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // One digit is kept after the decimal point, and a comma closes the field: 12.345 becomes 12.3
    // and not 12.35.
    QTest::newRow("12.345") << 12.345 << "12.3,";
    // 12.35 as a single-precision number lies above 12.35.
    QTest::newRow("12.35") << 12.35 << "12.4,";
    QTest::newRow("3") << 3.0 << "3.0,";
    // Rounds to zero at one decimal, but the minus sign stays in the text.
    QTest::newRow("-0.04") << -0.04 << "-0.0,";
}

void TestHistorySerializableClass::doubles()
{
    QFETCH(double, value);
    OneDouble object;
    object.value = value;
    // Assigning the member directly does not touch its flag. Without this call the property would
    // still be invalid and its field empty.
    object.setPropertyValid("Value", true);
    QTEST(object.serialize(), "text");
}

// The rows cross parent with time validity. Without a parent, a comma closes both fields; as a
// child, the last comma is missing, and the enclosing record's text supplies it. An invalid time
// keeps its place: the date's comma stays and nothing follows it, which leaves two commas at the
// end without a parent and one as a child.
void TestHistorySerializableClass::dateTimeTexts_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<bool>("timeValid");
    QTest::addColumn<QString>("text");
    QTest::newRow("without parent") << false << true << "05-03-2019,14-22-07-125,";
    QTest::newRow("as a child") << true << true << "05-03-2019,14-22-07-125";
    QTest::newRow("time invalid, without parent") << false << false << "05-03-2019,,";
    QTest::newRow("time invalid, as a child") << true << false << "05-03-2019,";
}

void TestHistorySerializableClass::dateTimeTexts()
{
    QFETCH(bool, asChild);
    QFETCH(bool, timeValid);
    ESHistoryPoint record;
    HistoryDatetimePoint alone;
    HistoryDatetimePoint* point = asChild ? record.getTimestamp() : &alone;
    QString text = "05-03-2019,14-22-07-125";
    point->deserialize(text);
    // Must come after deserialize(), which marks the fields it reads as valid and would undo an
    // earlier false.
    point->setPropertyValid("TimeStamp", timeValid);
    QTEST(point->serializeWithoutLineBreaks(), "text");
    QTEST(point->serializeWithLineBreaks(), "text");
}

// Seventeen fields go in, two for the timestamp and fifteen for the general data, and the same
// seventeen come out with a closing comma that the input did not have. In the second half the
// timestamp is left out as a whole and leaves one comma, not two, so that text has 16 commas
// against 17 for the full record.
void TestHistorySerializableClass::invalidChildIsLeftOut()
{
    ESHistoryPoint record;
    QString text = "05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    record.deserialize(text);
    QCOMPARE(record.serialize(),
             QString("05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64,"));

    // Only the child-pointer property's own entry decides: a valid child's text is left out without it.
    ESHistoryPoint fresh;
    QString datetime = "05-03-2019,14-22-07-125";
    fresh.getTimestamp()->deserialize(datetime);
    fresh.getTimestamp()->setAllPropertiesValid(true);
    fresh.getGeneralData()->setAllPropertiesValid(true);
    fresh.setPropertyValid("generalData", true);
    QVERIFY(!fresh.isPropertyValid("timestamp"));
    QCOMPARE(fresh.serialize(), QString(",0.0,0.0,0.0,0,0,0,0.0,0.0,0,0.0,0.0,0.0,0,0,0,"));
}

void TestHistorySerializableClass::unsupportedPropertyThrows()
{
    SizeHolder object;
    object.setAllPropertiesValid(true);
    // ignoreMessage() is a check too: QTest fails the test if this exact debug text never appears.
    QTest::ignoreMessage(QtDebugMsg, "Serialization is not possible at all! "
                                     "TODO: write appropriate else if statement to support QList<type>!");
    QCOMPARE(thrownText([&] { object.serialize(); }),
             QString("Serialization is not possible!"));
}

void TestHistorySerializableClass::parseSimpleValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<bool>>("valid");
    QTest::addColumn<QString>("rest");
    // The object held 7, 8, 9, all valid, before.
    QTest::newRow("1,,3") << "1,,3" << true << QList<int>{1, 8, 3} << QList<bool>{true, false, true} << "";
    QTest::newRow("not a number") << "abc,2,3" << true << QList<int>{7, 2, 3} << QList<bool>{false, true, true}
                                  << "";
    // Reading stops once each property has had its field. The comma behind the third field is
    // consumed as well, so the rest starts at 4.
    QTest::newRow("more fields than properties") << "1,2,3,4,,x" << true << QList<int>{1, 2, 3}
                                                 << QList<bool>{true, true, true} << "4,,x";
    // The text ends before Third is reached: the result is false, and Third keeps both its 9 and
    // its valid flag. One more comma, as in the next row, makes an empty third field instead: the
    // result is true, the 9 stays, and the flag goes off.
    QTest::newRow("fewer fields") << "1,2" << false << QList<int>{1, 2, 9} << QList<bool>{true, true, true} << "";
    QTest::newRow("trailing comma") << "1,2," << true << QList<int>{1, 2, 9} << QList<bool>{true, true, false}
                                    << "";
    // Still counts as an empty field for First, which loses its flag, while Second and Third are
    // not reached.
    QTest::newRow("empty text") << "" << false << QList<int>{7, 8, 9} << QList<bool>{false, true, true} << "";
}

// deserialize() takes what it reads off the front of its argument. The text therefore has to be a
// variable, and what is left in it is compared at the end.
void TestHistorySerializableClass::parseSimpleValues()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    QFETCH(QList<bool>, valid);
    ThreeInts object;
    object.first = 7;
    object.second = 8;
    object.third = 9;
    object.setAllPropertiesValid(true);
    QTEST(object.deserialize(text), "result");
    QCOMPARE((QList<int>{object.first, object.second, object.third}), values);
    QCOMPARE((QList<bool>{object.isPropertyValid("First"), object.isPropertyValid("Second"),
                          object.isPropertyValid("Third")}),
             valid);
    QTEST(text, "rest");
}

void TestHistorySerializableClass::listsParseAndWrite()
{
    ListsAndText object;
    QString text = "1;x;-3,a;b;c,,rest";
    QVERIFY(object.deserialize(text));
    QCOMPARE(text, QString("rest"));
    // The unreadable x becomes 0 instead of being dropped, so the list keeps its three items and
    // their positions.
    QCOMPARE(object.numbers, (QList<int>{1, 0, -3}));
    QCOMPARE(object.names, (QList<QString>{"a", "b", "c"}));
    // An empty field into a text keeps the earlier text, invalid; list validity is not touched.
    QCOMPARE(object.label, QString("old"));
    QVERIFY(!object.isPropertyValid("Label"));
    QVERIFY(!object.isPropertyValid("Numbers"));
    // Both lists hold items by now, but no flag is on, so only the three commas are written.
    QCOMPARE(object.serialize(), QString(",,,"));
    object.setPropertyValid("Numbers", true);
    object.setPropertyValid("Names", true);
    QCOMPARE(object.serialize(), QString("1;0;-3,a;b;c,,"));

    // A text list with an empty item has no text form.
    QString withEmptyItem = "1,a;;b,new";
    // The last field may end with the text instead of a comma. Both lists are still flagged valid
    // from above, so the next serialize() does reach the empty item.
    QVERIFY(object.deserialize(withEmptyItem));
    QCOMPARE(object.names, (QList<QString>{"a", "", "b"}));
    QCOMPARE(object.label, QString("new"));
    QTest::ignoreMessage(QtDebugMsg, "Serialization is not possible! "
                                     "TODO: write appropriate else if statement to support list[i] type!");
    QCOMPARE(thrownText([&] { object.serialize(); }),
             QString("Serialization is not possible!"));
}

void TestHistorySerializableClass::validityHelpers()
{
    ThreeInts object;
    QVERIFY(!object.areAllPropertiesValid());
    QVERIFY(!object.isPropertyValid("First"));
    object.setAllPropertiesValid(true);
    QVERIFY(object.areAllPropertiesValid());
    object.setPropertyValid("Second", false);
    QVERIFY(!object.areAllPropertiesValid());
    QVERIFY(object.isPropertyValid("Third"));
    // objectName is inherited from QObject. setAllPropertiesValid() did not cover it, and
    // areAllPropertiesValid() could be true above without it.
    QVERIFY(!object.isPropertyValid("objectName"));
    // With no properties of its own there is nothing that could be invalid, so the answer is true.
    QVERIFY(HistorySerializableClass().areAllPropertiesValid());
}

void TestHistorySerializableClass::classDefaults()
{
    TextAndEnum object;
    object.applyClassDefaults();
    QCOMPARE(object.label, QString("-/-"));
    QCOMPARE(object.mode, 0);
    QCOMPARE(object.limit, 250);
}

// The defaults have to reach both children through the record. It is filled first, so that there
// are received values to replace and flags to preserve.
void TestHistorySerializableClass::classDefaultsOnRecord()
{
    ESHistoryPoint record;
    QString text = "05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    record.deserialize(text);
    record.applyClassDefaults();
    QCOMPARE(record.getTimestamp()->DateStamp(), QString("00-00-0000"));
    QCOMPARE(record.getTimestamp()->TimeStamp(), QString("00-00-00-000"));
    QCOMPARE(record.getGeneralData()->BufferRange(), 99999999);
    QCOMPARE(record.getGeneralData()->DepthBlwTransducer(), 0.0);
    QCOMPARE(record.getGeneralData()->BottomDetectionWindowWidth(), 0);
    // Defaults are values, not received data: validity is left as it was.
    QVERIFY(record.getGeneralData()->isPropertyValid("BufferRange"));
}

void TestHistorySerializableClass::classDefaultWithoutValueThrows()
{
    NumberWithoutDefault object;
    QTest::ignoreMessage(QtDebugMsg, "Incorrect defaultValue for property Count");
    QCOMPARE(thrownText([&] { object.applyClassDefaults(); }),
             QString("Incorrect defaultValue for serializable class property"));
    // The exception comes before the member is written, so the old value survives.
    QCOMPARE(object.count, 3);
}

// The include below is required because the Q_OBJECT classes are declared in this source file;
// without it their meta-objects would be missing when linking.
QTEST_GUILESS_MAIN(TestHistorySerializableClass)
#include "tst_historyserializableclass.moc"
