#ifndef NMEAPARSERCLASS_H
#define NMEAPARSERCLASS_H

#include <QObject>
#include <QString>
#include <QStringList>

#include "comms/NmeaGroupInfo.h"

// The transfer text between the units: a settings or runtime record cut into proprietary sentences of at
// most 82 characters, and received sentences of that kind joined back into the record.
//   $PTLVAVG,<up to 68 characters of the record>*hh CR LF
// The record is carried as it is, so it must not hold "\", CR, LF or NUL: such a text cannot be framed.
class NmeaParserClass : public QObject
{
    Q_OBJECT
public:
    explicit NmeaParserClass(QObject* parent = nullptr);

    // Whether the text can travel as transfer sentences.
    static bool isFramable(const QString& data);

signals:
    // source_sfi: the sender, as the received group's tag gives it.
    void dataReceived(QString data, QString source_sfi);
    void nmeaListReadyToBeSent(NmeaGroupInfo group);

public slots:
    QString nmeaListToData(NmeaGroupInfo nmea_list);
    // A group of type InternalCommunication on UDP; without sentences for empty or unframable text.
    NmeaGroupInfo dataToNmeaList(QString data, QString local_formatter);
    NmeaGroupInfo dataToNmeaList(QString data);

private:
    QStringList receivedSentences;
    QString assembledData;
    QStringList builtSentences;
    QString outgoingData;
    QString localFormatter;
};

#endif // NMEAPARSERCLASS_H
