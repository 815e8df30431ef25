/*
 * Reads the two setup flags from the metadata, ties on-screen buttons to the descriptor and
 * carries a changed value out to the source object and the screen. Derived kinds update their own
 * value first and then call writeSourceProperty() or showValue(), because the text shown is
 * fetched back through getText(). The main button is written directly, while additional buttons
 * follow the textChanged signal.
 */
#include "propertyinfo/SetupPropertyInfo.h"

#include <QAbstractButton>

#include "data/SettingMetadataText.h"
#include "nmea/SignalEmitter.h"

namespace {

// The position in this list is the case number in the constructor's switch, so both must change
// together.
const QStringList setupTags{QStringLiteral("isLocal="), QStringLiteral("isProtected=")};

// Accepts any case and surrounding text, so "True" counts as true. A value with neither word
// throws the given message as a const char*.
bool flagFromValue(const QString& value, const char* error)
{
    if (value.contains(QLatin1String("true"), Qt::CaseInsensitive))
        return true;
    if (value.contains(QLatin1String("false"), Qt::CaseInsensitive))
        return false;
    throw error;
}

} // namespace

SetupPropertyInfo::SetupPropertyInfo(const QString& metadata, QObject* sourceObject)
    : SetupPropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

SetupPropertyInfo::SetupPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : PropertyInfo(metadata, sourceObject)
{
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (!metadata.tokenHasValue(item))
            continue;
        switch (metadata.matchingKey(item, setupTags)) {
        case 0:
            localSetting = flagFromValue(metadata.value(item), "wrong isLocal parameter");
            break;
        case 1:
            protectedSetting = flagFromValue(metadata.value(item), "wrong isProtected parameter");
            break;
        // Other keys are no error: derived kinds read their own tags from the same metadata.
        default:
            break;
        }
    }
}

void SetupPropertyInfo::setSourceObject(QObject* newSourceObject)
{
    PropertyInfo::setSourceObject(newSourceObject);
    // inherits() compares class names up the inheritance chain, so derived classes count too. The
    // flag is only raised here; a later source of another class does not clear it.
    if (newSourceObject && newSourceObject->inherits("LocalSerializableClass"))
        localSetting = true;
}

QAbstractButton* SetupPropertyInfo::getButton() const
{
    return button.data();
}

void SetupPropertyInfo::setButton(QAbstractButton* newButton)
{
    // A button that has been deleted reads as null and needs no disconnecting. A living one must
    // be released, or its presses would still reach this setting.
    if (button) {
        disconnect(button, &QAbstractButton::pressed, this, &SetupPropertyInfo::buttonPressed);
        disconnect(button, &QAbstractButton::released, this, &SetupPropertyInfo::buttonReleased);
    }
    button = newButton;
    if (!button)
        return;
    button->setText(getText());
    connect(button, &QAbstractButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    connect(button, &QAbstractButton::released, this, &SetupPropertyInfo::buttonReleased);
}

void SetupPropertyInfo::addAdditionalButton(QAbstractButton* additionalButton, bool showText)
{
    // Drops the entries of deleted buttons so that the list does not grow as screens come and go.
    additionalButtons.removeAll(QPointer<QAbstractButton>());
    // Adding a button twice would connect it twice, and one press would arrive as two.
    if (additionalButtons.contains(additionalButton))
        return;
    additionalButtons.append(additionalButton);
    connect(additionalButton, &QAbstractButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    connect(additionalButton, &QAbstractButton::released, this, &SetupPropertyInfo::buttonReleased);
    if (showText) {
        additionalButton->setText(getText());
        connect(this, &PropertyInfo::textChanged, additionalButton, &QAbstractButton::setText);
    }
}

void SetupPropertyInfo::removeAdditionalButton(QAbstractButton* additionalButton)
{
    additionalButtons.removeAll(QPointer<QAbstractButton>());
    if (!additionalButton || !additionalButtons.removeOne(additionalButton))
        return;
    disconnect(additionalButton, &QAbstractButton::pressed, this, &SetupPropertyInfo::buttonPressed);
    disconnect(additionalButton, &QAbstractButton::released, this, &SetupPropertyInfo::buttonReleased);
    // Does nothing if the button was added without text, so that choice need not be remembered.
    disconnect(this, &PropertyInfo::textChanged, additionalButton, &QAbstractButton::setText);
}

void SetupPropertyInfo::writeSourceProperty(const QVariant& value, const QString& shownValue)
{
    // Needs a source object. ValuePropertyInfo sets its value before coming here, so an echo of
    // this write compares equal and is not taken for a change.
    sourceObject->setProperty(name.toLatin1().constData(), value);
    serializeProperty(value);
    showValue(shownValue);
}

void SetupPropertyInfo::showValue(const QString& shownValue)
{
    if (button)
        button->setText(getText());
    emit valueChanged(shownValue);
    emit textChanged(getText());
}

SignalEmitter* SetupPropertyInfo::getSignalEmitter()
{
    // Built on first use, so it exists even when a static initialiser in another source file asks
    // for it first.
    static SignalEmitter* emitter = new SignalEmitter;
    return emitter;
}

namespace {
// Forces the creation during static initialisation, so the emitter belongs to the thread that runs
// it and not to whichever thread asks first.
const SignalEmitter* const descriptorsEmitterAtStart = SetupPropertyInfo::getSignalEmitter();
}
