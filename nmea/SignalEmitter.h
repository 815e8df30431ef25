#ifndef SIGNALEMITTER_H
#define SIGNALEMITTER_H

#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "comms/Port.h"
#include "propertyinfo/EnumButtonDir.h"

class ValuePropertyInfo;
class EnumPropertyInfo;
class BottomBarInfo;
class RuntimeButtonInfo;

// Carries notifications between objects that do not know each other. The process has four of them,
// one per family: the data classes, the sentence handlers, the setting descriptors and the button infos.
class SignalEmitter : public QObject
{
    Q_OBJECT
public:
    explicit SignalEmitter(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // A single-property record for the junction box: the data root forwards it to the transport (testSlot).
    void signalEmitString(QString string);
    void signalMarkString(QString mark);
    void signalSerializedSetupAndDestinationSfis(QString serialized_setup, QStringList destination_sfis);
    void signalNmeaMessageTypeAndPortAndId(QString type, Port port, QString id);
    void signalTypeAndCompleteNmeaMessageAndPort(QString type, QString message, Port port, bool to_connected_devices);
    void signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(QString type, QList<QString> complete_messages,
                                                                      Port port, QString id, QString destination_sfi);
    void signalButtonOfValuePropertyInfoPressed(ValuePropertyInfo* property_info);
    void signalButtonOfValuePropertyInfoReleased(ValuePropertyInfo* property_info);
    void signalButtonOfEnumPropertyInfoPressed(EnumPropertyInfo* property_info, EnumButtonDir dir);
    void signalButtonOfEnumPropertyInfoReleased(EnumPropertyInfo* property_info, EnumButtonDir dir);
    void signalBottomBarPressed(BottomBarInfo* button_info);
    void signalBottomBarReleased(BottomBarInfo* button_info);
    void signalRuntimeButtonPressed(RuntimeButtonInfo* button_info);
    void signalRuntimeButtonReleased(RuntimeButtonInfo* button_info);
};

#endif // SIGNALEMITTER_H
