#include "data/RangeValueFromEnumCalculator.h"

#include <QDebug>
#include <QMetaClassInfo>

#include <array>

#include "data/EsTransducerSetup.h"
#include "data/UnitConversion.h"

namespace {

// Range index of each maximum-range index (200, 400, 500, 1000, 2000, 3000, 4000, 5000 m).
constexpr std::array<int, 8> rangeIndexOfMaxRange = {6, 10, 12, 22, 23, 24, 25, 26};
constexpr int rangeIndexOf1000m = 22;
constexpr int maxRangeIndexOf1000m = 3;

void reportIndexOutsideList(const char* function, int rangeIndex, int depthUnit)
{
    qDebug().noquote() << QStringLiteral("Range index %1 outside the range enum list of depth unit %2 (RangeValueFromEnumCalculator::%3)!")
                              .arg(rangeIndex)
                              .arg(depthUnit)
                              .arg(QLatin1String(function));
}

} // namespace

RangeValueFromEnumCalculator* RangeValueFromEnumCalculator::instance()
{
    static RangeValueFromEnumCalculator* calculator = new RangeValueFromEnumCalculator(EsTransducerSetup::staticMetaObject);
    return calculator;
}

RangeValueFromEnumCalculator::RangeValueFromEnumCalculator(const QMetaObject& rangeSource)
{
    const int entry = rangeSource.indexOfClassInfo("Range");
    if (entry < 0)
        return;
    const QStringList pieces = QString::fromUtf8(rangeSource.classInfo(entry).value()).split(QLatin1Char(' '));
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('='));
        const QString& key = parts.first();
        if (!key.contains(QLatin1String("enumList")))
            continue;
        QList<float>* list = nullptr;
        if (key.contains(QLatin1String("Meters")))
            list = &meters;
        else if (key.contains(QLatin1String("Feet")))
            list = &feet;
        else if (key.contains(QLatin1String("Fathoms")))
            list = &fathoms;
        else
            continue;
        const QStringList values = parts.last().split(QLatin1Char(';'));
        for (const QString& text : values) {
            bool ok = false;
            const float value = text.toFloat(&ok);
            if (!ok) {
                qDebug().noquote() << "Wrong value in range enum list (RangeValueFromEnumCalculator::RangeValueFromEnumCalculator)!";
                throw "Wrong value in range enum list";
            }
            list->append(value);
        }
    }
}

const QList<float>& RangeValueFromEnumCalculator::depthList(int depthUnit) const
{
    if (depthUnit == 0)
        return meters;
    if (depthUnit == 1)
        return feet;
    return fathoms;
}

// The index comes from the other unit unchecked, so it is checked here before the list is read.
float RangeValueFromEnumCalculator::getRangeValue(int rangeIndex, int depthUnit) const
{
    const QList<float>& list = depthList(depthUnit);
    if (rangeIndex < 0 || rangeIndex >= list.size()) {
        reportIndexOutsideList("getRangeValue", rangeIndex, depthUnit);
        return 0.0f;
    }
    return list.at(rangeIndex);
}

double RangeValueFromEnumCalculator::getRangeValueInMeters(int rangeIndex, int depthUnit) const
{
    const QList<float>& list = depthList(depthUnit);
    if (rangeIndex < 0 || rangeIndex >= list.size()) {
        reportIndexOutsideList("getRangeValueInMeters", rangeIndex, depthUnit);
        return 0.0;
    }
    const float value = list.at(rangeIndex);
    if (depthUnit == 0)
        return double(value);
    if (depthUnit == 1)
        return feetToMeters(value);
    return fathomsToMeters(value);
}

int RangeValueFromEnumCalculator::rangeIndexFromMaxRangeIndex(int maxRangeIndex)
{
    if (maxRangeIndex < 0 || maxRangeIndex >= int(rangeIndexOfMaxRange.size()))
        return rangeIndexOf1000m;
    return rangeIndexOfMaxRange[std::size_t(maxRangeIndex)];
}

int RangeValueFromEnumCalculator::maxRangeIndexFromRangeIndex(int rangeIndex)
{
    for (std::size_t i = 0; i < rangeIndexOfMaxRange.size(); ++i) {
        if (rangeIndexOfMaxRange[i] == rangeIndex)
            return int(i);
    }
    return maxRangeIndexOf1000m;
}
