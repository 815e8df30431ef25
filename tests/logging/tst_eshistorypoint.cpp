/*
 * Checks how a comma-separated ping text becomes an ESHistoryPoint and is written back. Fields are
 * taken by position, first into the timestamp part, then into the general data part, and
 * deserialize() removes what it has read from the string it is given. A record can be parsed into
 * repeatedly, so the tests follow which old values and validity flags survive a short, empty or
 * unreadable text. The same texts go through the plain value ESPingRecord, and the conversions
 * between the two must keep values and flags alike. Two records are compared through the text that
 * describe() makes of them.
 */
#include <QMetaProperty>
#include <QtTest>

#include "logging/BasicHistoryPoint.h"
#include "logging/ESHistoryPoint.h"
#include "PingRecordConversion.h"

using namespace PingRecordConversion;

// The per-ping information record: seventeen fields in a fixed order, each with its own validity.
class TestESHistoryPoint : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared. A slot ending in _data is not a test itself:
    // it fills the table of rows for the slot of the same name without the ending, which then runs
    // once per row.
    void propertyOrder();
    void newRecordStartsEmptyAllInvalid();
    void completeTextFillsEveryField();
    void completeTextWritesBackUnchanged();
    void parsing_data();
    void parsing();
    void fieldValidity_data();
    void fieldValidity();
    void shortTextKeepsUnreachedFieldsValid();
    void extraFieldsStayInText();
    void setAllPropertiesValidReachesChildren();
    void historyPointTimesAndMark();
    void reusedRecordText_data();
    void reusedRecordText();
    void plainValueParsesAsTheRecord_data();
    void plainValueParsesAsTheRecord();
    void plainValueRoundTrip();
    void fieldTableNamesThePartsProperties();
};

namespace {

// Real figures carry one decimal here, even 3.0 and 10.0, because the writer puts them out that
// way. A 3 in place of 3.0 would still parse but would no longer compare equal after writing back.
const QString completeText =
    "05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";

// Every field of a record with its validity, and the record's own flags of its two parts.
QStringList describe(const ESHistoryPoint& record)
{
    // The lines hold the values as well as the flags, so two records that differ just in a value
    // kept behind an invalid flag still compare as different.
    QStringList lines;
    // The getters return two different types, and the braced list needs a single one, hence the
    // casts to the shared QObject base.
    for (const QObject* part : {static_cast<const QObject*>(record.getTimestamp()),
                                static_cast<const QObject*>(record.getGeneralData())}) {
        // This downcast has no run-time check. It holds because both parts in the list derive from
        // HistorySerializableClass; a part added to the list must do so too.
        const auto* fields = static_cast<const HistorySerializableClass*>(part);
        // Property 0 is objectName, inherited from QObject, so the fields of the part start at
        // index 1.
        for (int i = 1; i < part->metaObject()->propertyCount(); ++i) {
            const QMetaProperty property = part->metaObject()->property(i);
            lines << QString("%1=%2 %3")
                         .arg(property.name(), property.read(part).toString(),
                              fields->isPropertyValid(property.name()) ? "valid" : "invalid");
        }
    }
    // The bool is formatted as a number, so these two lines end in 1 or 0, unlike the valid and
    // invalid of the fields.
    lines << QString("timestamp %1").arg(record.isPropertyValid("timestamp"));
    lines << QString("generalData %1").arg(record.isPropertyValid("generalData"));
    return lines;
}

// Lists property names in declaration order, leaving out objectName at index 0. A property added
// to a shared base class would show up here as well and break the lists in propertyOrder().
QStringList ownProperties(const QObject& object)
{
    QStringList names;
    for (int i = 1; i < object.metaObject()->propertyCount(); ++i)
        names << object.metaObject()->property(i).name();
    return names;
}

} // namespace

// The text carries no field names, so the order of the declared properties decides which value
// lands where. Moving a property in one of the classes would shift the meaning of stored texts,
// and this test is meant to stop that.
void TestESHistoryPoint::propertyOrder()
{
    ESHistoryPoint record;
    QCOMPARE(ownProperties(record), QStringList({"timestamp", "generalData"}));
    QCOMPARE(ownProperties(*record.getTimestamp()), QStringList({"DateStamp", "TimeStamp"}));
    QCOMPARE(ownProperties(*record.getGeneralData()),
             QStringList({"DepthBlwTransducer", "DepthBlwKeel", "DepthBlwSurface", "BufferRange",
                          "CalculatedNoiseLevel", "TestNoiseLevel", "BestSnr", "BestRms", "BestIndex",
                          "SnrPowCorrection", "MinSnr", "NoiseRmsForSnr", "CalculatedStartingIndex", "BottomIndex",
                          "BottomDetectionWindowWidth"}));
    // Being children of the record, both parts are deleted with it; pointers from the getters must
    // not outlive the record.
    QCOMPARE(record.getTimestamp()->parent(), &record);
    QCOMPARE(record.getGeneralData()->parent(), &record);
}

void TestESHistoryPoint::newRecordStartsEmptyAllInvalid()
{
    // Figures start at zero and the stamps as null strings. Since 0 is also a legal reading, the
    // validity flag is what tells a missing figure from a measured zero.
    ESHistoryPoint record;
    QVERIFY(record.getTimestamp()->DateStamp().isNull());
    QVERIFY(record.getTimestamp()->TimeStamp().isNull());
    QVERIFY(!record.dateTime().isValid());
    QCOMPARE(record.getGeneralData()->BufferRange(), 0);
    QCOMPARE(record.getGeneralData()->DepthBlwTransducer(), 0.0);
    for (const QString& name : ownProperties(*record.getGeneralData()))
        QVERIFY2(!record.getGeneralData()->isPropertyValid(name), qPrintable(name));
    QVERIFY(!record.getTimestamp()->isPropertyValid("DateStamp"));
}

void TestESHistoryPoint::completeTextFillsEveryField()
{
    ESHistoryPoint record;
    // A copy is needed, as deserialize() changes the string passed to it and completeText is
    // constant and shared by the other tests.
    QString text = completeText;
    QVERIFY(record.deserialize(text));
    // Nothing may be left over after seventeen fields. Null and empty strings compare equal here,
    // so either would pass.
    QCOMPARE(text, QString());
    const GeneralHistoryDataPoint* data = record.getGeneralData();
    QCOMPARE(record.getTimestamp()->DateStamp(), QString("05-03-2019"));
    QCOMPARE(record.getTimestamp()->TimeStamp(), QString("14-22-07-125"));
    QCOMPARE(data->DepthBlwTransducer(), 12.3);
    QCOMPARE(data->DepthBlwKeel(), 10.8);
    QCOMPARE(data->DepthBlwSurface(), 14.1);
    QCOMPARE(data->BufferRange(), 200);
    QCOMPARE(data->CalculatedNoiseLevel(), 17);
    QCOMPARE(data->TestNoiseLevel(), 16);
    QCOMPARE(data->BestSnr(), 24.5);
    QCOMPARE(data->BestRms(), 310.2);
    QCOMPARE(data->BestIndex(), 412);
    QCOMPARE(data->SnrPowCorrection(), 3.0);
    QCOMPARE(data->MinSnr(), 10.0);
    QCOMPARE(data->NoiseRmsForSnr(), 12.7);
    QCOMPARE(data->CalculatedStartingIndex(), 150);
    QCOMPARE(data->BottomIndex(), 430);
    QCOMPARE(data->BottomDetectionWindowWidth(), 64);
    for (const QString& name : ownProperties(*data))
        QVERIFY2(data->isPropertyValid(name), qPrintable(name));
    QVERIFY(record.getTimestamp()->isPropertyValid("TimeStamp"));
    // An unknown name reports as invalid instead of failing, so a misspelt name in a caller goes
    // unnoticed.
    QVERIFY(!data->isPropertyValid("NoSuchProperty"));
}

void TestESHistoryPoint::completeTextWritesBackUnchanged()
{
    ESHistoryPoint record;
    QString text = completeText;
    QVERIFY(record.deserialize(text));
    QVERIFY(record.getTimestamp()->areAllPropertiesValid());
    QVERIFY(record.getGeneralData()->areAllPropertiesValid());
    // The date reads day-month-year and the time hours-minutes-seconds-milliseconds, taken as
    // local time: 05-03-2019 and 14-22-07-125 give 5 March 2019, 14:22:07.125.
    QCOMPARE(record.dateTime(), QDateTime(QDate(2019, 3, 5), QTime(14, 22, 7, 125), Qt::LocalTime));
    QCOMPARE(record.serializeWithoutLineBreaks(), completeText);
    QCOMPARE(record.serializeWithLineBreaks(), completeText + ";");
    // Written a second time to show that the variant with the closing semicolon leaves nothing
    // behind in the record.
    QCOMPARE(record.serializeWithoutLineBreaks(), completeText);
}

void TestESHistoryPoint::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reused");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("dateStamp");
    QTest::addColumn<bool>("timeValid");
    // Names the figures expected to be invalid after parsing; parsing() requires the figures not
    // listed to be valid.
    QTest::addColumn<QStringList>("invalidFigures");
    // One figure is picked per row to have its value checked, which shows whether an old value was
    // kept or replaced.
    QTest::addColumn<QString>("figure");
    QTest::addColumn<double>("figureValue");
    QTest::addColumn<QString>("rest");

    const QStringList allFigures = ownProperties(GeneralHistoryDataPoint());
    QString thirdEmpty = completeText;
    // The commas are part of the pattern, so exactly this field is emptied and the number of
    // fields stays seventeen.
    thirdEmpty.replace(",12.3,", ",,");
    QString bestSnrNotANumber = completeText;
    bestSnrNotANumber.replace(",24.5,", ",abc,");
    // A reused record was given the complete text first (depth 12.3, best SNR 24.5).
    QTest::newRow("third field empty") << thirdEmpty << true << true << "05-03-2019" << true
                                       << QStringList{"DepthBlwTransducer"} << "DepthBlwTransducer" << 12.3 << "";
    // The result is false because the text ends before the first figure, yet the date and time
    // read so far are stored and valid.
    QTest::newRow("date and time only") << "05-03-2019,14-22-07-125" << false << false << "05-03-2019" << true
                                        << allFigures << "DepthBlwTransducer" << 0.0 << "";
    // The fourteen figures the text does not reach stay valid, as the complete text parsed before
    // had filled them.
    QTest::newRow("one figure") << "05-03-2019,14-22-07-125,1.5" << true << true << "05-03-2019" << true
                                << QStringList() << "DepthBlwTransducer" << 1.5 << "";
    QTest::newRow("one figure, others kept") << "06-03-2019,14-22-07-125,1.5" << true << true << "06-03-2019"
                                             << true << QStringList() << "BestSnr" << 24.5 << "";
    QTest::newRow("empty text, new record") << "" << false << false << QString() << false << allFigures
                                            << "DepthBlwTransducer" << 0.0 << "";
    // An empty text also returns false, but the reused record keeps its old values and flags: the
    // date stays and 12.3 is still valid.
    QTest::newRow("empty text, reused record") << "" << true << false << "05-03-2019" << true << QStringList()
                                               << "DepthBlwTransducer" << 12.3 << "";
    // Unreadable input clears the flag and not the value: BestSnr still holds 24.5 but counts as
    // invalid.
    QTest::newRow("figure not a number") << bestSnrNotANumber << true << true << "05-03-2019" << true
                                         << QStringList{"BestSnr"} << "BestSnr" << 24.5 << "";
    // Reading stops after the seventeenth field, and the comma behind it is consumed too, so the
    // rest is 9,x and not ,9,x.
    QTest::newRow("more fields than properties") << completeText + ",9,x" << false << true << "05-03-2019" << true
                                                 << QStringList() << "BottomDetectionWindowWidth" << 64.0 << "9,x";
    // The empty time still takes up its position, so 2.5 lands in the first depth and not in the
    // time.
    QTest::newRow("empty time field") << "05-03-2019,,2.5" << true << true << "05-03-2019" << false
                                      << QStringList() << "DepthBlwTransducer" << 2.5 << "";
}

void TestESHistoryPoint::parsing()
{
    QFETCH(QString, text);
    QFETCH(bool, reused);
    QFETCH(QStringList, invalidFigures);
    QFETCH(QString, figure);
    ESHistoryPoint record;
    if (reused) {
        QString first = completeText;
        record.deserialize(first);
    }
    // This must run before the check of the rest, because the call itself shortens the text.
    QTEST(record.deserialize(text), "result");
    QTEST(text, "rest");
    QTEST(record.getTimestamp()->DateStamp(), "dateStamp");
    QTEST(record.getTimestamp()->isPropertyValid("TimeStamp"), "timeValid");
    const GeneralHistoryDataPoint* data = record.getGeneralData();
    // The inequality of two bools works as an exclusive or: a figure must be either valid or
    // listed as invalid, not both and not neither.
    for (const QString& name : ownProperties(*data))
        QVERIFY2(data->isPropertyValid(name) != invalidFigures.contains(name), qPrintable(name));
    // Reading through QVariant turns whole-number figures into doubles as well, so one column
    // serves both kinds, such as 64 and 24.5.
    QTEST(data->property(qPrintable(figure)).toDouble(), "figureValue");
}

void TestESHistoryPoint::fieldValidity_data()
{
    QTest::addColumn<QString>("depthField");
    QTest::addColumn<QString>("rangeField");
    QTest::addColumn<bool>("depthValid");
    QTest::addColumn<double>("depth");
    QTest::addColumn<bool>("rangeValid");
    QTest::addColumn<int>("range");
    // The record held 7.5 m and 100 m before.
    QTest::newRow("readable") << "12.5" << "50" << true << 12.5 << true << 50;
    QTest::newRow("empty fields keep the old values") << "" << "" << false << 7.5 << false << 100;
    // 12.5 is a number but not a whole one, so the integer range field rejects it and is not
    // rounded to 12.
    QTest::newRow("unreadable fields keep the old values") << "abc" << "12.5" << false << 7.5 << false << 100;
    // Parsing checks the form of a number and not its plausibility: a depth of -100 and a range of
    // 0 both count as valid.
    QTest::newRow("negative") << "-100" << "0" << true << -100.0 << true << 0;
}

void TestESHistoryPoint::fieldValidity()
{
    QFETCH(QString, depthField);
    QFETCH(QString, rangeField);
    ESHistoryPoint record;
    // Six fields are enough to reach the range: date, time, the depths 7.5, 1 and 1, then 100.
    QString before = "01-01-2020,00-00-00-000,7.5,1,1,100";
    record.deserialize(before);

    // The two tested values stand in the third and sixth fields, with fixed, readable neighbours
    // around them to show that a bad field does not disturb the next.
    QString text = "05-03-2019,,"+ depthField + ",10.8,14.1," + rangeField + ",17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    // The result stays true with unreadable fields inside. It tells that figures were reached, so
    // callers must ask the flags about a single field.
    QVERIFY(record.deserialize(text));
    const GeneralHistoryDataPoint* data = record.getGeneralData();
    QTEST(data->isPropertyValid("DepthBlwTransducer"), "depthValid");
    QTEST(data->DepthBlwTransducer(), "depth");
    QTEST(data->isPropertyValid("BufferRange"), "rangeValid");
    QTEST(data->BufferRange(), "range");
    // The empty time field leaves the earlier time, invalid.
    QVERIFY(!record.getTimestamp()->isPropertyValid("TimeStamp"));
    QCOMPARE(record.getTimestamp()->TimeStamp(), QString("00-00-00-000"));
    QVERIFY(data->isPropertyValid("DepthBlwKeel"));
}

void TestESHistoryPoint::shortTextKeepsUnreachedFieldsValid()
{
    ESHistoryPoint record;
    QString full = completeText;
    record.deserialize(full);

    // The empty refresh column of the echo hub: depths -100, range 0, six zeros, nothing after. The text
    // ends inside the figures, so the record counts as parsed.
    QString text = "05-03-2019,14-22-08-000,-100,-100,-100,0,0,0,0,0,0";
    QVERIFY(record.deserialize(text));
    QCOMPARE(text, QString());
    const GeneralHistoryDataPoint* data = record.getGeneralData();
    QVERIFY(data->isPropertyValid("DepthBlwTransducer"));
    QCOMPARE(data->BufferRange(), 0);
    // The text has eleven fields, and BestIndex is the last of them. SnrPowCorrection is the
    // twelfth, so it keeps the 3.0 of the earlier text and stays valid.
    QVERIFY(data->isPropertyValid("BestIndex"));
    QVERIFY(data->isPropertyValid("SnrPowCorrection"));
    QCOMPARE(data->SnrPowCorrection(), 3.0);
    QVERIFY(data->isPropertyValid("BottomDetectionWindowWidth"));
    QCOMPARE(data->BottomDetectionWindowWidth(), 64);

    // An empty text brings nothing and changes nothing.
    QString empty;
    QVERIFY(!record.deserialize(empty));
    QVERIFY(data->isPropertyValid("DepthBlwTransducer"));
    // The figures still come from the short text before, not from the complete one parsed first.
    QCOMPARE(data->DepthBlwTransducer(), -100.0);
    QCOMPARE(record.getTimestamp()->TimeStamp(), QString("14-22-08-000"));
}

void TestESHistoryPoint::extraFieldsStayInText()
{
    ESHistoryPoint record;
    QString text = completeText + ",Set_Mark,x";
    QVERIFY(record.deserialize(text));
    // What the record has no property for is handed back without its leading comma, so a caller
    // can go on reading at Set_Mark.
    QCOMPARE(text, QString("Set_Mark,x"));
    QCOMPARE(record.getGeneralData()->BottomDetectionWindowWidth(), 64);
}

void TestESHistoryPoint::setAllPropertiesValidReachesChildren()
{
    ESHistoryPoint record;
    // A flag set on the record passes down to the fields of both parts.
    record.setAllPropertiesValid(true);
    QVERIFY(record.getTimestamp()->isPropertyValid("DateStamp"));
    QVERIFY(record.getGeneralData()->isPropertyValid("BottomDetectionWindowWidth"));
    // Naming one part switches just its own fields; the timestamp stays valid.
    record.setPropertyValid("generalData", false);
    QVERIFY(!record.getGeneralData()->isPropertyValid("DepthBlwTransducer"));
    QVERIFY(record.getTimestamp()->isPropertyValid("TimeStamp"));
    // Setting a single field does not pass sideways to the other fields of the part.
    record.getGeneralData()->setPropertyValid("BestSnr", true);
    QVERIFY(record.getGeneralData()->isPropertyValid("BestSnr"));
    QVERIFY(!record.getGeneralData()->isPropertyValid("MinSnr"));
}

void TestESHistoryPoint::historyPointTimesAndMark()
{
    // A fixed offset from UTC, one hour being 3600 seconds, makes the result independent of the
    // time zone of the machine running the test.
    const QDateTime time(QDate(2019, 3, 5), QTime(14, 7, 9), Qt::OffsetFromUTC, 3600);
    BasicHistoryPoint point(time, 0, HistoryDepths(), HistoryMarkRecord{"Reboot", true});
    QCOMPARE(point.time, time);
    // The constructor takes the offset from the time it is given but leaves drawingTime unset.
    QVERIFY(!point.drawingTime.isValid());
    QCOMPARE(point.utcOffsetSeconds, 3600);
    QCOMPARE(point.mark.text, QString("Reboot"));
    QVERIFY(point.mark.isMark);

    BasicHistoryPoint plain;
    QVERIFY(!plain.time.isValid());
    QCOMPARE(plain.utcOffsetSeconds, 0);
    // The default mark text is empty but not null, so code that tells the two apart sees a text
    // that is there.
    QVERIFY(!plain.mark.text.isNull());
    QVERIFY(plain.mark.text.isEmpty());
    QVERIFY(!plain.mark.isMark);
}

void TestESHistoryPoint::reusedRecordText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("written");

    // A field left empty or unreadable is written empty; fields a text does not reach keep the earlier ping's.

    QString thirdEmpty = completeText;
    thirdEmpty.replace(",12.3,", ",,");
    // The figures after the third, as the complete text has them.
    const QString tail = ",10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    // Seventeen empty fields still need their sixteen separators, so even an unfilled record keeps
    // the position of each field.
    QTest::newRow("new record") << QStringList() << ",,,,,,,,,,,,,,,,";
    QTest::newRow("complete") << QStringList{completeText} << completeText;
    QTest::newRow("depth left empty") << QStringList{completeText, thirdEmpty} << thirdEmpty;
    QTest::newRow("new record, depth left empty") << QStringList{thirdEmpty} << thirdEmpty;
    // The empty time is written empty, although the old one is still stored behind the invalid
    // flag; the figures after 2.5 are those of the earlier ping.
    QTest::newRow("time left empty") << QStringList{completeText, "06-03-2019,,2.5"} << "06-03-2019,,2.5" + tail;
    // Shows the number formats: -100 in a depth comes back as -100.0, while the range stays 0.
    // From the twelfth field on, the 3.0 and what follows come from the earlier text.
    QTest::newRow("refresh column")
        << QStringList{completeText, "06-03-2019,14-22-08-000,-100,-100,-100,0,0,0,0,0,0"}
        << "06-03-2019,14-22-08-000,-100.0,-100.0,-100.0,0,0,0,0.0,0.0,0,3.0,10.0,12.7,150,430,64";
    // The text ends before the depth, so the earlier 12.3 is written beside the new date and time.
    QTest::newRow("date and time only") << QStringList{completeText, "06-03-2019,14-22-08-000"}
                                        << "06-03-2019,14-22-08-000,12.3" + tail;
    QTest::newRow("new record, date and time only") << QStringList{"06-03-2019,14-22-08-000"}
                                                    << "06-03-2019,14-22-08-000,,,,,,,,,,,,,,,";
    QTest::newRow("new record, date only") << QStringList{"06-03-2019"} << "06-03-2019,,,,,,,,,,,,,,,,";
    // The time is plain text and takes x as it is. The y is no number, 3.5 is no whole number for
    // the range, and z is no noise level, so these three come out empty; 2 becomes 2.0, and from
    // 16 on the old figures remain.
    QTest::newRow("figures not numbers") << QStringList{completeText, "06-03-2019,x,1.5,y,2,3.5,z"}
                                         << "06-03-2019,x,1.5,,2.0,,,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
    QTest::newRow("empty text") << QStringList{completeText, ""} << completeText;
}

void TestESHistoryPoint::reusedRecordText()
{
    QFETCH(QStringList, texts);
    ESHistoryPoint record;
    ESPingRecord value;
    // Each text is copied, and the plain value has to parse it first, since deserialize() uses up
    // the string.
    for (QString text : texts) {
        value.parse(text);
        record.deserialize(text);
    }
    QTEST(record.serializeWithoutLineBreaks(), "written");
    // The record made from the plain value parsed the same way writes the same text.
    QTEST(historyPointOf(value)->serializeWithoutLineBreaks(), "written");
}

// The rows have no column for an expected result: the record serves as the reference, and the
// plain value must agree with it on odd input too.
void TestESHistoryPoint::plainValueParsesAsTheRecord_data()
{
    QTest::addColumn<QStringList>("texts");

    QString thirdEmpty = completeText;
    thirdEmpty.replace(",12.3,", ",,");
    const QString refresh = "06-03-2019,14-22-08-000,-100,-100,-100,0,0,0,0,0,0";
    QTest::newRow("complete") << QStringList{completeText};
    QTest::newRow("complete twice") << QStringList{completeText, completeText};
    QTest::newRow("empty") << QStringList{""};
    QTest::newRow("empty after complete") << QStringList{completeText, ""};
    QTest::newRow("a comma") << QStringList{","};
    QTest::newRow("two commas") << QStringList{",,"};
    QTest::newRow("three commas") << QStringList{",,,"};
    QTest::newRow("date only") << QStringList{"06-03-2019"};
    QTest::newRow("date and a comma") << QStringList{completeText, "06-03-2019,"};
    QTest::newRow("date and time") << QStringList{completeText, "06-03-2019,14-22-08-000"};
    QTest::newRow("date, time and a comma") << QStringList{completeText, "06-03-2019,14-22-08-000,"};
    QTest::newRow("date, time and two commas") << QStringList{completeText, "06-03-2019,14-22-08-000,,"};
    QTest::newRow("depth left empty") << QStringList{completeText, thirdEmpty};
    QTest::newRow("refresh column") << QStringList{completeText, refresh};
    QTest::newRow("refresh column on a new record") << QStringList{refresh};
    // Checks the way back as well: values and flags changed by the shorter text must be set anew
    // by the complete one.
    QTest::newRow("refresh, then complete") << QStringList{refresh, completeText};
    // Puts number forms that conversions may judge differently into seventeen fields: exponent,
    // hexadecimal, sign, spaces, nan and inf. The last three go to whole-number fields and test
    // the 32-bit limits: -2147483648 just fits, and 2147483648 is one too large.
    QTest::newRow("not numbers") << QStringList{completeText, "06-03-2019,x,1.5,y,2,3.5,z,1e3,-7,0x10,+4, 5 ,nan,inf,"
                                                              "99999999999,-2147483648,2147483648"};
    QTest::newRow("more fields than the record has") << QStringList{completeText + ",Set_Mark,x,,"};
    QTest::newRow("only commas after complete") << QStringList{completeText, ",,,,,,,,,,,,,,,,"};
    QTest::newRow("spaces") << QStringList{" , , 1 , 2"};
}

void TestESHistoryPoint::plainValueParsesAsTheRecord()
{
    QFETCH(QStringList, texts);
    ESHistoryPoint record;
    ESPingRecord value;
    // Compared after every text and not just at the end, so a difference that a later text would
    // cover up is still found.
    for (const QString& text : texts) {
        QString consumed = text;
        const bool parsed = value.parse(text);
        QCOMPARE(parsed, record.deserialize(consumed));
        const auto fromValue = historyPointOf(value);
        // Comparing the descriptions as text also lets a nan match itself, which two doubles
        // holding nan would not do.
        QCOMPARE(describe(*fromValue), describe(record));
        QCOMPARE(fromValue->dateTime(), record.dateTime());
    }
    const auto fromValue = historyPointOf(value);
    QCOMPARE(fromValue->serializeWithoutLineBreaks(), record.serializeWithoutLineBreaks());
    QCOMPARE(fromValue->serializeWithLineBreaks(), record.serializeWithLineBreaks());
}

void TestESHistoryPoint::plainValueRoundTrip()
{
    // A new record and a default value are the same record.
    QCOMPARE(describe(*historyPointOf(ESPingRecord())), describe(ESHistoryPoint()));

    ESHistoryPoint record;
    // Gives a date, an empty time, depth 2.5, an empty keel depth, 14.1 and range 7, so valid,
    // invalid and unreached fields occur together.
    QString text = "06-03-2019,,2.5,,14.1,7";
    record.deserialize(text);
    // Gives BestSnr a value and then an invalid flag. A conversion that skipped invalid fields
    // would lose the 4.5.
    record.getGeneralData()->setBestSnr(4.5);
    record.getGeneralData()->setPropertyValid("BestSnr", false);
    const ESPingRecord value = pingRecordOf(record);
    QCOMPARE(value.dateStamp, QString("06-03-2019"));
    QVERIFY(value.isValid(ESPingRecord::DateStamp));
    QVERIFY(!value.isValid(ESPingRecord::TimeStamp));
    QCOMPARE(value.depthBlwTransducer, 2.5);
    QVERIFY(!value.isValid(ESPingRecord::DepthBlwKeel));
    QCOMPARE(value.bufferRange, 7);
    QCOMPARE(value.bestSnr, 4.5);
    QVERIFY(!value.isValid(ESPingRecord::BestSnr));
    // MinSnr lies beyond the end of the text and the record was new, but it is valid all the same:
    // reaching the general data validates the part, and just the fields found bad are taken out.
    QVERIFY(value.isValid(ESPingRecord::MinSnr));
    QVERIFY(value.isPartValid(ESPingRecord::GeneralDataPart));
    QCOMPARE(describe(*historyPointOf(value)), describe(record));
}

void TestESHistoryPoint::fieldTableNamesThePartsProperties()
{
    // The table lists the parts' declared properties in their order, each with the member of its type.
    ESHistoryPoint record;
    // One running index per part, starting at 1 to step over objectName.
    int nextIndex[2] = {1, 1};
    for (int f = 0; f < ESPingRecord::FieldCount; ++f) {
        const auto field = ESPingRecord::Field(f);
        const ESPingRecord::FieldEntry& entry = ESPingRecord::entry(field);
        QCOMPARE(entry.field, field);
        QCOMPARE(ESPingRecord::fieldName(field), entry.name);
        // Relies on the order of the enumeration: fields up to TimeStamp belong to the timestamp
        // part, the later ones to the general data.
        const int partNumber = field <= ESPingRecord::TimeStamp ? 0 : 1;
        const QMetaObject* part = partOf(record, field)->metaObject();
        const QMetaProperty property = part->property(nextIndex[partNumber]++);
        QCOMPARE(property.name(), entry.name);
        // An entry points to its member through one of three typed pointers; with none or two set,
        // the type of the field would be undefined.
        QCOMPARE(int(entry.text != nullptr) + int(entry.real != nullptr) + int(entry.integer != nullptr), 1);
        const int expectedType = entry.text ? QMetaType::QString : entry.real ? QMetaType::Double : QMetaType::Int;
        QCOMPARE(property.userType(), expectedType);
    }
    // Both indexes must end at the property count. This catches a property added to a part without
    // an entry in the table, which the loop alone would not see.
    QCOMPARE(nextIndex[0], record.getTimestamp()->metaObject()->propertyCount());
    QCOMPARE(nextIndex[1], record.getGeneralData()->metaObject()->propertyCount());
    // FieldCount is one past the last field and yields an empty name.
    QCOMPARE(ESPingRecord::fieldName(ESPingRecord::FieldCount), "");
}

// Runs without a graphical application, as these tests create no widgets. The moc output is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestESHistoryPoint)
#include "tst_eshistorypoint.moc"
