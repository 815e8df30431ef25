#include "propertyinfo/ValuePropertyInfo.h"

#include <QDebug>

#include "data/FloatValidator.h"
#include "data/IntValidator.h"
#include "data/SettingMetadataText.h"
#include "data/UintValidator.h"
#include "nmea/SignalEmitter.h"

namespace {

const QStringList valueTags{QStringLiteral("isNumeric="), QStringLiteral("isIp=true")};

// Drops the decimals a unit conversion adds to a whole number: the text before a "." that is not its first
// character.
QString integerCut(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    return point > 0 ? text.left(point) : text;
}

bool sameNumber(const QString& first, const QString& second)
{
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    const double a = first.toDouble(&firstIsNumber);
    const double b = second.toDouble(&secondIsNumber);
    return firstIsNumber && secondIsNumber && a == b;
}

} // namespace

ValuePropertyInfo::ValuePropertyInfo(const QString& metadata, QObject* sourceObject)
    : ValuePropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

ValuePropertyInfo::ValuePropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : SetupPropertyInfo(metadata, sourceObject)
{
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (!metadata.tokenHasValue(item))
            continue;
        const int tag = metadata.matchingKey(item, valueTags);
        if (tag == 0) {
            const QString flag = metadata.value(item);
            if (flag.contains(QLatin1String("true"), Qt::CaseInsensitive))
                numeric = true;
            else if (flag.contains(QLatin1String("false"), Qt::CaseInsensitive))
                numeric = false;
            else
                throw "wrong isNumeric parameter";
        } else if (tag == 1) {
            ipAddress = true;
        }
    }
    if (!validator) {
        qDebug().noquote() << name + QStringLiteral(" validator nulltpr!");
        throw "wrong value property info parameters";
    }
    if (sourceObject)
        value = textFromSource(sourceObject->property(name.toLatin1().constData()));
    sourceValid = isPropertyValid();
}

bool ValuePropertyInfo::isFloatKind() const
{
    return dynamic_cast<FloatValidator*>(validator.get()) != nullptr;
}

bool ValuePropertyInfo::isIntegerRangeKind() const
{
    return dynamic_cast<IntValidator*>(validator.get()) || dynamic_cast<UintValidator*>(validator.get());
}

QString ValuePropertyInfo::formattedNumber(const QString& text) const
{
    if (isFloatKind())
        return QString::number(text.toDouble(), 'f', getNumberOfDecimals(0));
    if (dynamic_cast<IntValidator*>(validator.get()))
        return QString::number(text.toInt(nullptr, 10));
    return QString::number(text.toUInt(nullptr, 10));
}

// A real number is formatted as it is: its shortest text read back is the same number. A descriptor reads the
// echo of every value it writes.
QString ValuePropertyInfo::textFromSource(const QVariant& variant) const
{
    if (!numeric)
        return variant.toString();
    if (variant.userType() == QMetaType::Double && isFloatKind())
        return QString::number(variant.toDouble(), 'f', getNumberOfDecimals(0));
    return formattedNumber(variant.toString());
}

// A number not shown yet (before the first refresh or the first value that differs from the one read at
// construction) is no value: it reads as an invalid one, not as its unit alone.
bool ValuePropertyInfo::hasShownValue() const
{
    return !(numeric && displayValue.isEmpty());
}

QString ValuePropertyInfo::getText()
{
    if (useAlternativeText)
        return alternativeText;
    QString text = isPropertyValid() && hasShownValue() ? displayValue + QLatin1Char(' ') + displayUnit
                                                        : QStringLiteral("-/-");
    if (!numeric)
        text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return text;
}

void ValuePropertyInfo::setValue(const QString& text)
{
    storeValue(text, displayValue, value, &PropertyInfo::convertToSourceUnit);
}

void ValuePropertyInfo::setValueInSourceUnit(const QString& text)
{
    storeValue(text, value, displayValue, &PropertyInfo::convertToDisplayUnit);
}

void ValuePropertyInfo::storeValue(const QString& text, QString& given, QString& derived, Conversion convert)
{
    if (numeric) {
        given = formattedNumber(text);
        derived = (this->*convert)(given);
        if (!isFloatKind())
            derived = integerCut(derived);
    } else {
        given = text;
        derived = text;
    }
    writeValue();
}

void ValuePropertyInfo::writeValue()
{
    writeSourceProperty(QVariant(value), displayValue);
}

// The echo of a number this descriptor wrote may come back formatted otherwise ("488" as "488.0"); the same
// number is no change.
void ValuePropertyInfo::readValueFromSourceProperty(QVariant variant)
{
    const QString text = textFromSource(variant);
    const bool sameValue = text == value || (numeric && sameNumber(text, value));
    if (sameValue && sourceValid == isPropertyValid())
        return;
    value = text;
    displayValue = convertToDisplayUnit(value);
    if (isIntegerRangeKind()) {
        value = integerCut(value);
        displayValue = integerCut(displayValue);
    }
    showValue(displayValue);
    sourceValid = isPropertyValid();
}

void ValuePropertyInfo::updateGUI()
{
    if (auto* floatValidator = dynamic_cast<FloatValidator*>(validator.get()))
        floatValidator->convertUnits(unit, displayUnit);
    displayValue = convertToDisplayUnit(value);
    showValue(displayValue);
}

void ValuePropertyInfo::buttonPressed()
{
    emit getSignalEmitter()->signalButtonOfValuePropertyInfoPressed(this);
}

void ValuePropertyInfo::buttonReleased()
{
    emit getSignalEmitter()->signalButtonOfValuePropertyInfoReleased(this);
}
