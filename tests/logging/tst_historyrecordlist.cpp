/*
 * Checks a list object that turns ping texts separated by semicolons into records and back into
 * text. Parsing replaces the whole list, while addHistoryPoint appends one ping; both stop at 1500
 * records, and the rolling flag decides what an addition to a full list does. The records are
 * children of the list object, so several tests compare the list with its children, or watch a
 * record through a QPointer, to see that dropped records are really deleted.
 */
#include <QtTest>

#include "ThrownText.h"

#include "logging/EsHistorySerializableClass.h"

// Lists of ping records built from the texts of several pings.
class TestHistoryRecordList : public QObject
{
    Q_OBJECT
private slots:
    void typesRegistered();
    void twoPingsAndFinalSeparator();
    void emptyText_data();
    void emptyText();
    void listTexts_data();
    void listTexts();
    void missingRecordThrows();
    void fullList_data();
    void fullList();
};

namespace {

// Each ping has 17 fields separated by commas: date, time, then the readings, from
// DepthBlwTransducer (12.3 here) to BottomDetectionWindowWidth (64). The two pings lie in
// different hours, 14 and 15, which the line-break test relies on.
const QString pingA =
    "05-03-2019,14-22-07-125,12.3,10.8,14.1,200,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
const QString pingB = "05-03-2019,15-00-00-000,20.5,18.0,21.3,100,11,12,30.0,200.0,300,2.5,9.0,11.0,120,330,48";

} // namespace

void TestHistoryRecordList::typesRegistered()
{
    // QMetaType finds a type by name only once it is registered, so both objects are created
    // before the lookup.
    EsHistorySerializableClass list;
    ESHistoryPoint record;
    for (const char* name : {"ESHistoryPoint", "ESHistoryPoint*", "QList<ESHistoryPoint*>",
                             "QList<ESHistoryPoint*>*", "HistoryDatetimePoint", "GeneralHistoryDataPoint*"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QVERIFY(!list.isRolling());
}

void TestHistoryRecordList::twoPingsAndFinalSeparator()
{
    EsHistorySerializableClass list;
    QString text = pingA + ";" + pingB + ";";
    QVERIFY(list.deserialize(text));
    const QList<ESHistoryPoint*> records = list.historyPointsList();
    // The final semicolon leaves an empty third part, and this still becomes a record: it is in
    // the list, but its date and depth are invalid.
    QCOMPARE(records.size(), 3);
    for (ESHistoryPoint* record : records)
        QCOMPARE(record->parent(), &list);
    QCOMPARE(records.at(0)->getGeneralData()->DepthBlwTransducer(), 12.3);
    QCOMPARE(records.at(0)->getGeneralData()->BottomDetectionWindowWidth(), 64);
    QCOMPARE(records.at(1)->getTimestamp()->TimeStamp(), QString("15-00-00-000"));
    QCOMPARE(records.at(1)->getGeneralData()->BottomDetectionWindowWidth(), 48);
    QVERIFY(records.at(1)->getGeneralData()->areAllPropertiesValid());
    QVERIFY(!records.at(2)->getTimestamp()->isPropertyValid("DateStamp"));
    QVERIFY(!records.at(2)->getGeneralData()->isPropertyValid("DepthBlwTransducer"));
    QVERIFY(records.at(2)->getTimestamp()->DateStamp().isNull());
    QVERIFY(list.isPropertyValid("historyPointsList"));

    // Parsing again replaces the records.
    QPointer<ESHistoryPoint> old = records.at(0);
    QString one = pingB;
    QVERIFY(list.deserialize(one));
    QCOMPARE(list.historyPointsList().size(), 1);
    // The QPointer turns null only when its object is destroyed, so the old record is gone as soon
    // as deserialize returns, not at some later event loop pass.
    QVERIFY(old.isNull());
}

void TestHistoryRecordList::emptyText_data()
{
    QTest::addColumn<bool>("viaParseHistoryText");
    QTest::addColumn<int>("records");
    // The two entry points differ on empty text: parseHistoryText leaves no records, while
    // deserialize makes one record, just as it does for the empty part after a final semicolon.
    QTest::newRow("parseHistoryText") << true << 0;
    QTest::newRow("deserialize") << false << 1;
}

void TestHistoryRecordList::emptyText()
{
    QFETCH(bool, viaParseHistoryText);
    EsHistorySerializableClass list;
    QString two = pingA + ";" + pingB;
    // The list is filled first, so the empty text has to clear two existing records rather than
    // start from nothing.
    QVERIFY(list.parseHistoryText(two));
    QCOMPARE(list.historyPointsList().size(), 2);
    QString empty;
    QVERIFY(viaParseHistoryText ? list.parseHistoryText(empty) : list.deserialize(empty));
    QTEST(list.historyPointsList().size(), "records");
    // A record taken off the list but not deleted would remain a child and make this count larger
    // than the list.
    QCOMPARE(list.findChildren<ESHistoryPoint*>(QString(), Qt::FindDirectChildrenOnly).size(),
             list.historyPointsList().size());
}

void TestHistoryRecordList::listTexts_data()
{
    QTest::addColumn<bool>("lineBreaks");
    QTest::addColumn<QString>("text");
    // The second ping starts a new hour: with line breaks an empty line comes before it.
    QTest::newRow("with line breaks") << true << pingA + ";\n\n" + pingB + ";";
    // Even without the flag, serializeList puts one newline between records; the flag adds the
    // empty line at the change of hour. No newline follows the last semicolon.
    QTest::newRow("without line breaks") << false << pingA + ";\n" + pingB + ";";
}

void TestHistoryRecordList::listTexts()
{
    QFETCH(bool, lineBreaks);
    EsHistorySerializableClass list;
    QString text = pingA + ";" + pingB;
    QVERIFY(list.deserialize(text));
    QTEST(serializeList(list.historyPointsList(), lineBreaks), "text");
    QCOMPARE(serializeList(QList<ESHistoryPoint*>(), lineBreaks), QString());

    // The owner's own text: line breaks only in the form that asks for them.
    const QString expected = lineBreaks ? pingA + ";\n\n" + pingB + ";" : pingA + ";" + pingB + ";";
    // Unlike serializeList without the flag, serializeWithoutLineBreaks joins the records with the
    // semicolon alone.
    QCOMPARE(lineBreaks ? list.serializeWithLineBreaks() : list.serializeWithoutLineBreaks(), expected);
}

void TestHistoryRecordList::missingRecordThrows()
{
    ESHistoryPoint record;
    QTest::ignoreMessage(QtDebugMsg, "Serialization is not possible, "
                                     "TODO: write appropriate else if statement to support list[i] type!");
    // The null entry comes after a good record, so the exception must also stop a text that is
    // already partly built.
    QCOMPARE(thrownText([&] { serializeList(QList<ESHistoryPoint*>{&record, nullptr}, false); }),
             QString("Serialization is not possible!"));
}

void TestHistoryRecordList::fullList_data()
{
    QTest::addColumn<bool>("rolling");
    QTest::newRow("not rolling") << false;
    QTest::newRow("rolling") << true;
}

void TestHistoryRecordList::fullList()
{
    QFETCH(bool, rolling);
    EsHistorySerializableClass list;
    list.setRolling(rolling);
    QCOMPARE(list.isRolling(), rolling);
    QStringList pings;
    for (int i = 0; i < 1600; ++i)
        pings << QString(pingA).replace(",12.3,", QString(",%1,").arg(i));
    // Each ping carries its index as its depth, so ping 7 reads 7 in the third field and the
    // survivors can be told apart.
    QString text = pings.join(';');
    list.deserialize(text);
    // Of the 1600 pings the first 1500 stay, depths 0 to 1499, in both modes: rolling does not
    // make deserialize prefer the later ones.
    QCOMPARE(list.historyPointsList().size(), 1500);
    QPointer<ESHistoryPoint> oldest = list.historyPointsList().first();
    QCOMPARE(oldest->getGeneralData()->DepthBlwTransducer(), 0.0);
    QCOMPARE(list.historyPointsList().last()->getGeneralData()->DepthBlwTransducer(), 1499.0);

    QString added = pingB;
    list.addHistoryPoint(added);
    QCOMPARE(list.historyPointsList().size(), 1500);
    // With rolling on, record 0 is deleted, the first depth becomes 1 and the new ping ends the
    // list with 20.5. With rolling off the new ping is dropped and the depths still run from 0 to
    // 1499.
    QCOMPARE(oldest.isNull(), rolling);
    QCOMPARE(list.historyPointsList().last()->getGeneralData()->DepthBlwTransducer(), rolling ? 20.5 : 1499.0);
    QCOMPARE(list.historyPointsList().first()->getGeneralData()->DepthBlwTransducer(), rolling ? 1.0 : 0.0);
    // Holds in both modes, so neither the displaced record nor the refused one lingers as a child.
    QCOMPARE(list.findChildren<ESHistoryPoint*>(QString(), Qt::FindDirectChildrenOnly).size(), 1500);

    // Below the limit a record is always added.
    EsHistorySerializableClass small;
    QString one = pingA;
    small.addHistoryPoint(one);
    QCOMPARE(small.historyPointsList().size(), 1);
    QVERIFY(small.historyPointsList().first()->getGeneralData()->areAllPropertiesValid());
}

QTEST_GUILESS_MAIN(TestHistoryRecordList)
#include "tst_historyrecordlist.moc"
