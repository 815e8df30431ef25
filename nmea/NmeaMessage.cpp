#include "nmea/NmeaMessage.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QStringList>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaFieldMetadata.h"
#include "nmea/NmeaPatternValidator.h"

namespace {

// The longest sentence, start character and CR LF included; GGA sentences may be longer.
const int maximumSentenceLength = 82;

// The fields of one class, read from its metadata when its first object is built. A validator never
// changes, so all fields of one class and name share it; it lives as long as the plans.
struct FieldPlan {
    QByteArray name;
    NmeaFieldMetadata metadata;
    const QValidator* validator = nullptr;
    // The property is declared with the pointer type of the value the metadata makes (or of their base),
    // so the pointer can be stored without a conversion through QVariant.
    bool storedDirectly = false;
};

const char* valueClassName(const QString& type)
{
    if (type == QLatin1String("float"))
        return "ValidatedFloatProperty*";
    if (type == QLatin1String("int"))
        return "ValidatedIntProperty*";
    return "ValidatedStringProperty*";
}

// The plans of every class; the shared validators are freed with them when the program ends.
struct FieldPlans : QHash<const QMetaObject*, QVector<FieldPlan>> {
    ~FieldPlans()
    {
        for (const QVector<FieldPlan>& classPlans : qAsConst(*this)) {
            for (const FieldPlan& plan : classPlans)
                delete plan.validator;
        }
    }
};

QHash<const QMetaObject*, QVector<FieldPlan>>& fieldPlans()
{
    static FieldPlans plans;
    return plans;
}

FieldPlan readFieldPlan(const QMetaObject* meta, int propertyIndex)
{
    const QMetaProperty property = meta->property(propertyIndex);
    const int entry = propertyIndex - 1;
    if (entry >= meta->classInfoCount() || qstrcmp(meta->classInfo(entry).name(), property.name()) != 0) {
        qDebug().noquote() << "void NmeaMessage::initializeProperties(): classinfo name and property name don't match: "
                              + QString::fromLatin1(property.name());
        throw "void NmeaMessage::initializeProperties(): classinfo name and property name don't match!";
    }
    FieldPlan plan;
    plan.name = property.name();
    plan.metadata = NmeaFieldMetadata::parse(QString::fromUtf8(meta->classInfo(entry).value()),
                                             QString::fromLatin1(property.name()));
    plan.validator = NmeaMessage::createValidator(plan.metadata.type, plan.metadata.validator);
    plan.storedDirectly = qstrcmp(property.typeName(), valueClassName(plan.metadata.type)) == 0
                          || qstrcmp(property.typeName(), "ValidatedProperty*") == 0;
    return plan;
}

ValidatedProperty* createValue(QObject* parent, const NmeaFieldMetadata& field, const QValidator* sharedValidator)
{
    auto* validator = const_cast<QValidator*>(sharedValidator);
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
    return created;
}

// The checksum byte of the Latin-1 form of the text (a character outside Latin-1 counts as "?").
uchar checksumOf(const QChar* text, int length)
{
    uchar sum = 0;
    for (int i = 0; i < length; ++i) {
        const ushort code = text[i].unicode();
        sum ^= code > 0xff ? uchar('?') : uchar(code);
    }
    return sum;
}

QString hexByte(uchar byte)
{
    static const char digits[] = "0123456789ABCDEF";
    const QChar text[2] = {QLatin1Char(digits[byte >> 4]), QLatin1Char(digits[byte & 0x0f])};
    return QString(text, 2);
}

bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

} // namespace

NmeaMessage::NmeaMessage(const QString& talker, const QString& formatter, QObject* parent)
    : QObject(parent)
    , talker(talker)
    , formatter(formatter)
{
}

void NmeaMessage::initializeProperties(QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    auto& plans = fieldPlans();
    const auto known = plans.constFind(meta);
    const bool planned = known != plans.constEnd();
    QVector<FieldPlan> reading;
    QVector<ValidatedProperty*> created;
    auto* message = qobject_cast<NmeaMessage*>(object);
    try {
        for (int index = 1; index < meta->propertyCount(); ++index) {
            if (!planned)
                reading.append(readFieldPlan(meta, index));
            const FieldPlan& plan = planned ? known->at(index - 1) : reading.last();
            ValidatedProperty* value = createValue(object, plan.metadata, plan.validator);
            created.append(value);
            if (plan.storedDirectly) {
                int status = -1;
                int flags = 0;
                void* arguments[] = {&value, nullptr, &status, &flags};
                QMetaObject::metacall(object, QMetaObject::WriteProperty, index, arguments);
            } else if (!meta->property(index).write(object, QVariant::fromValue<QObject*>(value))) {
                qDebug() << "void NmeaMessage::initializeProperties(): cannot store the value of" << plan.name;
            }
            if (message)
                message->fieldValues.append(value);
        }
    } catch (...) {
        // The class is not usable; the validators read so far go with the values that use them.
        for (int i = 0; i < reading.size(); ++i) {
            if (reading.at(i).validator)
                const_cast<QValidator*>(reading.at(i).validator)->setParent(created.at(i));
        }
        throw;
    }
    if (!planned)
        plans.insert(meta, reading);
}

QValidator* NmeaMessage::createValidator(const QString& type, const QString& parameters)
{
    if (parameters.isEmpty())
        return nullptr;
    QValidator* validator = nullptr;
    if (type == QLatin1String("float") || type == QLatin1String("int")) {
        const QStringList bounds = parameters.split(QLatin1Char(';'));
        bool minimumOk = false;
        bool maximumOk = false;
        const double minimum = bounds.value(0).toDouble(&minimumOk);
        const double maximum = bounds.value(1).toDouble(&maximumOk);
        if (!minimumOk || !maximumOk) {
            qDebug().noquote() << QStringLiteral("QValidator *NmeaMessage::createValidator: classinfo error")
                                      + (type == QLatin1String("float") ? QStringLiteral(" : ") : QStringLiteral(": "))
                                      + parameters;
            throw "QValidator *NmeaMessage::createValidator: classinfo error!";
        }
        if (type == QLatin1String("float")) {
            auto* range = new QDoubleValidator(minimum, maximum, 1000, nullptr);
            range->setNotation(QDoubleValidator::StandardNotation);
            validator = range;
        } else {
            validator = new QIntValidator(int(minimum), int(maximum), nullptr);
        }
    } else if (type == QLatin1String("string")) {
        validator = new NmeaPatternValidator(parameters);
    } else {
        qDebug().noquote() << "QValidator *NmeaMessage::createValidator: classinfo type error: " + parameters;
        throw "QValidator *NmeaMessage::createValidator: classinfo type error!";
    }
    validator->setLocale(QLocale(QLocale::English));
    return validator;
}

int NmeaMessage::deserializeParamaters(const QString& fieldText)
{
    rawFields = fieldText;
    const QStringList parts = fieldText.split(QLatin1Char(','));
    const int count = qMin(parts.size(), fieldValues.size());
    for (int i = 0; i < count; ++i) {
        switch (fieldValues.at(i)->fromString(parts.at(i))) {
        case ValidatedProperty::WrongLength:
            qDebug().noquote() << "wrong field length";
            qDebug().noquote() << formatter + QStringLiteral("  error in NmeaMessage::deserializeParamaters");
            return NmeaFieldLengthError;
        case ValidatedProperty::InvalidValue:
            qDebug().noquote() << "invalid value" << getFieldName(i);
            qDebug().noquote() << formatter + QStringLiteral("  error in NmeaMessage::deserializeParamaters");
            return NmeaInvalidValueError;
        default:
            break;
        }
    }
    return NmeaAccepted;
}

QString NmeaMessage::serialize() const
{
    if (!rawFields.isEmpty())
        return rawFields;
    QString text;
    for (int i = 0; i < fieldValues.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += fieldValues.at(i)->toString();
    }
    return text;
}

QString NmeaMessage::getCompleteMessage() const
{
    const QString body = talker + formatter + QLatin1Char(',') + serialize();
    return QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
}

QString NmeaMessage::getFieldName(int index) const
{
    return QString::fromLatin1(metaObject()->property(index + 1).name());
}

void NmeaMessage::setSimulated(bool simulated)
{
    for (ValidatedProperty* value : fieldValues)
        value->setSimulated(simulated);
}

void NmeaMessage::copyValuesFrom(const NmeaMessage* other)
{
    const int count = qMin(fieldValues.size(), other->fieldValues.size());
    for (int i = 0; i < count; ++i)
        fieldValues.at(i)->copyValueFrom(other->fieldValues.at(i));
}

NmeaErrorType NmeaMessage::validateMessage(QString& sentence)
{
    if (sentence.size() > maximumSentenceLength && !sentence.contains(QLatin1String("GGA,")))
        return NmeaTooLongError;
    if (sentence.isEmpty() || (sentence.at(0) != QLatin1Char('$') && sentence.at(0) != QLatin1Char('!')))
        return NmeaFormatError;
    sentence.remove(0, 1);
    if (!sentence.endsWith(QLatin1String("\r\n")))
        return NmeaFormatError;
    sentence.chop(2);
    // A control character inside the line (a NUL, a CR LF) would reach the logs and the monitor.
    for (const QChar c : qAsConst(sentence)) {
        if (isControlCharacter(c))
            return NmeaFormatError;
    }
    const int star = sentence.indexOf(QLatin1Char('*'));
    if (star < 0 || star != sentence.size() - 3)
        return NmeaChecksumError;
    const QString checksum = hexByte(checksumOf(sentence.constData(), star));
    if (sentence.at(star + 1) != checksum.at(0) || sentence.at(star + 2) != checksum.at(1))
        return NmeaChecksumError;
    int addressLength = sentence.indexOf(QLatin1Char(','));
    if (addressLength < 0)
        addressLength = sentence.size();
    const bool proprietary = sentence.at(0) == QLatin1Char('P');
    if (proprietary ? addressLength < 5 : addressLength != 5)
        return NmeaAddressError;
    return NmeaAccepted;
}

QHash<QString, NmeaMessageCreator>& NmeaMessage::getStandardCreators()
{
    static QHash<QString, NmeaMessageCreator> creators;
    return creators;
}

QHash<QString, NmeaMessageCreator>& NmeaMessage::getProprietaryCreators()
{
    static QHash<QString, NmeaMessageCreator> creators;
    return creators;
}

bool NmeaMessage::registerStandardSentence(const QString& formatter, NmeaMessageCreator creator)
{
    getStandardCreators().insert(formatter, creator);
    return true;
}

bool NmeaMessage::registerProprietarySentence(const QString& formatter, NmeaMessageCreator creator)
{
    getProprietaryCreators().insert(formatter, creator);
    return true;
}

NmeaMessage* NmeaMessage::createMessage(const QString& talker, const QString& formatter)
{
    const QHash<QString, NmeaMessageCreator>& creators =
        talker == QLatin1String("PTLV") ? getProprietaryCreators() : getStandardCreators();
    const NmeaMessageCreator creator = creators.value(formatter);
    return creator ? creator(talker) : nullptr;
}

QString calculateChecksumOfBytes(const char* bytes, int length)
{
    uchar sum = 0;
    for (int i = 0; i < length; ++i)
        sum ^= uchar(bytes[i]);
    return hexByte(sum);
}

QString calculateChecksum(const QString& text)
{
    return hexByte(checksumOf(text.constData(), text.size()));
}

QString appendChecksum(const QString& body)
{
    return body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
}

int verifyChecksum(const QString& text)
{
    const int star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return 1;
    if (star != text.size() - 3)
        return -2;
    const QString expected = hexByte(checksumOf(text.constData(), star));
    return text.midRef(star + 1).compare(expected, Qt::CaseInsensitive) == 0 ? 0 : -1;
}
