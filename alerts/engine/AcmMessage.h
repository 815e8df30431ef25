#ifndef ACMMESSAGE_H
#define ACMMESSAGE_H

#include <QString>

// One received alert command with its sender. Data part of the sentence:
//   time,manufacturer mnemonic,alert identifier,alert instance,command,status flag
// A new record counts as handled, so that nothing is executed before a command has been parsed.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AcmMessage
{
public:
    // Fills the record from the data part (without address field and checksum). Only exactly six fields
    // are taken ("Wrong ACM format!" otherwise: the record keeps its command, only the raw body changes).
    bool parse(const QString& body);

    // Fills every field but the talker, and marks the command as not yet handled.
    void setAll(const QString& time, const QString& manufacturerMnemonic, int alertIdentifier,
                int alertInstance, const QString& command, const QString& statusFlag, const QString& rawBody,
                const QString& source);

    QString getTime() const { return time; }
    void setTime(const QString& value) { time = value; }
    QString getManufacturerMnemonic() const { return manufacturerMnemonic; }
    void setManufacturerMnemonic(const QString& value) { manufacturerMnemonic = value; }
    int getAlertIdentifier() const { return alertIdentifier; }
    void setAlertIdentifier(int value) { alertIdentifier = value; }
    // -1 when the field was empty; 0 addresses every instance.
    int getAlertInstance() const { return alertInstance; }
    void setAlertInstance(int value) { alertInstance = value; }
    QString getCommand() const { return command; }
    void setCommand(const QString& value) { command = value; }
    QString getStatusFlag() const { return statusFlag; }
    void setStatusFlag(const QString& value) { statusFlag = value; }
    QString getRawBody() const { return rawBody; }
    void setRawBody(const QString& value) { rawBody = value; }
    QString getSource() const { return source; }
    void setSource(const QString& value) { source = value; }
    QString getTalker() const { return talker; }
    void setTalker(const QString& value) { talker = value; }
    bool isHandled() const { return handled; }
    void setHandled(bool value) { handled = value; }

private:
    QString time;
    QString manufacturerMnemonic;
    int alertIdentifier = 0;
    int alertInstance = -1;
    QString command;
    QString statusFlag;
    QString rawBody;
    QString source;
    QString talker;
    bool handled = true;
};

#endif // ACMMESSAGE_H
