#ifndef FLOATVALIDATOR_H
#define FLOATVALIDATOR_H

#include "data/Validator.h"

// A real number from minimum to maximum, both included, or the special value when there is one (-101.0
// stands for none). The base bounds are in the setting's own unit; the current bounds follow the unit
// shown (convertUnits), so a depth limit stored in metres is tested and reported in feet while feet are
// shown. The message shows the current bounds truncated to whole numbers as %1 and %2.
class FloatValidator : public Validator
{
public:
    FloatValidator(float minimum, float maximum, const QString& message, float specialValue);

    bool validate(const QString& text) override;
    QString errorMessage() const override;

    float getBaseMinimum() const { return baseMinimum; }
    float getBaseMaximum() const { return baseMaximum; }
    float getMinimum() const { return minimum; }
    float getMaximum() const { return maximum; }
    // Set a base bound; the current bound becomes it, in the unit last shown.
    void setMinimum(float value);
    void setMaximum(float value);
    // Units are "m", "ft", "fm"; "kn", "m/s", "mi/h"; "NM", "Km", "Mi". A pair of different quantities or
    // unknown units leaves the current bounds as they are.
    void convertUnits(const QString& fromUnit, const QString& toUnit);

private:
    float inShownUnit(float baseValue) const;

    float baseMinimum;
    float baseMaximum;
    bool hasSpecialValue;
    float specialValue;
    float minimum;
    float maximum;
    // The conversion the current bounds were last computed with (none while equal).
    QString shownFromUnit;
    QString shownToUnit;
};

#endif // FLOATVALIDATOR_H
