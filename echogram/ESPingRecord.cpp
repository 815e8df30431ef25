/*
 * Reads one ping's comma-separated text into values and bit masks, and lays the result over
 * records. read goes through the text once, using a table that links each field to its member, and
 * notes which validity bits the text settles and which values it supplies. take then applies just
 * those to a record, so one reading can serve many records, and parse does both for a single one.
 */
#include "echogram/ESPingRecord.h"

#include <QStringRef>

namespace {

// The number goes through a local because a failed conversion returns 0, which must not replace
// the value already held.
bool readDouble(const QStringRef& text, double& value)
{
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (ok)
        value = read;
    return ok;
}

bool readInt(const QStringRef& text, int& value)
{
    bool ok = false;
    const int read = text.toInt(&ok, 10);
    if (ok)
        value = read;
    return ok;
}

using Entry = ESPingRecord::FieldEntry;

constexpr Entry textField(ESPingRecord::Field field, const char* name, QString ESPingRecord::*member)
{
    return {field, name, member, nullptr, nullptr};
}

constexpr Entry realField(ESPingRecord::Field field, const char* name, double ESPingRecord::*member)
{
    return {field, name, nullptr, member, nullptr};
}

constexpr Entry intField(ESPingRecord::Field field, const char* name, int ESPingRecord::*member)
{
    return {field, name, nullptr, nullptr, member};
}

using R = ESPingRecord;
// Entries are looked up by using the field as the index, so their order has to follow the enum
// exactly. The assertion in entry checks this in debug builds only.
const Entry fieldTable[R::FieldCount] = {
    textField(R::DateStamp, "DateStamp", &R::dateStamp),
    textField(R::TimeStamp, "TimeStamp", &R::timeStamp),
    realField(R::DepthBlwTransducer, "DepthBlwTransducer", &R::depthBlwTransducer),
    realField(R::DepthBlwKeel, "DepthBlwKeel", &R::depthBlwKeel),
    realField(R::DepthBlwSurface, "DepthBlwSurface", &R::depthBlwSurface),
    intField(R::BufferRange, "BufferRange", &R::bufferRange),
    intField(R::CalculatedNoiseLevel, "CalculatedNoiseLevel", &R::calculatedNoiseLevel),
    intField(R::TestNoiseLevel, "TestNoiseLevel", &R::testNoiseLevel),
    realField(R::BestSnr, "BestSnr", &R::bestSnr),
    realField(R::BestRms, "BestRms", &R::bestRms),
    intField(R::BestIndex, "BestIndex", &R::bestIndex),
    realField(R::SnrPowCorrection, "SnrPowCorrection", &R::snrPowCorrection),
    realField(R::MinSnr, "MinSnr", &R::minSnr),
    realField(R::NoiseRmsForSnr, "NoiseRmsForSnr", &R::noiseRmsForSnr),
    intField(R::CalculatedStartingIndex, "CalculatedStartingIndex", &R::calculatedStartingIndex),
    intField(R::BottomIndex, "BottomIndex", &R::bottomIndex),
    intField(R::BottomDetectionWindowWidth, "BottomDetectionWindowWidth", &R::bottomDetectionWindowWidth),
};

} // namespace

const ESPingRecord::FieldEntry& ESPingRecord::entry(Field field)
{
    Q_ASSERT(field >= 0 && field < FieldCount && fieldTable[field].field == field);
    return fieldTable[field];
}

const char* ESPingRecord::fieldName(Field field)
{
    return field >= 0 && field < FieldCount ? fieldTable[field].name : "";
}

void ESPingRecord::setValid(int bit, bool valid)
{
    // Bits 0 to 16 belong to the fields and 17 and 18 to the two parts, all within the 32 bits of
    // validity.
    if (valid)
        validity |= 1U << bit;
    else
        validity &= ~(1U << bit);
}

bool ESPingRecord::readField(const FieldEntry& entry, const QStringRef& text)
{
    // Exactly one of the three member pointers is set, and it selects the conversion. Text is
    // accepted whatever it contains, whereas numbers can fail.
    if (entry.text) {
        this->*entry.text = text.toString();
        return true;
    }
    if (entry.real)
        return readDouble(text, this->*entry.real);
    return readInt(text, this->*entry.integer);
}

ESPingRecord::Reading ESPingRecord::read(const QString& text)
{
    Reading reading;
    ESPingRecord& values = reading.values;
    const int size = text.size();
    // Start of the next field; beyond the end once the text has no field left. A text that ends with ","
    // has one more, empty field.
    int start = 0;
    struct PartFields
    {
        Part part;
        Field first;
        Field last;
    };
    const PartFields parts[] = {{TimestampPart, DateStamp, TimeStamp},
                                {GeneralDataPart, DepthBlwTransducer, BottomDetectionWindowWidth}};
    for (const PartFields& part : parts) {
        // Nothing more in the text (no field, or only the empty one after a final comma): the part is untouched.
        if (start >= size)
            break;
        // A part the text reaches is valid, and so are its fields the text ends before.
        reading.decided |= 1U << part.part;
        values.setValid(part.part, true);
        // Marks the whole part first, and the loop below then corrects the fields actually
        // present. For "a,b,1.5" the first depth is read, and the other fourteen figures become
        // valid without a new value.
        for (int f = part.first; f <= part.last; ++f) {
            reading.decided |= 1U << f;
            values.setValid(f, true);
        }
        // Allowing start to equal size yields the empty field after a final comma: "a," leaves
        // TimeStamp invalid. After that start is 3, beyond the size of 2, and the figures are not
        // reached.
        for (int f = part.first; f <= part.last && start <= size; ++f) {
            int end = text.indexOf(QLatin1Char(','), start);
            if (end < 0)
                end = size;
            const QStringRef field(&text, start, end - start);
            start = end + 1;
            // The test for empty comes first because readField would accept an empty text and
            // overwrite the old one.
            const bool readable = !field.isEmpty() && values.readField(fieldTable[f], field);
            values.setValid(f, readable);
            if (readable)
                reading.written |= 1U << f;
        }
    }
    return reading;
}

void ESPingRecord::take(const Reading& reading)
{
    // Settled bits come from the reading, including those it clears, and the others stay as the
    // record had them.
    validity = (validity & ~reading.decided) | (reading.values.validity & reading.decided);
    for (const FieldEntry& field : fieldTable) {
        // An unreadable field is settled but not written: with "x" for BufferRange the record
        // keeps its old number and loses the validity bit.
        if (!((reading.written >> field.field) & 1U))
            continue;
        if (field.text)
            this->*field.text = reading.values.*field.text;
        else if (field.real)
            this->*field.real = reading.values.*field.real;
        else
            this->*field.integer = reading.values.*field.integer;
    }
}

bool ESPingRecord::parse(const QString& text)
{
    const Reading reading = read(text);
    take(reading);
    return reading.reachesFigures();
}
