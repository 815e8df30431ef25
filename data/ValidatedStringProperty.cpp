#include "data/ValidatedStringProperty.h"

#include <QRegularExpressionValidator>

ValidatedStringProperty::ValidatedStringProperty(QObject* parent, QValidator* validator, int fixedLength,
                                                 int maxFieldLength, bool canBeNullField, int validityLimit)
    : ValidatedProperty(parent, validator, fixedLength, maxFieldLength, canBeNullField, validityLimit)
{
}

void ValidatedStringProperty::copyFrom(const ValidatedProperty* other)
{
    const auto* source = qobject_cast<const ValidatedStringProperty*>(other);
    if (!source)
        return;
    currentValue = source->currentValue;
    auto* ownPattern = qobject_cast<QRegularExpressionValidator*>(validator);
    const auto* sourcePattern = qobject_cast<const QRegularExpressionValidator*>(source->validator);
    if (ownPattern && sourcePattern)
        ownPattern->setRegularExpression(sourcePattern->regularExpression());
    ValidatedProperty::copyFrom(other);
}

void ValidatedStringProperty::copyValueFrom(const ValidatedProperty* other)
{
    const auto* source = qobject_cast<const ValidatedStringProperty*>(other);
    if (!source)
        return;
    if (source->isValid())
        currentValue = source->currentValue;
    simulated = source->isSimulated();
    setValid(source->isValid());
}

QVariant ValidatedStringProperty::toVariant() const
{
    return QVariant(toString());
}

int ValidatedStringProperty::fromVariant(const QVariant& variant)
{
    return fromString(variant.toString());
}

QString ValidatedStringProperty::toString() const
{
    return valid ? currentValue : textWhileInvalid();
}

int ValidatedStringProperty::fromString(const QString& text)
{
    if (text.isEmpty())
        return canBeNullField ? EmptyAllowed : InvalidValue;
    return validateAndConvert(text, currentValue);
}

void ValidatedStringProperty::setValue(const QString& newValue)
{
    currentValue = newValue;
    setValid(true);
}
