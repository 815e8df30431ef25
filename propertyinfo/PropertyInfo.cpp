/*
 * Turns the metadata of one property into a descriptor that mirrors the property's value and
 * texts. Values arrive by the source object's notify signal, which is connected to the
 * readFromProperty overload for the property's type; the overloads pass them as a QVariant to
 * readValueFromSourceProperty, which the derived kinds implement. Values leave as record text
 * through serializeProperty. Conversions work on texts between unit, as given in the metadata, and
 * displayUnit, which starts equal to it and changes with the scale. Registration with
 * ScaleUnitFollowers lasts from the constructor to the destructor.
 */
#include "propertyinfo/PropertyInfo.h"

#include <QHash>
#include <QMetaMethod>
#include <QPair>
#include <QMetaProperty>
#include <QStringList>

#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESUnitConverter.h"
#include "data/SerializableClass.h"
#include "data/SettingMetadataText.h"
#include "data/ValidatedObject.h"
#include "data/Validator.h"
#include "data/ValidatorFactory.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/ScaleUnitFollowers.h"

namespace {

// The tags of the descriptor base, in the order an item is tested against them.
enum BaseTag {
    NameTag,
    NameToDisplayTag,
    LongPressTag,
    UnitTag,
    ValidatorTag,
    MeasurementTag,
    ChangeableTag,
    AlternativeTextTag,
    AutoModeTag,
    NumberOfDecimalsTag,
};

// readMetadata switches on the position of the matching text, so this list must keep the order of
// BaseTag: "unit=" has index 3, which is UnitTag.
const QStringList baseTags{
    QStringLiteral("name="),        QStringLiteral("nameToDisplay="),   QStringLiteral("longPress="),
    QStringLiteral("unit="),        QStringLiteral("validator="),       QStringLiteral("measurement="),
    QStringLiteral("changeable="),  QStringLiteral("alternativeText="), QStringLiteral("autoMode=true"),
    QStringLiteral("numberOfDecimals="),
};

} // namespace

PropertyInfo::PropertyInfo(const QString& metadata, QObject* sourceObject)
    : PropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

PropertyInfo::PropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : QObject(nullptr)
    , sourceObject(sourceObject)
{
    // The metadata comes first because the name, the fallback label, the scale and the signal
    // connection all depend on it. The name is checked before the descriptor joins the followers:
    // a constructor that throws never runs its destructor, so nothing would take the pointer out
    // again.
    readMetadata(metadata);
    if (name.isEmpty())
        throw "wrong property info parameters";
    if (nameToDisplay.isEmpty())
        nameToDisplay = name;
    if (ScaleUnitFollowers* followers = scaleFollowers())
        followers->add(this);
    connectToSourceProperty();
}

PropertyInfo::~PropertyInfo()
{
    if (ScaleUnitFollowers* followers = scaleFollowers())
        followers->remove(this);
}

// Depth and speed descriptors with changeable=true get the list for their scale, others null. The
// destructor works the list out again instead of storing it, so changeable and measurement must
// not change after construction, or the descriptor would stay in a list after its end.
ScaleUnitFollowers* PropertyInfo::scaleFollowers() const
{
    if (changeable != QLatin1String("true"))
        return nullptr;
    if (measurement == QLatin1String("speed"))
        return ScaleUnitFollowers::speed();
    if (measurement == QLatin1String("depth"))
        return ScaleUnitFollowers::depth();
    return nullptr;
}

// Items without a value or matching no base key are passed over, which lets the kinds keep their
// own keys in the same text. A repeated key overwrites the earlier value.
void PropertyInfo::readMetadata(const SettingMetadataText& metadata)
{
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (!metadata.tokenHasValue(item))
            continue;
        const int tag = metadata.matchingKey(item, baseTags);
        if (tag < 0)
            continue;
        const QString value = metadata.value(item);
        switch (tag) {
        case NameTag:
            name = value;
            break;
        case NameToDisplayTag:
            nameToDisplay = QString(value).replace(QLatin1Char('_'), QLatin1Char(' '));
            break;
        case LongPressTag:
            longPress = value;
            break;
        case UnitTag:
            unit = value;
            displayUnit = value;
            break;
        case ValidatorTag:
            // An unrecognised validator text leaves the pointer as it was, null unless an earlier
            // item set it.
            if (std::unique_ptr<Validator> built = createValidator(value))
                validator = std::move(built);
            break;
        case MeasurementTag:
            measurement = value;
            break;
        case ChangeableTag:
            changeable = value;
            break;
        case AlternativeTextTag:
            alternativeText = value;
            break;
        case AutoModeTag:
            autoMode = true;
            connect(optionsSetup(), &ESOptionsSetup::AutoFunctionsChanged, this, &PropertyInfo::autoModeChanged);
            break;
        case NumberOfDecimalsTag:
            numberOfDecimals = value.toInt();
            break;
        default:
            break;
        }
    }
}

// Following is optional: without a source object, the property, a notify signal or a fitting slot,
// the descriptor is still made but gets no updates by signal.
void PropertyInfo::connectToSourceProperty()
{
    if (!sourceObject)
        return;
    const QMetaObject* sourceMeta = sourceObject->metaObject();
    const int propertyIndex = sourceMeta->indexOfProperty(name.toLatin1().constData());
    if (propertyIndex < 0)
        return;
    const QMetaProperty property = sourceMeta->property(propertyIndex);
    if (!property.hasNotifySignal())
        return;
    // This runs inside the PropertyInfo constructor, where metaObject() is PropertyInfo's own. The
    // overloads found are therefore those declared in this class, for int, uint, QString and
    // double; a bool property gives -1 and is not followed.
    const int slotIndex = readingSlotIndex(property.typeName());
    if (slotIndex < 0)
        return;
    connect(sourceObject, property.notifySignal(), this, metaObject()->method(slotIndex));
}

// Every descriptor of a kind looks up the same few slots: found once per kind and property type (the trees
// are built in the GUI thread).
int PropertyInfo::readingSlotIndex(const char* typeName) const
{
    static QHash<QPair<const QMetaObject*, QByteArray>, int> slotIndexes;
    const auto known = slotIndexes.constFind(qMakePair(metaObject(), QByteArray::fromRawData(typeName, qstrlen(typeName))));
    if (known != slotIndexes.constEnd())
        return *known;
    // A type "double" gives "readFromProperty(double)". A miss is stored too, as -1, so an
    // unsupported type is searched for only once.
    const QByteArray slot = QMetaObject::normalizedSignature(QByteArray("readFromProperty(") + typeName + ")");
    const int slotIndex = metaObject()->indexOfSlot(slot.constData());
    slotIndexes.insert(qMakePair(metaObject(), QByteArray(typeName)), slotIndex);
    return slotIndex;
}

std::unique_ptr<Validator> PropertyInfo::createValidator(const QString& validatorText)
{
    return ValidatorFactory::createValidator(validatorText);
}

ESOptionsSetup* PropertyInfo::optionsSetup()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

QString PropertyInfo::serializeProperty(const QVariant& value)
{
    auto* serializable = qobject_cast<SerializableClass*>(sourceObject);
    return serializable ? serializable->serializeSingleProperty(name, value) : QString();
}

QString PropertyInfo::getLongPress()
{
    return longPress;
}

QObject* PropertyInfo::getSourceObject()
{
    return sourceObject;
}

void PropertyInfo::setSourceObject(QObject* newSourceObject)
{
    sourceObject = newSourceObject;
}

QString PropertyInfo::getDisplayedName() const
{
    QString shown = nameToDisplay + QLatin1Char(' ') + nameSuffix;
    if (autoModeActive)
        shown += QLatin1Char(' ') + autoModeMark;
    return shown;
}

void PropertyInfo::setNameSuffix(const QString& suffix)
{
    nameSuffix = suffix;
    emit displayedNameChanged(getDisplayedName());
}

void PropertyInfo::setAlternativeText(const QString& text)
{
    alternativeText = text;
    updateGUI();
}

void PropertyInfo::setUseAlternativeText(bool use)
{
    useAlternativeText = use;
    updateGUI();
}

// Changes the unit without refreshing the display; showInUnit is the one that also calls
// updateGUI.
void PropertyInfo::setUnit(const QString& newUnit)
{
    displayUnit = newUnit;
}

bool PropertyInfo::isPropertyValid() const
{
    const auto* validated = qobject_cast<const ValidatedObject*>(sourceObject);
    return validated && validated->isPropertyValid(name);
}

bool PropertyInfo::isPropertyValidAndReceived() const
{
    if (!isPropertyValid())
        return false;
    // The cast needs no null check here, as isPropertyValid has just succeeded with the same cast.
    return qobject_cast<const ValidatedObject*>(sourceObject)->isPropertyReceivedValid(name);
}

void PropertyInfo::setIntegrity(bool newIntegrity)
{
    if (newIntegrity == integrity)
        return;
    integrity = newIntegrity;
    emit integrityChanged(integrity);
}

QString PropertyInfo::convertToDisplayUnit(const QString& valueText) const
{
    return convertUnits(this, valueText, unit, displayUnit);
}

QString PropertyInfo::convertToSourceUnit(const QString& valueText) const
{
    return convertUnits(this, valueText, displayUnit, unit);
}

// Returns the text untouched when the setting is not changeable, the measurement is neither speed
// nor depth, or the text is no number, such as "---" or "1,5" (toFloat expects a decimal point).
// Equal units return before the formatting, so "12.345" keeps its digits; a converted value is
// rounded, so converting there and back need not restore the original text.
QString PropertyInfo::convertUnits(const PropertyInfo* info, const QString& valueText, const QString& fromUnit,
                                   const QString& toUnit)
{
    if (info->changeable == QLatin1String("false"))
        return valueText;
    if (info->measurement == QLatin1String("other") || info->measurement == QLatin1String("distance"))
        return valueText;
    bool isNumber = false;
    const float number = valueText.toFloat(&isNumber);
    if (!isNumber || fromUnit == toUnit)
        return valueText;
    double converted = 0.0;
    if (info->measurement == QLatin1String("speed"))
        converted = ESUnitConverter::convertSpeedByUnitStrings(number, fromUnit, toUnit);
    else if (info->measurement == QLatin1String("depth"))
        converted = ESUnitConverter::convertDepthByUnitStrings(number, fromUnit, toUnit);
    else
        return valueText;
    return QString::number(converted, 'f', info->getNumberOfDecimals(converted));
}

// Without numberOfDecimals= a value of 12.34 gets one decimal, "12.3", and 123.4 gets none, "123".
// The limit is tested before rounding, so 99.96 becomes "100.0", and on the signed value, so -150
// still gets its decimal.
int PropertyInfo::getNumberOfDecimals(double value) const
{
    if (value >= 100.0)
        return 0;
    if (numberOfDecimals != -1)
        return qMax(numberOfDecimals, 0);
    return 1;
}

void PropertyInfo::readFromProperty(int value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(uint value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(QString value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::readFromProperty(double value)
{
    readValueFromSourceProperty(QVariant(value));
}

void PropertyInfo::followScaleUnit(AbstractDataInfoClass* root, const QString& scaleProperty, int index)
{
    EnumPropertyInfo* scale = ScaleUnitFollowers::scaleOf(root, scaleProperty);
    if (!scale)
        return;
    showInUnit(scale->valueOfOption(index));
}

void PropertyInfo::storeForUnit(const QString&)
{
}

void PropertyInfo::showInUnit(const QString& newUnit)
{
    if (newUnit == displayUnit)
        return;
    displayUnit = newUnit;
    updateGUI();
}

// The value 0 means that the auto functions are on. The name is announced on each call, even when
// the state stays the same.
void PropertyInfo::autoModeChanged(int auto_mode)
{
    autoModeActive = auto_mode == 0;
    emit displayedNameChanged(getDisplayedName());
}
