/*
 * Stores the fields of one alert and emits a signal for each one set. Writing and reading the
 * record is inherited from RuntimeSerializableClass, which reaches these setters through the
 * property system.
 */
#include "data/SerializableAlertInfo.h"

SerializableAlertInfo::SerializableAlertInfo(QObject* parent, const QString& name)
    : RuntimeSerializableClass(parent, name)
{
    // Replaces the "Type_Runtime" that the base constructor has just set, so it must stay in the
    // constructor body.
    typeName = QStringLiteral("Type_Alert");
}

// Like the setters below, it emits even when the value is unchanged, so a repeated report reaches
// the listeners again.
void SerializableAlertInfo::setAlertState(int value)
{
    alertState = value;
    emit AlertStateChanged(value);
}

void SerializableAlertInfo::setAlertCategory(int value)
{
    alertCategory = value;
    emit AlertCategoryChanged(value);
}

void SerializableAlertInfo::setAlertPriority(int value)
{
    alertPriority = value;
    emit AlertPriorityChanged(value);
}

void SerializableAlertInfo::setAlertInstanceNumber(int value)
{
    alertInstanceNumber = value;
    emit AlertInstanceNumberChanged(value);
}

void SerializableAlertInfo::setEscalationCounter(int value)
{
    escalationCounter = value;
    emit EscalationCounterChanged(value);
}

void SerializableAlertInfo::setRevisionCounter(int value)
{
    revisionCounter = value;
    emit RevisionCounterChanged(value);
}

void SerializableAlertInfo::setActionSource(const QString& value)
{
    actionSource = value;
    emit ActionSourceChanged(value);
}

void SerializableAlertInfo::setAlertText(const QString& value)
{
    alertText = value;
    emit AlertTextChanged(value);
}
