#ifndef ESCOMMUNICATIONINFORMATION_H
#define ESCOMMUNICATIONINFORMATION_H

#include "data/SetupSerializableClass.h"

// Shared state of the communication monitor: what the operator watches (channel, direction, format, on/off),
// the monitored sentence text, the AUX input states and the sentence traffic of the display's own serial ports.
// It lives outside the junction-box setup tree and travels as "Type_SetupCommsInfo" records:
//   Type_SetupCommsInfo,CommsInfoOn=0,ChannelNumber=0,...,CuPort3Out=
// The texts never hold "," or "=": whoever fills them replaces those characters first.
class ESCommunicationInformation : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int CommsInfoOn READ CommsInfoOn WRITE setCommsInfoOn NOTIFY CommsInfoOnChanged)
    Q_PROPERTY(int ChannelNumber READ ChannelNumber WRITE setChannelNumber NOTIFY ChannelNumberChanged)
    Q_PROPERTY(int DataDirection READ DataDirection WRITE setDataDirection NOTIFY DataDirectionChanged)
    Q_PROPERTY(int DataFormat READ DataFormat WRITE setDataFormat NOTIFY DataFormatChanged)
    Q_PROPERTY(QString CommsData READ CommsData WRITE setCommsData NOTIFY CommsDataChanged)
    Q_PROPERTY(int AuxStates READ AuxStates WRITE setAuxStates NOTIFY AuxStatesChanged)
    Q_PROPERTY(QString CuPortsIn READ CuPortsIn WRITE setCuPortsIn NOTIFY CuPortsInChanged)
    Q_PROPERTY(QString CuPort1Out READ CuPort1Out WRITE setCuPort1Out NOTIFY CuPort1OutChanged)
    Q_PROPERTY(QString CuPort3Out READ CuPort3Out WRITE setCuPort3Out NOTIFY CuPort3OutChanged)

    Q_CLASSINFO("CommsInfoOn", "type=runtime name=CommsInfoOn")
    Q_CLASSINFO("ChannelNumber", "type=runtime name=ChannelNumber defaultValue=0")
    Q_CLASSINFO("DataDirection", "type=runtime name=DataDirection defaultValue=0")
    Q_CLASSINFO("DataFormat", "type=runtime name=DataFormat defaultValue=0")
    Q_CLASSINFO("CommsData", "type=runtime name=CommsData")
    Q_CLASSINFO("AuxStates", "type=runtime name=AuxStates defaultValue=0")
    Q_CLASSINFO("CuPortsIn", "type=runtime name=CuPortsIn")
    Q_CLASSINFO("CuPort1Out", "type=runtime name=CuPort1Out")
    Q_CLASSINFO("CuPort3Out", "type=runtime name=CuPort3Out")

public:
    ESCommunicationInformation(QObject* parent, const QString& name);

    int CommsInfoOn() const { return m_CommsInfoOn; }
    int ChannelNumber() const { return m_ChannelNumber; }
    int DataDirection() const { return m_DataDirection; }
    int DataFormat() const { return m_DataFormat; }
    QString CommsData() const { return m_CommsData; }
    int AuxStates() const { return m_AuxStates; }
    // Whether AuxStates was set since the start: until then the states are not known.
    bool hasAuxStates() const { return m_hasAuxStates; }
    QString CuPortsIn() const { return m_CuPortsIn; }
    QString CuPort1Out() const { return m_CuPort1Out; }
    QString CuPort3Out() const { return m_CuPort3Out; }

    void setCommsInfoOn(int value);
    void setChannelNumber(int value);
    void setDataDirection(int value);
    void setDataFormat(int value);
    void setCommsData(const QString& value);
    void setAuxStates(int value);
    void setCuPortsIn(const QString& value);
    void setCuPort1Out(const QString& value);
    void setCuPort3Out(const QString& value);

signals:
    void CommsInfoOnChanged(int value);
    void ChannelNumberChanged(int value);
    void DataDirectionChanged(int value);
    void DataFormatChanged(int value);
    void CommsDataChanged(QString value);
    void AuxStatesChanged(int value);
    void CuPortsInChanged(QString value);
    void CuPort1OutChanged(QString value);
    void CuPort3OutChanged(QString value);

private:
    int m_CommsInfoOn = 0;
    int m_ChannelNumber = 0;
    int m_DataDirection = 0;
    int m_DataFormat = 0;
    QString m_CommsData;
    int m_AuxStates = 0;
    bool m_hasAuxStates = false;
    QString m_CuPortsIn;
    QString m_CuPort1Out;
    QString m_CuPort3Out;
};

#endif // ESCOMMUNICATIONINFORMATION_H
