/*
 * Splits a command's data part into a record and, through setAll, marks it as waiting to be
 * executed.
 */
#include "alerts/engine/AcmMessage.h"

#include <QDebug>
#include <QStringList>

bool AcmMessage::parse(const QString& body)
{
    rawBody = body;
    const QStringList fields = body.split(',');
    if (fields.size() != 6) {
        qDebug().noquote() << "Wrong ACM format!";
        return false;
    }
    const int instance = fields.at(3).isEmpty() ? -1 : fields.at(3).toInt();
    // The empty last argument clears the source, so the caller sets the sender after parse; the
    // talker is untouched and may be set before.
    setAll(fields.at(0), fields.at(1), fields.at(2).toInt(), instance, fields.at(4), fields.at(5), body, QString());
    return true;
}

void AcmMessage::setAll(const QString& timeValue, const QString& mnemonic, int identifier, int instance,
                        const QString& commandValue, const QString& flag, const QString& raw,
                        const QString& sourceValue)
{
    time = timeValue;
    manufacturerMnemonic = mnemonic;
    alertIdentifier = identifier;
    alertInstance = instance;
    command = commandValue;
    statusFlag = flag;
    rawBody = raw;
    source = sourceValue;
    handled = false;
}
