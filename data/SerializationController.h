#ifndef SERIALIZATIONCONTROLLER_H
#define SERIALIZATIONCONTROLLER_H

#include <QObject>
#include <QString>

class QTimer;
class AbstractDataClass;
class HandlerPtlvPair;

// Receives every record the junction box sends and applies it to the data object of its type. It also
// watches the link: more than 10 one-second ticks without accepted data declare the communication lost,
// make the runtime values invalid and ask the junction box to pair again; a complete setup record that is
// applied brings the link back, one that fails counts as a lost link and asks to pair at once.
class SerializationController : public QObject
{
    Q_OBJECT
public:
    // The one receiver of the program.
    static SerializationController* instance();
    explicit SerializationController(QObject* parent = nullptr);

    void startCommsTimer();
    void connectPairHandler();
    bool isConnectingToJb() const { return connectingToJb; }
    // While deserializeData applies a record (and the change signals it causes run): the SFI of the unit
    // that sent it, empty when not known.
    bool isApplyingReceivedRecord() const { return applyingRecord; }
    QString recordSourceSfi() const { return recordSource; }

signals:
    void commsToKX70StateChanged(bool comms_ok);
    void aboutToDeserializeCompleteSetup();
    void finishedDeserializingCompleteSetup(bool new_connection);

public slots:
    void deserializeData(QString data, QString source_sfi = QString());
    void timerTimeout();
    void setConnectingToJb();

private:
    void applyCompleteRecord(AbstractDataClass* root, const QString& type, const QString& data);
    void applySingleRecord(AbstractDataClass* root, const QString& type, const QString& data);
    void applyCompleteSetup(AbstractDataClass* root, const QString& data);
    static HandlerPtlvPair* pairHandler();

    int ticksWithoutData = 0;
    bool commsOk = true;
    bool setupOk = false;
    bool connectingToJb = true;
    bool applyingRecord = false;
    QString recordSource;
    QTimer* commsTimer;
};

#endif // SERIALIZATIONCONTROLLER_H
