#ifndef HANDLERDDC_H
#define HANDLERDDC_H

#include "nmea/NmeaHandler.h"

class MsgDdc;
class QTimer;
class RemoteDimmingSetup;

// Shares the display dimming with other bridge equipment through the remote-dimming setting. By its
// operation mode (0 RX, 1 RX/TX, 2 TX, 3 off) the unit sends a command ("C") when its own brightness
// changes, and applies received commands; every received command is answered with a reply ("R"). For
// 3000 ms after a command sent or applied ("ddcGuardTimer") received commands are answered, not applied,
// so that two units do not echo commands back and forth.
class HandlerDdc : public NmeaHandler
{
    Q_OBJECT
public:
    explicit HandlerDdc(QObject* parent);

    void handleReceivedMessage(NmeaMessage* message) override;

    // -1 sends the setting's current brightness.
    void sendCommand(int brightness);
    void sendReply(const MsgDdc* received);

private:
    void sendSentence(const MsgDdc& sentence);

    RemoteDimmingSetup* dimmingSetup;
    QTimer* guardTimer;
};

#endif // HANDLERDDC_H
