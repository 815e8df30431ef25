/*
 * Keeps the latest reading of a runtime value as text and tells listeners when what they show has
 * changed. A received variant becomes sourceText in the delivered unit, displayText is converted
 * from it, and getText builds the label from them. Readings, unit refreshes and setValue share
 * that conversion and the signals after it. Validation and integrity are tracked beside the text.
 */
#include "propertyinfo/RuntimePropertyInfo.h"

#include <QMetaMethod>
#include <QtMath>

#include "data/SettingMetadataText.h"
#include "data/Validator.h"

namespace {

// The order must match runtimeTags, because matchingKey answers with the position of the key that
// matched.
enum RuntimeTag { ColorClassTag, SpeedClassTag, UnitInTitleTag };

const QStringList runtimeTags{QStringLiteral("colorClass="), QStringLiteral("speedClass="),
                              QStringLiteral("unitInTitle=true")};

} // namespace

RuntimePropertyInfo::RuntimePropertyInfo(const QString& metadata, QObject* sourceObject)
    : RuntimePropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

RuntimePropertyInfo::RuntimePropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : PropertyInfo(metadata, sourceObject)
{
    // Integrity starts false until a reading arrives. With a validator valueOk starts false too,
    // so the first reading that passes raises valueOkChanged.
    integrity = false;
    valueOk = !validator;
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (!metadata.tokenHasValue(item))
            continue;
        switch (metadata.matchingKey(item, runtimeTags)) {
        case ColorClassTag:
            colorClass = metadata.value(item);
            break;
        case SpeedClassTag:
            speedClass = metadata.value(item);
            break;
        case UnitInTitleTag:
            unitInTitle = true;
            break;
        default:
            break;
        }
    }
}

void RuntimePropertyInfo::readValueFromSourceProperty(QVariant variant)
{
    bool isNumber = false;
    const double number = variant.toDouble(&isNumber);
    // Rounding before the comparison keeps changes too small to show silent: with one decimal,
    // 12.31 and 12.34 both give "12.3".
    const QString newText = isNumber ? QString::number(number, 'f', getNumberOfDecimals(0.0)) : variant.toString();
    const bool wasValid = sourceValid;
    sourceValid = isPropertyValid();
    // Validity counts as well as the text, because getText switches between the value and "-/-"
    // even when the digits stay the same.
    if (newText != sourceText || sourceValid != wasValid) {
        sourceText = newText;
        displayText = convertToDisplayUnit(sourceText);
        emit valueChanged(displayText);
        emitTexts();
    }
    if (validator) {
        const bool ok = validator->validate(sourceText);
        if (ok != valueOk) {
            valueOk = ok;
            if (isSignalConnected(QMetaMethod::fromSignal(&PropertyInfo::valueOkChanged)))
                emit valueOkChanged(valueOk);
        }
    }
    // Comes last, so that a listener to the integrity change already finds the new text.
    setIntegrity(isPropertyValidAndReceived());
}

QString RuntimePropertyInfo::getText()
{
    if (useAlternativeText)
        return alternativeText;
    if (!isPropertyValid())
        return QStringLiteral("-/-");
    if (name.contains(QLatin1String("Position")))
        return positionText();
    QString text = displayText;
    if (!unitInTitle)
        text += QLatin1Char(' ') + displayUnit;
    // simplified() drops the space left behind by an empty unit, which would otherwise take one of
    // the five places: "5.0 " becomes "5.0" and then "005.0".
    if (name.contains(QLatin1String("Heading")))
        text = text.simplified().rightJustified(5, QLatin1Char('0'));
    return text;
}

QString RuntimePropertyInfo::positionText() const
{
    bool isNumber = false;
    const double position = sourceText.toDouble(&isNumber);
    if (!isNumber)
        return QStringLiteral("-/-");
    const double value = qAbs(position);
    // 5930.5 gives 59 degrees and 30.5 minutes. 12015.4 gives 120 degrees and 15.4 minutes, shown
    // as 15, since from 100 degrees on the decimal is left out.
    const int degrees = static_cast<int>(value / 100.0);
    const double minutes = value - 100.0 * degrees;
    return QString::number(degrees) + QStringLiteral("°") + QString::number(minutes, 'f', degrees <= 99 ? 1 : 0)
        + QLatin1Char('\'');
}

void RuntimePropertyInfo::updateGUI()
{
    // Converts from the source text again, so that repeated unit changes do not add up rounding
    // errors.
    displayText = convertToDisplayUnit(sourceText);
    emit valueChanged(displayText);
    emitTexts();
}

void RuntimePropertyInfo::setValue(const QString& value)
{
    // Shown at once, without waiting for the value to come back. If the same text is received
    // later, it counts as no change.
    sourceText = value;
    displayText = convertToDisplayUnit(sourceText);
    serializeProperty(QVariant(sourceText));
    emit valueChanged(displayText);
    emitTexts();
}

void RuntimePropertyInfo::emitTexts()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&PropertyInfo::textChanged)))
        emit textChanged(getText());
}
