#ifndef RANGEVALUEFROMENUMCALCULATOR_H
#define RANGEVALUEFROMENUMCALCULATOR_H

#include <QList>
#include <QObject>
#include <QStringList>

// Turns a transducer's range index into a depth and maps between range and maximum-range indexes.
// The depth lists (metres, feet, fathoms) come from the metadata of the transducer's Range property.
// Depth units: 0 metres, 1 feet, 2 fathoms; any other value is read as metres, the first of the options.
class RangeValueFromEnumCalculator : public QObject
{
    Q_OBJECT
public:
    // The program's one calculator, reading the lists of EsTransducerSetup on the first call.
    static RangeValueFromEnumCalculator* instance();
    // Reads the lists from the "Range" metadata text of the given class; throws on a non-numeric entry.
    explicit RangeValueFromEnumCalculator(const QMetaObject& rangeSource);

    // An index outside the list gives 0 (and a debug line).
    float getRangeValue(int rangeIndex, int depthUnit) const;
    double getRangeValueInMeters(int rangeIndex, int depthUnit) const;
    // The list's entries as the metadata writes them ("150", "1300").
    const QStringList& rangeTexts(int depthUnit) const;

    // Outside their tables both give the index of 1000 m.
    static int rangeIndexFromMaxRangeIndex(int maxRangeIndex);
    static int maxRangeIndexFromRangeIndex(int rangeIndex);

private:
    struct RangeList
    {
        QStringList texts;
        QList<float> values;
    };
    const RangeList& depthList(int depthUnit) const;

    RangeList meters;
    RangeList feet;
    RangeList fathoms;
};

#endif // RANGEVALUEFROMENUMCALCULATOR_H
