#ifndef PRIMARYCHANNELRULE_H
#define PRIMARYCHANNELRULE_H

#include <QObject>
#include <QString>

class EnumPropertyInfo;

// The rules of the primary channel ("ApprovedPrimary"): exactly one channel is primary, its position cannot be
// "Not Connected", and (two channels) the runtime page of the primary channel, A for channel 1 or B for channel
// 2, is switched on. When one channel's flag changes the other's is stored at once, which runs the rule once more
// for it, and sent to the junction box through the coalesced writer: a flood of received flags sends it at most
// twice an interval, the last value always. One keeps the rules while any screen that needs them lives: the main
// window makes it, so that they hold from the start whether the setup pages are built or not.
class PrimaryChannelRule : public QObject
{
    Q_OBJECT
public:
    // The rule in use, made with owner as its parent when there is none.
    static PrimaryChannelRule* keep(QObject* owner);

private:
    explicit PrimaryChannelRule(QObject* owner);
    void primaryChanged(const QString& value, int channel);
    void setPrimaryFlag(int channel, bool primary);
    void channelOnePrimaryChanged(int value);

    EnumPropertyInfo* primaryFlags[2] = {};
    EnumPropertyInfo* positions[2] = {};
};

#endif // PRIMARYCHANNELRULE_H
