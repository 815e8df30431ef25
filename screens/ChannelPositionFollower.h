#ifndef CHANNELPOSITIONFOLLOWER_H
#define CHANNELPOSITIONFOLLOWER_H

#include <QObject>
#include <QString>

class PacedAction;

// What the runtime side takes from a channel's position: a connected channel switches its runtime page (A for
// channel 1, B for channel 2) and, with two channels, the page of both (C) on, a disconnected one off; the
// channel's settings are named after its last connected position ("Draft <i>Fwd</i>" on the runtime buttons).
// A flood of positions is shown at most once a frame, the last one always. One follows the positions while
// any screen that needs it lives: the main window makes it with its runtime pages, so that they read as
// before whether the setup menu is built yet or not.
class ChannelPositionFollower : public QObject
{
    Q_OBJECT
public:
    // The follower in use, made with owner as its parent when there is none.
    static ChannelPositionFollower* keep(QObject* owner);

private:
    explicit ChannelPositionFollower(QObject* owner);
    void positionChanged(const QString& position, int channel);
    void showPosition(int channel);

    // The last position of each channel, shown when its frame ends, and the last connected one, which the
    // settings are named after when one came since the last frame.
    QString positionToShow[2];
    QString channelNameToShow[2];
    bool channelNamePending[2] = {false, false};
    PacedAction* channelNames[2] = {};
};

#endif // CHANNELPOSITIONFOLLOWER_H
