/*
 * Checks typed real numbers against a range that can be shown in another unit. The base bounds
 * stay as they were given, and the current bounds, which validate and errorMessage read, are
 * derived from them each time, so switching units back and forth adds up no rounding error.
 * convertUnits records the pair of units it used, and setMinimum and setMaximum reuse that pair
 * for a new base bound.
 */
#include "data/FloatValidator.h"

#include <cmath>

#include <QStringList>

#include "data/ESUnitConverter.h"

namespace {

const float noSpecialValue = -101.0f;

// The unit texts of each quantity in the order of its enumeration.
const QStringList depthUnits = {QStringLiteral("m"), QStringLiteral("ft"), QStringLiteral("fm")};
const QStringList speedUnits = {QStringLiteral("kn"), QStringLiteral("m/s"), QStringLiteral("mi/h")};
const QStringList distanceUnits = {QStringLiteral("NM"), QStringLiteral("Km"), QStringLiteral("Mi")};

// The position of a unit text in its list is the number handed to the converter, so "m" to "ft"
// calls convertDepth with 0 and 1. Both texts must be in the same list; otherwise the result stays
// untouched, which inShownUnit relies on to return the base value.
bool convertBetweenUnits(float value, const QString& fromUnit, const QString& toUnit, float* result)
{
    using Conversion = double (*)(float, int, int);
    const struct { const QStringList* units; Conversion convert; } quantities[] = {
        {&depthUnits, &ESUnitConverter::convertDepth},
        {&speedUnits, &ESUnitConverter::convertSpeed},
        {&distanceUnits, &ESUnitConverter::convertDistance},
    };
    for (const auto& quantity : quantities) {
        const int from = quantity.units->indexOf(fromUnit);
        const int to = quantity.units->indexOf(toUnit);
        if (from >= 0 && to >= 0) {
            *result = float(quantity.convert(value, from, to));
            return true;
        }
    }
    return false;
}

QString truncatedText(float value)
{
    const double whole = std::trunc(double(value));
    // Truncation is towards zero, so 12.9 gives "12", and -0.5 gives "0" because the integer path
    // drops the sign of a negative zero. The 1e18 limit keeps the cast within qint64; larger,
    // infinite or NaN values are formatted as doubles.
    if (std::isfinite(whole) && std::fabs(whole) < 1e18)
        return QString::number(qint64(whole));
    return QString::number(whole, 'f', 0);
}

} // namespace

FloatValidator::FloatValidator(float minimum, float maximum, const QString& message, float specialValue)
    : Validator(message)
    , baseMinimum(minimum)
    , baseMaximum(maximum)
    , hasSpecialValue(specialValue != noSpecialValue)
    , specialValue(specialValue)
    , minimum(minimum)
    , maximum(maximum)
{
    if (hasSpecialValue && this->message.isEmpty())
        this->message = QStringLiteral("value must be a real number between %1 and %2!");
}

bool FloatValidator::validate(const QString& text)
{
    bool ok = false;
    const float number = text.toFloat(&ok);
    if (!ok)
        return false;
    // The special value is compared as typed, without unit conversion, and passes even when it
    // lies outside the bounds.
    if (hasSpecialValue && number == specialValue)
        return true;
    // A text that parses to NaN fails these comparisons and is rejected.
    return number >= minimum && number <= maximum;
}

QString FloatValidator::errorMessage() const
{
    return messageWithBounds(truncatedText(minimum), truncatedText(maximum));
}

float FloatValidator::inShownUnit(float baseValue) const
{
    float converted = baseValue;
    if (shownFromUnit != shownToUnit)
        convertBetweenUnits(baseValue, shownFromUnit, shownToUnit, &converted);
    return converted;
}

void FloatValidator::setMinimum(float value)
{
    baseMinimum = value;
    minimum = inShownUnit(baseMinimum);
}

void FloatValidator::setMaximum(float value)
{
    baseMaximum = value;
    maximum = inShownUnit(baseMaximum);
}

void FloatValidator::convertUnits(const QString& fromUnit, const QString& toUnit)
{
    if (fromUnit == toUnit) {
        minimum = baseMinimum;
        maximum = baseMaximum;
    } else {
        // Both bounds are converted into locals first, so a failure on either one leaves the old
        // pair of bounds and the recorded units in place.
        float convertedMinimum = 0.0f;
        float convertedMaximum = 0.0f;
        if (!convertBetweenUnits(baseMinimum, fromUnit, toUnit, &convertedMinimum)
            || !convertBetweenUnits(baseMaximum, fromUnit, toUnit, &convertedMaximum))
            return;
        minimum = convertedMinimum;
        maximum = convertedMaximum;
    }
    shownFromUnit = fromUnit;
    shownToUnit = toUnit;
}
