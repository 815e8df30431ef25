#ifndef ESPINGRECORD_H
#define ESPINGRECORD_H

#include <QString>
#include <QtGlobal>

// The information record of one ping as a plain value: the seventeen fields of ESHistoryPoint with their
// validity, read from the same text by the same rules, without objects. Holders of many records (the echo
// buffers keep one per ring slot) store these.
// A default value is what a new ESHistoryPoint holds: texts null, figures 0, every field invalid.
// A text laid over many records (one ping's in each of its range buffers) is read once (read) and then laid over
// each (take): every record ends as parsing the text into it would leave it.
struct ESPingRecord
{
    // The fields in the order of the text; also the bit of each field's validity.
    enum Field {
        DateStamp,
        TimeStamp,
        DepthBlwTransducer,
        DepthBlwKeel,
        DepthBlwSurface,
        BufferRange,
        CalculatedNoiseLevel,
        TestNoiseLevel,
        BestSnr,
        BestRms,
        BestIndex,
        SnrPowCorrection,
        MinSnr,
        NoiseRmsForSnr,
        CalculatedStartingIndex,
        BottomIndex,
        BottomDetectionWindowWidth,
        FieldCount
    };
    // The record's own flags of its two parts (ESHistoryPoint's `timestamp` and `generalData`), set once a text
    // reaches the part.
    enum Part { TimestampPart = FieldCount, GeneralDataPart };

    // What the table says of a field: its property name, and the member that holds it (one of the three, by
    // the field's type).
    struct FieldEntry
    {
        Field field;
        const char* name;
        QString ESPingRecord::*text;
        double ESPingRecord::*real;
        int ESPingRecord::*integer;
    };
    // The one list of the fields: in field order, with names as the properties of ESHistoryPoint's parts have
    // them. The reader, the names and every conversion go through it.
    static const FieldEntry& entry(Field field);
    // Property name of a field; "" for no field.
    static const char* fieldName(Field field);

    bool isValid(Field field) const { return (validity >> field) & 1U; }
    bool isPartValid(Part part) const { return (validity >> part) & 1U; }
    void setValid(int bit, bool valid);

    // What ESHistoryPoint::deserialize does to a record holding this value: the date-and-time part, then the
    // figures, each part first marked wholly valid when the text reaches it; a non-empty readable field sets
    // its value and is valid, an empty or unreadable one keeps its value and is invalid, a field the text does
    // not reach keeps its value and validity of the part. Returns false when the text ends before the figures.
    // Fields beyond the seventeenth are left alone.
    bool parse(const QString& text);

    struct Reading;
    // What parse would do to any record, read once.
    static Reading read(const QString& text);
    // What parse of the reading's text does to this record.
    void take(const Reading& reading);

    QString dateStamp;
    QString timeStamp;
    double depthBlwTransducer = 0.0;
    double depthBlwKeel = 0.0;
    double depthBlwSurface = 0.0;
    double bestSnr = 0.0;
    double bestRms = 0.0;
    double snrPowCorrection = 0.0;
    double minSnr = 0.0;
    double noiseRmsForSnr = 0.0;
    int bufferRange = 0;
    int calculatedNoiseLevel = 0;
    int testNoiseLevel = 0;
    int bestIndex = 0;
    int calculatedStartingIndex = 0;
    int bottomIndex = 0;
    int bottomDetectionWindowWidth = 0;
    // Bit per Field and per Part.
    quint32 validity = 0;

private:
    // Reads one non-empty field into its value; false when it is not a number of the field's type.
    bool readField(const FieldEntry& entry, const QStringRef& text);
};

// One text read: the values of the fields it sets, and the validity bits (of fields and parts) it decides with
// their values; a record keeps every other value and bit of its own.
struct ESPingRecord::Reading
{
    ESPingRecord values;
    quint32 decided = 0;
    quint32 written = 0;
    // Whether the text reaches the figures (parse's result).
    bool reachesFigures() const { return (decided >> GeneralDataPart) & 1U; }
};

#endif // ESPINGRECORD_H
