/*
 * Turns received sentence text into message objects and back into text. The first object of a
 * sentence class has its properties and metadata parsed into field plans, which later objects
 * share, so a new message only links its fields to those plans. Received text passes through
 * validateMessage, then fromSentenceText, which splits the address, finds the creator in one of
 * two registries and lets the new message parse its fields. A parsed field stays a plain reading
 * until someone asks for its value object; from then on the object alone holds the field's state.
 * Sending goes the other way, from the field texts through serialize to the checksum.
 */
#include "nmea/NmeaMessage.h"

#include <QDebug>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QStringList>

#include <mutex>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"
#include "nmea/NmeaFieldMetadata.h"
#include "nmea/NmeaPatternValidator.h"

namespace {

// The longest sentence, start character and CR LF included; GGA sentences may be longer.
const int maximumSentenceLength = 82;

enum class FieldKind { Float, Int, String };

// The fields of one class, read from its metadata when its first object is built. A validator never
// changes, so all fields of one class and name share it; it lives as long as the plans.
struct FieldPlan {
    QByteArray name;
    // Parsed once per class; its length, null and validity rules apply to readings and value
    // objects alike.
    NmeaFieldMetadata metadata;
    // Null when the metadata gives no validator text. The plan table deletes it, so a value that
    // uses it must not.
    const QValidator* validator = nullptr;
    FieldKind kind = FieldKind::String;
    // The reading of a new field: the default value when there is one.
    bool hasDefault = false;
    double defaultNumber = 0.0;
    int defaultInteger = 0;
    // The property is declared with the pointer type of the value the metadata makes (or of their base),
    // so the pointer can be stored without a conversion through QVariant.
    bool storedDirectly = false;
    // Distance of the property's NmeaField member from the start of the object; -1 for another member.
    qptrdiff linkOffset = -1;
};

// The names must be spelled exactly as the property declarations spell them, because readFieldPlan
// compares them with the property's type name as text.
const char* valueClassName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Float:
        return "ValidatedFloatProperty*";
    case FieldKind::Int:
        return "ValidatedIntProperty*";
    default:
        return "ValidatedStringProperty*";
    }
}

// The NmeaField member that the property reads, found by reading the property of the (first) object
// while its members belong to no message yet.
qptrdiff linkOffsetOf(QObject* object, int propertyIndex)
{
    // Clears what an earlier read left behind. A plain pointer member records nothing when read,
    // so a stale entry would be taken for this property's link instead of giving -1.
    NmeaFieldLink::forgetUnattachedRead();
    ValidatedProperty* read = nullptr;
    void* arguments[] = {&read, nullptr};
    QMetaObject::metacall(object, QMetaObject::ReadProperty, propertyIndex, arguments);
    const auto* link = reinterpret_cast<const char*>(NmeaFieldLink::lastUnattachedRead());
    NmeaFieldLink::forgetUnattachedRead();
    return link ? link - reinterpret_cast<const char*>(object) : -1;
}

// Pairs a property with its metadata entry by position, then checks the names. The metadata
// entries of a class must therefore stand in the same order as its properties, without gaps.
FieldPlan readFieldPlan(QObject* object, int propertyIndex)
{
    const QMetaObject* meta = object->metaObject();
    const QMetaProperty property = meta->property(propertyIndex);
    // Property 0 is QObject's objectName, which has no metadata entry, so property 1 belongs to
    // entry 0, property 2 to entry 1 and so on.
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
    const NmeaFieldMetadata& field = plan.metadata;
    // Any type other than "float" and "int" stays String here. createValidator throws for an
    // unknown type, but only when the field has validator text.
    if (field.type == QLatin1String("float"))
        plan.kind = FieldKind::Float;
    else if (field.type == QLatin1String("int"))
        plan.kind = FieldKind::Int;
    plan.hasDefault = !field.defaultValue.isEmpty();
    // Both conversions run whatever the kind; a text default such as "M" gives 0 in each. Only the
    // member that fits the kind is used later.
    plan.defaultNumber = field.defaultValue.toDouble();
    plan.defaultInteger = field.defaultValue.toInt();
    plan.validator = NmeaMessage::createValidator(field.type, field.validator);
    plan.storedDirectly = qstrcmp(property.typeName(), valueClassName(plan.kind)) == 0
                          || qstrcmp(property.typeName(), "ValidatedProperty*") == 0;
    // The offset can be measured on this object because its links are not attached yet:
    // initializeProperties attaches them only after the plans are read. Other objects and
    // indirectly stored properties keep -1 and get their values at once.
    if (plan.storedDirectly && qobject_cast<NmeaMessage*>(object))
        plan.linkOffset = linkOffsetOf(object, propertyIndex);
    return plan;
}

// The field's value object with the plan's rules; a default makes it valid and is its invalid text.
ValidatedProperty* createValue(QObject* parent, const FieldPlan& plan)
{
    const NmeaFieldMetadata& field = plan.metadata;
    auto* validator = const_cast<QValidator*>(plan.validator);
    ValidatedProperty* created = nullptr;
    switch (plan.kind) {
    case FieldKind::Float: {
        auto* value = new ValidatedFloatProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                                 field.canBeNullField, field.validityLimit,
                                                 field.fixedDigitsBeforePoint, field.leastDecimalsReceived,
                                                 field.sendDecimals);
        if (plan.hasDefault)
            value->setValue(plan.defaultNumber);
        created = value;
        break;
    }
    case FieldKind::Int: {
        auto* value = new ValidatedIntProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                               field.canBeNullField, field.validityLimit);
        if (plan.hasDefault)
            value->setValue(plan.defaultInteger);
        created = value;
        break;
    }
    case FieldKind::String: {
        auto* value = new ValidatedStringProperty(parent, validator, field.fixedLength, field.maxFieldLength,
                                                  field.canBeNullField, field.validityLimit);
        if (plan.hasDefault)
            value->setValue(field.defaultValue);
        created = value;
        break;
    }
    }
    if (plan.hasDefault)
        created->setInvalidText(field.defaultValue);
    return created;
}

// The value written to property `index` of the object.
void storeValue(QObject* object, int index, const FieldPlan& plan, ValidatedProperty* value)
{
    if (plan.storedDirectly) {
        int status = -1;
        int flags = 0;
        // The argument order is Qt's own for a property write: the value, an optional variant, the
        // status, the flags. Passing the pointer's address is right only because storedDirectly
        // has shown that the property has a matching pointer type.
        void* arguments[] = {&value, nullptr, &status, &flags};
        QMetaObject::metacall(object, QMetaObject::WriteProperty, index, arguments);
    } else if (!object->metaObject()->property(index).write(object, QVariant::fromValue<QObject*>(value))) {
        qDebug() << "void NmeaMessage::initializeProperties(): cannot store the value of" << plan.name;
    }
}

// The plans of every class, read when the first object of the class is built, whichever thread builds it.
// Threads may build the first objects of a class at the same time: the table is read and filled under its
// lock, and each thread keeps an index of its own of the plans it has looked up, so that after its first
// object of a class a thread finds the plans without the lock. Plans never change once read and stay until
// the program ends, when the shared validators are freed with them.
class FieldPlanTable
{
public:
    FieldPlanTable() = default;
    FieldPlanTable(const FieldPlanTable&) = delete;
    FieldPlanTable& operator=(const FieldPlanTable&) = delete;
    ~FieldPlanTable()
    {
        for (const QVector<FieldPlan>* classPlans : qAsConst(byClass)) {
            for (const FieldPlan& plan : *classPlans)
                delete plan.validator;
            delete classPlans;
        }
    }

    // The plans of the object's class, read from the object when the class has none yet. A metadata fault
    // throws its text; the fields before the faulty one are then built on the object all the same, and the
    // class stays without plans, so that its next object fails alike.
    const QVector<FieldPlan>& plansOf(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        // The index holds pointers to vectors on the heap, not the vectors themselves, so they
        // stay valid when either table grows.
        thread_local QHash<const QMetaObject*, const QVector<FieldPlan>*> knownHere;
        if (const QVector<FieldPlan>* known = knownHere.value(meta))
            return *known;
        const QVector<FieldPlan>* classPlans = nullptr;
        {
            // The lock is held while the plans are read, so that two threads cannot both read one
            // class. It is not recursive: nothing called from readPlans may ask for plans again.
            // When reading throws, the guard releases it before anything is inserted.
            std::lock_guard<std::mutex> guard(lock);
            classPlans = byClass.value(meta);
            if (!classPlans) {
                classPlans = new QVector<FieldPlan>(readPlans(object));
                byClass.insert(meta, classPlans);
            }
        }
        knownHere.insert(meta, classPlans);
        return *classPlans;
    }

private:
    static QVector<FieldPlan> readPlans(QObject* object)
    {
        const QMetaObject* meta = object->metaObject();
        QVector<FieldPlan> reading;
        try {
            // Starts at 1 to pass over objectName, which leaves plan i describing property i + 1.
            // The loops over plans and getFieldName rely on that shift.
            for (int index = 1; index < meta->propertyCount(); ++index)
                reading.append(readFieldPlan(object, index));
        } catch (...) {
            // The validators read so far go with the fields built here.
            for (int i = 0; i < reading.size(); ++i) {
                ValidatedProperty* value = createValue(object, reading.at(i));
                storeValue(object, i + 1, reading.at(i), value);
                // These plans never reach the table, whose destructor would have freed the
                // validator, so the value built from it becomes its owner.
                if (reading.at(i).validator)
                    const_cast<QValidator*>(reading.at(i).validator)->setParent(value);
            }
            throw;
        }
        return reading;
    }

    std::mutex lock;
    QHash<const QMetaObject*, const QVector<FieldPlan>*> byClass;
};

// Being local to the function, the table is created on the first call, even if that happens during
// static initialisation of another source file, and its creation is thread-safe.
FieldPlanTable& fieldPlans()
{
    static FieldPlanTable plans;
    return plans;
}

// The checksum byte of the Latin-1 form of the text (a character outside Latin-1 counts as "?").
uchar checksumOf(const QChar* text, int length)
{
    // XOR does not depend on order and starts from 0, so empty text gives 0. For "GP", 0x47 ^ 0x50
    // gives 0x17.
    uchar sum = 0;
    for (int i = 0; i < length; ++i) {
        const ushort code = text[i].unicode();
        sum ^= code > 0xff ? uchar('?') : uchar(code);
    }
    return sum;
}

// High half first: 0x5A gives index 5 and index 10, hence "5A". There are always two digits, so a
// small byte keeps its leading zero, which the fixed position of "*" in the checks depends on.
QString hexByte(uchar byte)
{
    static const char digits[] = "0123456789ABCDEF";
    const QChar text[2] = {QLatin1Char(digits[byte >> 4]), QLatin1Char(digits[byte & 0x0f])};
    return QString(text, 2);
}

// Covers the codes below 0x20 and 0x7f; characters from 0x80 upwards pass.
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

NmeaMessage::~NmeaMessage() = default;

// Must run in the body of the sentence class's constructor. During the base constructor the
// virtual metaObject() would still describe NmeaMessage, and the fields of the sentence class
// would not be found.
void NmeaMessage::initializeProperties(QObject* object)
{
    const QVector<FieldPlan>& classPlans = fieldPlans().plansOf(object);
    auto* message = qobject_cast<NmeaMessage*>(object);
    if (message) {
        message->fields.resize(classPlans.size());
        // Filled with null so that both lists have an entry for each plan from the start;
        // buildFieldValue later puts each object at the index of its field.
        message->fieldValues.fill(nullptr, classPlans.size());
    }
    bool readingsKept = false;
    for (int i = 0; i < classPlans.size(); ++i) {
        const FieldPlan& plan = classPlans.at(i);
        if (message && plan.linkOffset >= 0) {
            Field& field = message->fields[i];
            // The plan's address may be kept because the table never changes or moves a plan once
            // it is read.
            field.plan = &plan;
            if (plan.hasDefault) {
                field.number = plan.defaultNumber;
                field.integer = plan.defaultInteger;
                field.text = plan.metadata.defaultValue;
                field.valid = true;
            }
            // All objects of one class share one layout, so the offset measured on the first
            // object finds the same member in this one. The link then knows its message and field
            // number.
            reinterpret_cast<NmeaFieldLink*>(reinterpret_cast<char*>(object) + plan.linkOffset)->attach(message, i);
            readingsKept = true;
            continue;
        }
        ValidatedProperty* value = createValue(object, plan);
        storeValue(object, i + 1, plan, value);
        if (message) {
            message->fields[i].plan = &plan;
            message->fields[i].object = value;
            message->fieldValues[i] = value;
        }
    }
    // A message whose fields all have value objects already has no readings to age and does not
    // join.
    if (readingsKept)
        message->watchReadings();
}

// The index must lie between 0 and getFieldCount() - 1. The method is const yet may create a child
// object, so call it in the thread that owns the message.
ValidatedProperty* NmeaMessage::getFieldValue(int index) const
{
    Field& field = fields[index];
    if (!field.object)
        buildFieldValue(field);
    return field.object;
}

// Once the object exists, the reading's own flag is no longer updated, so the object has to be
// asked.
bool NmeaMessage::isFieldValid(int index) const
{
    const Field& field = fields.at(index);
    return field.object ? field.object->isValid() : field.valid;
}

// Builds whatever is still missing, so afterwards no entry is null. The reference is to the
// message's own list and lasts only as long as the message.
const QVector<ValidatedProperty*>& NmeaMessage::getFieldValues() const
{
    for (Field& field : fields) {
        if (!field.object)
            buildFieldValue(field);
    }
    return fieldValues;
}

// Moves a reading into a new value object that is a child of the message and is deleted with it.
// The field passed in must be an element of `fields`, as its index is worked out from its address.
void NmeaMessage::buildFieldValue(Field& field) const
{
    const auto& plan = *static_cast<const FieldPlan*>(field.plan);
    ValidatedProperty* value = createValue(const_cast<NmeaMessage*>(this), plan);
    switch (plan.kind) {
    case FieldKind::Float:
        static_cast<ValidatedFloatProperty*>(value)->setValue(field.number);
        break;
    case FieldKind::Int:
        static_cast<ValidatedIntProperty*>(value)->setValue(field.integer);
        break;
    case FieldKind::String:
        static_cast<ValidatedStringProperty*>(value)->setValue(field.text);
        break;
    }
    value->setSimulated(field.simulated);
    // Comes after setValue, so that the new object ends with the validity and age of the reading:
    // an expired reading stays expired, and one that is partly aged does not start afresh.
    value->restoreValidity(field.valid, field.validityCounter);
    field.object = value;
    fieldValues[int(&field - fields.data())] = value;
}

// Applies the checks of the value object to a reading without building the object. The reading
// changes only when the text is accepted; after a refused or empty text the earlier value stays
// and goes on ageing.
int NmeaMessage::readField(Field& field, const QStringRef& text)
{
    if (field.object)
        return field.object->fromString(text.toString());
    const auto& plan = *static_cast<const FieldPlan*>(field.plan);
    const NmeaFieldMetadata& rules = plan.metadata;
    if (text.isEmpty())
        return rules.canBeNullField ? ValidatedProperty::EmptyAllowed : ValidatedProperty::InvalidValue;
    int check = ValidatedProperty::Accepted;
    switch (plan.kind) {
    case FieldKind::Float: {
        // The format check comes first, then length and validator, then conversion; each step runs
        // only if the one before accepted. The number is stored last, so a refusal at any step
        // leaves the old one.
        check = ValidatedProperty::checkFloatFormat(text, rules.fixedDigitsBeforePoint, rules.leastDecimalsReceived);
        if (check == ValidatedProperty::Accepted)
            check = ValidatedProperty::checkText(text, rules.fixedLength, rules.maxFieldLength, plan.validator);
        double number = 0.0;
        if (check == ValidatedProperty::Accepted && !ValidatedProperty::convertText(text, number))
            check = ValidatedProperty::InvalidValue;
        if (check == ValidatedProperty::Accepted)
            field.number = number;
        break;
    }
    case FieldKind::Int: {
        check = ValidatedProperty::checkText(text, rules.fixedLength, rules.maxFieldLength, plan.validator);
        int integer = 0;
        if (check == ValidatedProperty::Accepted && !ValidatedProperty::convertText(text, integer))
            check = ValidatedProperty::InvalidValue;
        if (check == ValidatedProperty::Accepted)
            field.integer = integer;
        break;
    }
    case FieldKind::String: {
        // One copy serves both the check and the stored text.
        const QString whole = text.toString();
        check = ValidatedProperty::checkText(text, rules.fixedLength, rules.maxFieldLength, plan.validator, &whole);
        if (check == ValidatedProperty::Accepted)
            field.text = whole;
        break;
    }
    }
    if (check == ValidatedProperty::Accepted) {
        field.valid = true;
        // A fresh value starts its validity period again from zero.
        field.validityCounter = 0;
    }
    return check;
}

// Joins at most once, however often it is called. The callback receives the message as an untyped
// pointer and casts it back.
void NmeaMessage::watchReadings()
{
    if (!ageing.isJoined())
        ageing.join(
            this, [](void* message) { static_cast<NmeaMessage*>(message)->ageReadings(); }, ValidityAgeing::Readings);
}

// Fields that have a value object are passed over, since nothing consults their reading any more.
void NmeaMessage::ageReadings()
{
    for (Field& field : fields) {
        if (!field.object) {
            const int limit = static_cast<const FieldPlan*>(field.plan)->metadata.validityLimit;
            ValidatedProperty::ageByOneTick(limit, field.validityCounter, field.valid);
        }
    }
}

// The caller owns the result, which has no parent. Faults are thrown as plain character strings,
// so a handler for std::exception does not catch them.
QValidator* NmeaMessage::createValidator(const QString& type, const QString& parameters)
{
    if (parameters.isEmpty())
        return nullptr;
    QValidator* validator = nullptr;
    if (type == QLatin1String("float") || type == QLatin1String("int")) {
        const QStringList bounds = parameters.split(QLatin1Char(';'));
        bool minimumOk = false;
        bool maximumOk = false;
        // A missing bound reads as empty text, which fails to convert, so "5" is refused like
        // "a;b". Bounds after the second are ignored.
        const double minimum = bounds.value(0).toDouble(&minimumOk);
        const double maximum = bounds.value(1).toDouble(&maximumOk);
        if (!minimumOk || !maximumOk) {
            qDebug().noquote() << QStringLiteral("QValidator *NmeaMessage::createValidator: classinfo error")
                                      + (type == QLatin1String("float") ? QStringLiteral(" : ") : QStringLiteral(": "))
                                      + parameters;
            throw "QValidator *NmeaMessage::createValidator: classinfo error!";
        }
        if (type == QLatin1String("float")) {
            // A limit of 1000 decimals leaves practically any number of decimals to the range
            // check; standard notation refuses exponents such as "1e3".
            auto* range = new QDoubleValidator(minimum, maximum, 1000, nullptr);
            range->setNotation(QDoubleValidator::StandardNotation);
            validator = range;
        } else {
            // Integer bounds are read as floating-point numbers and cut towards zero, so "0.5;9.9"
            // would become 0 to 9.
            validator = new QIntValidator(int(minimum), int(maximum), nullptr);
        }
    } else if (type == QLatin1String("string")) {
        validator = new NmeaPatternValidator(parameters);
    } else {
        qDebug().noquote() << "QValidator *NmeaMessage::createValidator: classinfo type error: " + parameters;
        throw "QValidator *NmeaMessage::createValidator: classinfo type error!";
    }
    // Sentences use a decimal point; without a fixed locale, the system's setting could make the
    // validator expect a comma.
    validator->setLocale(QLocale(QLocale::English));
    return validator;
}

// Walks the text once, a part per field. "1.5,,M" gives "1.5", an empty part and "M"; "5," gives
// "5" and an empty part. Empty text still gives the first field an empty part, which fails if that
// field must not be null. On an error the fields already read keep their new values.
int NmeaMessage::deserializeParamaters(const QString& fieldText)
{
    // The parts below refer into this member rather than copy it, so it must not change during the
    // loop.
    rawFields = fieldText;
    const int end = rawFields.size();
    int start = 0;
    for (int i = 0; i < fields.size(); ++i) {
        int comma = rawFields.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            comma = end;
        switch (readField(fields[i], QStringRef(&rawFields, start, comma - start))) {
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
        // The text is used up; the remaining fields are left alone rather than treated as empty.
        if (comma == end)
            break;
        start = comma + 1;
    }
    return NmeaAccepted;
}

// While raw text is present, later changes to the field values do not show in the result. Setting
// empty raw text makes the fields count again.
QString NmeaMessage::serialize() const
{
    if (!rawFields.isEmpty())
        return rawFields;
    const QVector<ValidatedProperty*>& values = getFieldValues();
    QString text;
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += values.at(i)->toString();
    }
    return text;
}

QString NmeaMessage::getCompleteMessage() const
{
    // The checksum covers exactly this part, without "$" and "*".
    const QString body = talker + formatter + QLatin1Char(',') + serialize();
    return QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
}

QString NmeaMessage::getFieldName(int index) const
{
    return QString::fromLatin1(metaObject()->property(index + 1).name());
}

// A flag set on a reading is handed on when buildFieldValue makes its object.
void NmeaMessage::setSimulated(bool simulated)
{
    for (Field& field : fields) {
        if (field.object)
            field.object->setSimulated(simulated);
        else
            field.simulated = simulated;
    }
}

// Builds the missing value objects of both messages, the source included, so both should belong to
// the calling thread. Raw field text is not copied: if this message has some, serialize still
// returns it.
void NmeaMessage::copyValuesFrom(const NmeaMessage* other)
{
    const QVector<ValidatedProperty*>& values = getFieldValues();
    const QVector<ValidatedProperty*>& otherValues = other->getFieldValues();
    const int count = qMin(values.size(), otherValues.size());
    for (int i = 0; i < count; ++i)
        values.at(i)->copyValueFrom(otherValues.at(i));
}

// The checks run from cheap to detailed and stop at the first failure. Text that is too long or
// starts wrongly comes back unchanged, while later failures leave it partly stripped. On success
// "*" and the two digits are still there, and have to be cut off before fromSentenceText.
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
    // The first "*" must be third from the end, so exactly two characters follow it and a second
    // "*" earlier in the line is refused. This also guarantees that the characters read below
    // exist.
    if (star < 0 || star != sentence.size() - 3)
        return NmeaChecksumError;
    const QString checksum = hexByte(checksumOf(sentence.constData(), star));
    // Compared letter for letter, so lower-case digits fail here, unlike in verifyChecksum.
    if (sentence.at(star + 1) != checksum.at(0) || sentence.at(star + 2) != checksum.at(1))
        return NmeaChecksumError;
    int addressLength = sentence.indexOf(QLatin1Char(','));
    if (addressLength < 0)
        addressLength = sentence.size();
    const bool proprietary = sentence.at(0) == QLatin1Char('P');
    // An address starting with "P" may have any length from five; other addresses need exactly
    // five, two for the talker and three for the formatter.
    if (proprietary ? addressLength < 5 : addressLength != 5)
        return NmeaAddressError;
    return NmeaAccepted;
}

// The registry is local to the function because sentence classes register during static
// initialisation, whose order across source files is not fixed; the first caller creates it. It
// has no lock, so nothing may be registered while other threads create messages.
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

// A second registration of a formatter replaces the first. The constant result lets a source file
// register by initialising a static variable.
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
    // An unknown formatter gives a null pointer here, not a new entry in the registry.
    const NmeaMessageCreator creator = creators.value(formatter);
    return creator ? creator(talker) : nullptr;
}

// "PTLV" is tested first, so the five characters "PTLVX" give "PTLV" and "X", not "PT" and "LVX".
// "GPGGA" gives "GP" and "GGA". When the result is false, both outputs are untouched.
bool NmeaMessage::splitAddress(const QString& address, QString& talker, QString& formatter)
{
    if (address.startsWith(QLatin1String("PTLV"))) {
        talker = QStringLiteral("PTLV");
        formatter = address.mid(4);
        return true;
    }
    if (address.size() == 5) {
        talker = address.left(2);
        formatter = address.mid(2);
        return true;
    }
    return false;
}

NmeaMessage* NmeaMessage::fromSentenceText(const QString& text, int& result)
{
    const int comma = text.indexOf(QLatin1Char(','));
    QString talker;
    QString formatter;
    // Without a comma the position is -1, for which left() returns the whole text, so the address
    // may stand alone.
    if (!splitAddress(text.left(comma), talker, formatter)) {
        result = NmeaAddressSkipped;
        return nullptr;
    }
    NmeaMessage* message = createMessage(talker, formatter);
    if (!message) {
        result = NmeaUnknownSentence;
        return nullptr;
    }
    // A lone address is parsed as empty field text.
    result = message->deserializeParamaters(comma < 0 ? QString() : text.mid(comma + 1));
    if (result != NmeaAccepted) {
        // Fields before the faulty one are already filled, so the half-read message is deleted
        // rather than handed out.
        delete message;
        return nullptr;
    }
    return message;
}

// Works on bytes as they are, with no replacement by "?". For the Latin-1 bytes of a text it gives
// the same digits as calculateChecksum.
QString calculateChecksumOfBytes(const char* bytes, int length)
{
    uchar sum = 0;
    for (int i = 0; i < length; ++i)
        sum ^= uchar(bytes[i]);
    return hexByte(sum);
}

QString calculateChecksum(const QString& text)
{
    return calculateChecksumOfCharacters(text.constData(), text.size());
}

QString calculateChecksumOfCharacters(const QChar* text, int length)
{
    return hexByte(checksumOf(text, length));
}

// The checksum covers the whole body, so the body must come without its start character; the
// caller puts that in front afterwards.
QString appendChecksum(const QString& body)
{
    return body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
}

// For "A*41", "*" is at 1, which is 4 - 3, and "A" is 0x41, so the result is 0. "A*4" gives -2 and
// "A*42" gives -1.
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
