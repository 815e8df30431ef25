/*
 * Pins down the text layer of the NMEA messages: which received lines pass and with which code,
 * how checksums are formed, and how field values become text and back. Parsing runs on objects
 * from the registry, which picks a message class by talker and formatter. Expected texts are
 * written out in full with their checksums, so a change in number format or field order shows up
 * here. The validity timer is stopped once at the start, so that values set in a test stay valid.
 */
#include <QtTest>

#include "nmea/MsgDbt.h"
#include "nmea/MsgDpt.h"
#include "nmea/MsgPtlvDpt.h"
#include "nmea/NmeaMessage.h"

namespace {
// Gives a real QString, which QCOMPARE needs for matching types. It reads up to the first NUL, so
// a text that holds one has to be built with an explicit length.
QString line(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

// A sentence class without fields.
class FieldlessSentence : public NmeaMessage
{
    Q_OBJECT
public:
    // Has no properties to register, which makes it the case of an empty field list in
    // composing().
    FieldlessSentence() : NmeaMessage(QStringLiteral("SD"), QStringLiteral("XYZ")) { initializeProperties(this); }
};

// Checking received text, checksums, composing and parsing sentences, and the message registries.
class TestSentenceText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row.
    void validateMessage_data();
    void validateMessage();
    void acceptedTextLosesStartAndLineEnd();
    void checksums();
    void composing();
    void simulatedFlagAndCopy();
    void parsing_data();
    void parsing();
    void registries();
};

void TestSentenceText::initTestCase()
{
    // The message is made before the stop, so that a timer start caused by the first message would
    // be undone too.
    MsgDpt first(QStringLiteral("SD"));
    ValidatedProperty::validityTimer()->stop();
}

// As the rows show, 0 accepts the text, 1 stands for the checksum, 2 for the framing or a
// forbidden character, 3 for the address and 7 for the length.
void TestSentenceText::validateMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    // The array keeps the characters behind the NUL, and sizeof counts them. One is taken off for
    // the terminator that the compiler adds.
    static const char nulInside[] = "$SDDPT,12.3\0,0.5,100*7F\r\n";
    QTest::newRow("accepted") << line("$SDDPT,12.3,0.5,100*7F\r\n") << 0;
    QTest::newRow("! start") << line("!SDDPT,12.3,0.5,100*7F\r\n") << 0;
    QTest::newRow("proprietary address of 13") << line("$PTLVSFICHANGE,SD0110,SD0109*4C\r\n") << 0;
    // Refused here, although verifyChecksum by itself accepts lower-case digits, as checksums()
    // shows.
    QTest::newRow("lower-case checksum") << line("$SDDPT,12.3,0.5,100*7f\r\n") << 1;
    QTest::newRow("checksum not hexadecimal") << line("$SDDPT,12.3,0.5,100*G1\r\n") << 1;
    QTest::newRow("wrong checksum") << line("$SDDPT,12.3,0.5,100*7E\r\n") << 1;
    QTest::newRow("no *") << line("$SDDPT,12.3,0.5,100\r\n") << 1;
    // The place is counted after CR LF is taken off: with "*7F0" the * is fourth from the end.
    QTest::newRow("* not third from the end") << line("$SDDPT,12.3,0.5,100*7F0\r\n") << 1;
    QTest::newRow("no CR LF") << line("$SDDPT,12.3,0.5,100*7F") << 2;
    QTest::newRow("only LF") << line("$SDDPT,12.3,0.5,100*7F\n") << 2;
    QTest::newRow("empty") << QString() << 2;
    QTest::newRow("bad start") << line("#SDDPT,12.3,0.5,100*7F\r\n") << 2;
    QTest::newRow("NUL inside") << QString::fromLatin1(nulInside, sizeof(nulInside) - 1) << 2;
    // The checksum matches the text, 7F xor 07 = 78, so the refusal is due to the character alone.
    QTest::newRow("BEL inside") << line("$SDDPT,12.3,0.5,100\x07*78\r\n") << 2;
    QTest::newRow("DEL inside") << line("$SDDPT,12.3,0.5,100\x7f*08\r\n") << 2;
    QTest::newRow("CR LF inside") << line("$SDDPT,12.3\r\n,0.5,100*7F\r\n") << 2;
    // Without the first comma the address runs up to the next one: "SDDPT12.3" has 9 characters.
    QTest::newRow("address of 9") << line("$SDDPT12.3,0.5,100*53\r\n") << 3;
    QTest::newRow("no comma: whole text is the address") << line("$SDDPT*57\r\n") << 3;
    QTest::newRow("PTLV alone") << line("$PTLV,*32\r\n") << 3;
    // The limit counts the whole line: 7 characters of address, 71 letters, 3 of checksum and CR
    // LF make 83. Equal letters cancel in pairs in the checksum, so 70 give 63 and the 71st makes
    // it 63 xor 41 = 22.
    QTest::newRow("83 characters") << "$SDTXT," + QString(71, 'A') + "*22\r\n" << 7;
    QTest::newRow("82 characters") << "$SDTXT," + QString(70, 'A') + "*63\r\n" << 0;
    QTest::newRow("83 characters holding GGA,")
        << line("$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.40000000000000,M,46.9,M,,*59\r\n") << 0;
}

void TestSentenceText::validateMessage()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(int(NmeaMessage::validateMessage(text)), code);
}

// The validation edits its argument: the start character and CR LF go, the checksum stays. This is
// the form that verifyChecksum takes.
void TestSentenceText::acceptedTextLosesStartAndLineEnd()
{
    QString text = line("$SDDPT,12.3,0.5,100*7F\r\n");
    QCOMPARE(NmeaMessage::validateMessage(text), NmeaAccepted);
    QCOMPARE(text, line("SDDPT,12.3,0.5,100*7F"));
}

void TestSentenceText::checksums()
{
    QCOMPARE(calculateChecksumOfBytes("", 0), line("00"));
    // The checksum is the xor of the bytes as two upper-case hexadecimal digits: 61 xor 62 = 03,
    // and 03 xor 63 = 60. A length of zero or less covers no byte and gives 00.
    QCOMPARE(calculateChecksumOfBytes("abc", 3), line("60"));
    QCOMPARE(calculateChecksumOfBytes("abc", -1), line("00"));
    QCOMPARE(calculateChecksum(line("SDDPT,12.3,0.5,100")), line("7F"));
    QCOMPARE(appendChecksum(line("SDDPT,12.3,0.5,100")), line("SDDPT,12.3,0.5,100*7F\r\n"));
    // The results of verifyChecksum tell the cases apart: 0 for a match in either case of letters,
    // 1 without a *, -2 for a * in the wrong place and -1 for a different value.
    QCOMPARE(verifyChecksum(line("SDDPT,12.3,0.5,100*7f")), 0);
    QCOMPARE(verifyChecksum(line("SDDPT,12.3,0.5,100*7F")), 0);
    QCOMPARE(verifyChecksum(line("SDDPT,12.3,0.5,100")), 1);
    QCOMPARE(verifyChecksum(line("SDDPT,12.3,0.5,100*7F0")), -2);
    QCOMPARE(verifyChecksum(line("SDDPT,12.3,0.5,100*7E")), -1);
}

void TestSentenceText::composing()
{
    MsgDpt depth(QStringLiteral("SD"));
    depth.DepthBlwTransducerMeters->setValue(12.34);
    depth.OffsetFromTransducerMeters->setValue(0.5);
    depth.MaximumRangeScale->setValue(100);
    // The field decides its decimals: 12.34 is written as 12.3, and 100 without any.
    QCOMPARE(depth.getFields(), line("12.3,0.5,100"));
    QCOMPARE(depth.getCompleteMessage(), line("$SDDPT,12.3,0.5,100*7F\r\n"));
    // Raw fields take precedence over the values set above, and the checksum is formed from the
    // raw text.
    depth.setRawFields(QStringLiteral("12.3,,"));
    QCOMPARE(depth.getCompleteMessage(), line("$SDDPT,12.3,,*65\r\n"));

    // A new DBT message already holds its unit letters, while the numbers stay empty until they
    // are set.
    MsgDbt fresh(QStringLiteral("SD"));
    QCOMPARE(fresh.getCompleteMessage(), line("$SDDBT,,f,,M,,F*28\r\n"));

    FieldlessSentence fieldless;
    // Even without fields the complete sentence keeps the comma behind the address, and the
    // checksum covers it.
    QCOMPARE(fieldless.serialize(), QString());
    QCOMPARE(fieldless.getCompleteMessage(), line("$SDXYZ,*60\r\n"));
}

void TestSentenceText::simulatedFlagAndCopy()
{
    MsgDpt source(QStringLiteral("II"));
    source.DepthBlwTransducerMeters->setValue(12.3);
    source.OffsetFromTransducerMeters->setValue(0.5);
    // Prepares the special case of the copy: a source field that has a value but isn't valid.
    source.OffsetFromTransducerMeters->setValid(false);
    source.setSimulated(false);
    for (ValidatedProperty* field : source.getFieldValues())
        QVERIFY(!field->isSimulated());

    MsgDpt target(QStringLiteral("SD"));
    target.OffsetFromTransducerMeters->setValue(2.5);
    // Above the range a validator would allow: the copy does not apply one.
    target.MaximumRangeScale->setValue(7.0);
    source.MaximumRangeScale->setValue(1e9);
    target.copyValuesFrom(&source);
    QCOMPARE(target.DepthBlwTransducerMeters->value(), 12.3);
    QVERIFY(target.DepthBlwTransducerMeters->isValid());
    QCOMPARE(target.OffsetFromTransducerMeters->value(), 2.5);  // invalid source: value kept, validity taken
    QVERIFY(!target.OffsetFromTransducerMeters->isValid());
    QCOMPARE(target.MaximumRangeScale->value(), 1e9);
    for (ValidatedProperty* field : target.getFieldValues())
        QVERIFY(!field->isSimulated());
    // The copy concerns the fields only. The target keeps its own talker although the source has
    // II.
    QCOMPARE(target.getTalker(), line("SD"));
}

void TestSentenceText::parsing_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("debugLines");
    QTest::addColumn<QStringList>("fields");  // the field texts afterwards

    // Has to repeat the logged text letter by letter, spelling included, or the announced message
    // counts as missing.
    const QString dbtError = "DBT  error in NmeaMessage::deserializeParamaters";
    QTest::newRow("DBT") << line("$IIDBT,40.4,f,12.3,M,6.7,F*10") << 0 << QStringList{}
                         << QStringList{"40.4", "f", "12.3", "M", "6.7", "F"};
    // Parsing stops at the first bad field: 40.4 is already stored, the unit keeps its preset f,
    // and the later numbers stay empty. A wrong length gives code 4, a wrong value 6.
    QTest::newRow("DBT unit of two letters") << line("$IIDBT,40.4,ff,12.3,M,6.7,F*76") << 4
                                             << QStringList{"wrong field length", dbtError}
                                             << QStringList{"40.4", "f", "", "M", "", "F"};
    QTest::newRow("DBT wrong unit letter") << line("$IIDBT,40.4,x,12.3,M,6.7,F*0E") << 6
                                           << QStringList{"invalid value Feet", dbtError}
                                           << QStringList{"40.4", "f", "", "M", "", "F"};
    QTest::newRow("DBT depth no number") << line("$IIDBT,abc,f,12.3,M,6.7,F*6E") << 6
                                         << QStringList{"invalid value DepthBlwTransducerFeet", dbtError}
                                         << QStringList{"", "f", "", "M", "", "F"};
    QTest::newRow("DPT surplus part ignored") << line("$IIDPT,12.3,0.5,100,7*73") << 0 << QStringList{}
                                              << QStringList{"12.3", "0.5", "100"};
    // Missing trailing fields are no error and read back as empty texts.
    QTest::newRow("DPT of one field") << line("$IIDPT,12.3*72") << 0 << QStringList{}
                                      << QStringList{"12.3", "", ""};
}

void TestSentenceText::parsing()
{
    QFETCH(QString, sentence);
    QFETCH(int, code);
    QFETCH(QStringList, debugLines);
    QFETCH(QStringList, fields);
    const QString address = sentence.mid(1, 5);
    // Takes off the 7 characters up to the first comma and the 3 of the checksum. "$IIDPT,12.3*72"
    // has 14, so 4 remain: "12.3". Rows therefore need a five-letter address and no CR LF.
    const QString fieldText = sentence.mid(7, sentence.size() - 10);
    // createMessage hands the object over to the caller, so the scoped pointer deletes it even
    // when a check below ends the slot.
    QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage(address.left(2), address.mid(2)));
    QVERIFY(message);
    // The messages have to be announced before the parse. The test fails if an announced one
    // doesn't come.
    for (const QString& debugLine : debugLines)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    QCOMPARE(message->deserializeParamaters(fieldText), code);
    QStringList texts;
    for (ValidatedProperty* field : message->getFieldValues())
        texts << field->toString();
    QCOMPARE(texts, fields);
    QCOMPARE(message->getRawFields(), fieldText);
    // After a parse the fields come back as received, not rebuilt from the values. The surplus 7
    // of the DPT row is therefore still there, and so is the text of a sentence that failed.
    QCOMPARE(message->getFields(), fieldText);
}

void TestSentenceText::registries()
{
    QScopedPointer<NmeaMessage> proprietary(NmeaMessage::createMessage("PTLV", "DPT"));
    QVERIFY(qobject_cast<MsgPtlvDpt*>(proprietary.data()));
    QCOMPARE(proprietary->getTalker(), line("PTLV"));
    QCOMPARE(proprietary->parent(), nullptr);

    // A talker other than PTLV leads to the standard registry, and the message keeps the talker it
    // was asked for.
    for (const char* talker : {"SD", "GP"}) {
        QScopedPointer<NmeaMessage> standard(NmeaMessage::createMessage(talker, "DPT"));
        QVERIFY(qobject_cast<MsgDpt*>(standard.data()));
        QCOMPARE(standard->getTalker(), line(talker));
    }
    // The comparison is case-sensitive, so "ptlv" counts as an ordinary talker and yields the
    // standard class.
    QScopedPointer<NmeaMessage> lowerCase(NmeaMessage::createMessage("ptlv", "DPT"));
    QVERIFY(qobject_cast<MsgDpt*>(lowerCase.data()));
    // An unknown pair gives null. There is no fallback from the proprietary registry to the
    // standard one, which does have a DBT.
    QCOMPARE(NmeaMessage::createMessage("PTLV", "DBT"), nullptr);
    QCOMPARE(NmeaMessage::createMessage("SD", "ABC"), nullptr);
    QCOMPARE(NmeaMessage::createMessage("SD", "dpt"), nullptr);

    QScopedPointer<NmeaMessage> first(NmeaMessage::createMessage("SD", "DPT"));
    QScopedPointer<NmeaMessage> second(NmeaMessage::createMessage("SD", "DPT"));
    // Both objects are alive at this point. If the first were already deleted, the second could
    // get the same address.
    QVERIFY(first.data() != second.data());

    const QStringList standardFormatters{"DAT", "DBK", "DBS", "DBT", "DPT", "XDR"};
    for (const QString& formatter : standardFormatters)
        QVERIFY2(NmeaMessage::getStandardCreators().contains(formatter), qPrintable(formatter));
    QVERIFY(NmeaMessage::getProprietaryCreators().contains("DPT"));
}

QTEST_GUILESS_MAIN(TestSentenceText)
#include "tst_sentencetext.moc"
