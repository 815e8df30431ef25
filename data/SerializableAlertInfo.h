/*
 * Declares an alert as a set of Qt properties, so that the inherited code can write, read and
 * announce them without knowing the fields. A received value goes through the property's setter,
 * which stores it and emits its signal. The metadata entries stand in the same order as the
 * properties, and that order matters: setDefaultValuesFromClassInfo pairs them by position, not by
 * name.
 */
#ifndef SERIALIZABLEALERTINFO_H
#define SERIALIZABLEALERTINFO_H

#include "data/RuntimeSerializableClass.h"

// One alert type as the junction box reports it: state, category and priority (values of the alert
// enumerations), counters, source and the text the alert panel shows. Named like the table property
// that holds it; carried in "Type_Alert" records.
class SerializableAlertInfo : public RuntimeSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int AlertState READ getAlertState WRITE setAlertState NOTIFY AlertStateChanged)
    Q_PROPERTY(int AlertCategory READ getAlertCategory WRITE setAlertCategory NOTIFY AlertCategoryChanged)
    Q_PROPERTY(int AlertPriority READ getAlertPriority WRITE setAlertPriority NOTIFY AlertPriorityChanged)
    Q_PROPERTY(int AlertInstanceNumber READ getAlertInstanceNumber WRITE setAlertInstanceNumber NOTIFY AlertInstanceNumberChanged)
    Q_PROPERTY(int EscalationCounter READ getEscalationCounter WRITE setEscalationCounter NOTIFY EscalationCounterChanged)
    Q_PROPERTY(int RevisionCounter READ getRevisionCounter WRITE setRevisionCounter NOTIFY RevisionCounterChanged)
    Q_PROPERTY(QString ActionSource READ getActionSource WRITE setActionSource NOTIFY ActionSourceChanged)
    Q_PROPERTY(QString AlertText READ getAlertText WRITE setAlertText NOTIFY AlertTextChanged)

    Q_CLASSINFO("AlertState", "type=runtime name=AlertState defaultValue=0")
    Q_CLASSINFO("AlertCategory", "type=runtime name=AlertCategory defaultValue=0")
    Q_CLASSINFO("AlertPriority", "type=runtime name=AlertPriority defaultValue=0")
    Q_CLASSINFO("AlertInstanceNumber", "type=runtime name=AlertInstanceNumber defaultValue=1")
    Q_CLASSINFO("EscalationCounter", "type=runtime name=EscalationCounter defaultValue=0")
    Q_CLASSINFO("RevisionCounter", "type=runtime name=RevisionCounter defaultValue=0")
    Q_CLASSINFO("ActionSource", "type=runtime name=ActionSource defaultValue=")
    Q_CLASSINFO("AlertText", "type=runtime name=AlertText defaultValue=")

public:
    // The name becomes the object name, which applyPropertyRecord compares with the object named
    // in a received record.
    explicit SerializableAlertInfo(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // The property system reads through these getters when a record is written.
    int getAlertState() const { return alertState; }
    int getAlertCategory() const { return alertCategory; }
    int getAlertPriority() const { return alertPriority; }
    int getAlertInstanceNumber() const { return alertInstanceNumber; }
    int getEscalationCounter() const { return escalationCounter; }
    int getRevisionCounter() const { return revisionCounter; }
    QString getActionSource() const { return actionSource; }
    QString getAlertText() const { return alertText; }

    void setAlertState(int value);
    void setAlertCategory(int value);
    void setAlertPriority(int value);
    void setAlertInstanceNumber(int value);
    void setEscalationCounter(int value);
    void setRevisionCounter(int value);
    void setActionSource(const QString& value);
    void setAlertText(const QString& value);

signals:
    // The parameter types must stay those of the properties: emitAllNotifySignals passes an int or
    // a QString by the type of the value read, and Qt refuses a call whose argument types differ.
    void AlertStateChanged(int value);
    void AlertCategoryChanged(int value);
    void AlertPriorityChanged(int value);
    void AlertInstanceNumberChanged(int value);
    void EscalationCounterChanged(int value);
    void RevisionCounterChanged(int value);
    void ActionSourceChanged(QString value);
    void AlertTextChanged(QString value);

private:
    int alertState = 0;
    int alertCategory = 0;
    int alertPriority = 0;
    // Starts at 0; the default of 1 in the metadata applies only once
    // setDefaultValuesFromClassInfo has run.
    int alertInstanceNumber = 0;
    int escalationCounter = 0;
    int revisionCounter = 0;
    // An empty text received for it in a record does not clear it: writePropertyText keeps the
    // stored text and marks the property invalid.
    QString actionSource;
    QString alertText;
};

#endif // SERIALIZABLEALERTINFO_H
