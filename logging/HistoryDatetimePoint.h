/*
 * Carries the date and the time of a ping as two separate strings, readable and writable by name
 * through Qt's properties.
 */
#ifndef HISTORYDATETIMEPOINT_H
#define HISTORYDATETIMEPOINT_H

#include "logging/HistorySerializableClass.h"

// Date and time of one ping: DateStamp "dd-MM-yyyy", TimeStamp "hh-mm-ss-zzz".
class HistoryDatetimePoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString DateStamp READ DateStamp WRITE setDateStamp)
    Q_PROPERTY(QString TimeStamp READ TimeStamp WRITE setTimeStamp)
    Q_CLASSINFO("DateStamp", "type=value name=DateStamp isNumeric=false defaultValue=00-00-0000")
    Q_CLASSINFO("TimeStamp", "type=value name=TimeStamp isNumeric=false defaultValue=00-00-00-000")

public:
    explicit HistoryDatetimePoint(QObject* parent = nullptr);

    QString DateStamp() const { return dateStamp; }
    QString TimeStamp() const { return timeStamp; }
    // Stores the text as given; the caller has to supply the right format.
    void setDateStamp(const QString& value) { dateStamp = value; }
    void setTimeStamp(const QString& value) { timeStamp = value; }

private:
    // Empty until set: the defaultValue entries in the class info assign nothing by themselves.
    QString dateStamp;
    QString timeStamp;
};

#endif // HISTORYDATETIMEPOINT_H
