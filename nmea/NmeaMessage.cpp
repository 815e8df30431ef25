#include "nmea/NmeaMessage.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QRegularExpressionValidator>
#include <QStringList>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaFieldMetadata.h"

namespace {

ValidatedProperty* createValue(QObject* parent, const NmeaFieldMetadata& field, QValidator* validator)
{
    const bool hasDefault = !field.defaultValue.isEmpty();
    ValidatedProperty* created = nullptr;
    if (field.type == QLatin1String("float")) {
        auto* value = new ValidatedFloatProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                                 field.canBeNullField, field.validityLimit,
                                                 field.fixedDigitsBeforePoint, field.leastDecimalsReceived,
                                                 field.sendDecimals);
        if (hasDefault)
            value->setValue(field.defaultValue.toDouble());
        created = value;
    } else if (field.type == QLatin1String("int")) {
        auto* value = new ValidatedIntProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                               field.canBeNullField, field.validityLimit);
        if (hasDefault)
            value->setValue(field.defaultValue.toInt());
        created = value;
    } else {
        auto* value = new ValidatedStringProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                                  field.canBeNullField, field.validityLimit);
        if (hasDefault)
            value->setValue(field.defaultValue);
        created = value;
    }
    if (hasDefault)
        created->setInvalidText(field.defaultValue);
    if (validator)
        validator->setParent(created);
    return created;
}

} // namespace

NmeaMessage::NmeaMessage(QObject* parent)
    : QObject(parent)
{
}

void NmeaMessage::initializeProperties()
{
    const QMetaObject* meta = metaObject();
    for (int index = 1; index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        const int entry = index - 1;
        if (entry >= meta->classInfoCount() || qstrcmp(meta->classInfo(entry).name(), property.name()) != 0)
            throw "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!";
        const NmeaFieldMetadata field = NmeaFieldMetadata::parse(QString::fromUtf8(meta->classInfo(entry).value()));
        QValidator* validator = createValidator(field.type, field.validator);
        ValidatedProperty* value = createValue(this, field, validator);
        if (!property.write(this, QVariant::fromValue<QObject*>(value)))
            qDebug() << "void NmeaMessage::initializeProperties(): cannot store the value of" << property.name();
    }
}

QValidator* NmeaMessage::createValidator(const QString& type, const QString& validatorText)
{
    if (validatorText.isEmpty())
        return nullptr;
    QValidator* validator = nullptr;
    if (type == QLatin1String("float") || type == QLatin1String("int")) {
        const QStringList bounds = validatorText.split(QLatin1Char(';'));
        bool minimumOk = false;
        bool maximumOk = false;
        const double minimum = bounds.value(0).toDouble(&minimumOk);
        const double maximum = bounds.value(1).toDouble(&maximumOk);
        if (bounds.size() != 2 || !minimumOk || !maximumOk)
            throw "QValidator *NmeaMessage::createValidator: classinfo error!";
        if (type == QLatin1String("float")) {
            auto* range = new QDoubleValidator(minimum, maximum, 1000, nullptr);
            range->setNotation(QDoubleValidator::StandardNotation);
            validator = range;
        } else {
            validator = new QIntValidator(qRound(minimum), qRound(maximum), nullptr);
        }
    } else if (type == QLatin1String("string")) {
        validator = new QRegularExpressionValidator(QRegularExpression(validatorText), nullptr);
    } else {
        throw "QValidator *NmeaMessage::createValidator: classinfo type error!";
    }
    validator->setLocale(QLocale(QLocale::English));
    return validator;
}

int NmeaMessage::deserializeParamaters(const QString& sentenceText)
{
    const QStringList fields = sentenceText.split(QLatin1Char(','));
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < fields.size() && i + 1 < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i + 1);
        auto* value = qobject_cast<ValidatedProperty*>(property.read(this).value<QObject*>());
        if (!value)
            continue;
        switch (value->fromString(fields.at(i))) {
        case ValidatedProperty::InvalidValue:
            qDebug() << "invalid value" << property.name();
            qDebug() << "  error in NmeaMessage::deserializeParamaters";
            return 6;
        case ValidatedProperty::WrongLength:
            qDebug() << "wrong field length" << property.name();
            qDebug() << "  error in NmeaMessage::deserializeParamaters";
            return 4;
        default:
            break;
        }
    }
    return 0;
}
