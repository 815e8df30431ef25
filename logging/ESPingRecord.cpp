/*
 * Turns one comma-separated ping text into the values of a record and keeps validity bits for its
 * fields and parts in one word. parse walks the text part by part and hands each non-empty piece
 * to readField, which picks the member and the conversion; setValid then records the outcome. A
 * piece that is empty or cannot be converted clears its bit and leaves the member's former value,
 * so the bit has to be looked at before the value.
 */
#include "logging/ESPingRecord.h"

#include <QStringRef>

namespace {

// Indexed by the Field value, so the order has to follow the enumeration; a swapped pair would
// give wrong names without a compile error.
const char* const fieldNames[ESPingRecord::FieldCount] = {"DateStamp",
                                                         "TimeStamp",
                                                         "DepthBlwTransducer",
                                                         "DepthBlwKeel",
                                                         "DepthBlwSurface",
                                                         "BufferRange",
                                                         "CalculatedNoiseLevel",
                                                         "TestNoiseLevel",
                                                         "BestSnr",
                                                         "BestRms",
                                                         "BestIndex",
                                                         "SnrPowCorrection",
                                                         "MinSnr",
                                                         "NoiseRmsForSnr",
                                                         "CalculatedStartingIndex",
                                                         "BottomIndex",
                                                         "BottomDetectionWindowWidth"};

// Converts with the C locale, so "12.5" reads the same under any system setting. The value is
// written only on success, so a failed conversion keeps the former one.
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
    // With base 10 fixed "08" gives 8, while "12.5" fails and leaves the value alone.
    const int read = text.toInt(&ok, 10);
    if (ok)
        value = read;
    return ok;
}

} // namespace

// A number outside the table, FieldCount included, gives an empty text rather than null.
const char* ESPingRecord::fieldName(Field field)
{
    return field >= 0 && field < FieldCount ? fieldNames[field] : "";
}

// Fields and parts share one word, so their bit numbers must differ and stay below its width; bit
// 3 uses the mask 8.
void ESPingRecord::setValid(int bit, bool valid)
{
    if (valid)
        validity |= 1U << bit;
    else
        validity &= ~(1U << bit);
}

bool ESPingRecord::readField(Field field, const QStringRef& text)
{
    switch (field) {
    case DateStamp:
        // Copied, since the piece only refers to the text being parsed. Date and time are taken as
        // they come, without a format check.
        dateStamp = text.toString();
        return true;
    case TimeStamp:
        timeStamp = text.toString();
        return true;
    case DepthBlwTransducer:
        return readDouble(text, depthBlwTransducer);
    case DepthBlwKeel:
        return readDouble(text, depthBlwKeel);
    case DepthBlwSurface:
        return readDouble(text, depthBlwSurface);
    case BufferRange:
        return readInt(text, bufferRange);
    case CalculatedNoiseLevel:
        return readInt(text, calculatedNoiseLevel);
    case TestNoiseLevel:
        return readInt(text, testNoiseLevel);
    case BestSnr:
        return readDouble(text, bestSnr);
    case BestRms:
        return readDouble(text, bestRms);
    case BestIndex:
        return readInt(text, bestIndex);
    case SnrPowCorrection:
        return readDouble(text, snrPowCorrection);
    case MinSnr:
        return readDouble(text, minSnr);
    case NoiseRmsForSnr:
        return readDouble(text, noiseRmsForSnr);
    case CalculatedStartingIndex:
        return readInt(text, calculatedStartingIndex);
    case BottomIndex:
        return readInt(text, bottomIndex);
    case BottomDetectionWindowWidth:
        return readInt(text, bottomDetectionWindowWidth);
    case FieldCount:
        break;
    }
    return false;
}

bool ESPingRecord::parse(const QString& text)
{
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
            return false;
        // The bits of the whole part are set before reading; each field reached below then
        // overwrites its own bit with its result.
        setValid(part.part, true);
        for (int f = part.first; f <= part.last; ++f)
            setValid(f, true);
        // Allowing start == size lets the empty field after a final comma through: for "a," both
        // are 2, and the empty piece clears the bit of the second field.
        for (int f = part.first; f <= part.last && start <= size; ++f) {
            int end = text.indexOf(QLatin1Char(','), start);
            if (end < 0)
                end = size;
            const QStringRef field(&text, start, end - start);
            // Steps over the comma. After the last piece this is size + 1, which ends the loop and
            // makes a further part return false.
            start = end + 1;
            setValid(f, !field.isEmpty() && readField(Field(f), field));
        }
    }
    // Reached once both parts have found text, even if single fields failed; text after the last
    // field is ignored.
    return true;
}
