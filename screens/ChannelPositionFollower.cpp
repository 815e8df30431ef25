/*
 * Carries received channel positions to the runtime pages' switches and the setting names. The
 * constructor connects each channel's Position descriptor to positionChanged, which just stores
 * the text and requests a frame; showPosition, run by that channel's paced action, reads the
 * stored state and updates the descriptors. Per-channel arrays are indexed by channel minus one,
 * so a channel is 1 or 2 throughout.
 */
#include "screens/ChannelPositionFollower.h"

#include <QMetaProperty>
#include <QPointer>

#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"

namespace {

// Becomes null when the owner deletes the follower, so the next keep makes a fresh one; while it
// lives, a later caller's owner is ignored.
QPointer<ChannelPositionFollower> inUse;

QString channelGroup(int channel)
{
    return channel == 1 ? QStringLiteral("TransducerSetup1") : QStringLiteral("TransducerSetup2");
}

EsTransducerSetup* transducerSetup(int channel)
{
    ESTransducerSelectSetup* channels = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return channel == 1 ? channels->TransducerSetup1() : channels->TransducerSetup2();
}

// Every setting of the channel is shown under its name followed by the channel's position; the runtime
// pages' range never carries one. A name that reads so already is left alone: it is neither relaid nor repainted.
void setChannelNameSuffix(const QString& position, int channel)
{
    const QString group = channelGroup(channel);
    SetupDataInfo* descriptors = ESDataInfoClass::instance()->getSetupDataInfo();
    const QMetaObject* meta = transducerSetup(channel)->metaObject();
    const auto name = [](SetupPropertyInfo* info, const QString& suffix) {
        if (info && info->getNameSuffix() != suffix)
            info->setNameSuffix(suffix);
    };
    // Starts at 1 because property 0 is QObject's own objectName; properties without a descriptor
    // are skipped.
    for (int i = 1; i < meta->propertyCount(); ++i)
        name(descriptors->getSetupPropertyInfo(QString::fromLatin1(meta->property(i).name()), group), position);
    // Runs after the loop, so that a position given there to this channel's Range is cleared
    // again.
    for (int other : {1, 2})
        name(descriptors->getSetupPropertyInfo(QStringLiteral("Range"), channelGroup(other)), QString());
}

} // namespace

ChannelPositionFollower* ChannelPositionFollower::keep(QObject* owner)
{
    if (!inUse)
        inUse = new ChannelPositionFollower(owner);
    return inUse;
}

ChannelPositionFollower::ChannelPositionFollower(QObject* owner)
    : QObject(owner)
{
    SetupDataInfo* descriptors = ESDataInfoClass::instance()->getSetupDataInfo();
    for (int channel : {1, 2}) {
        // The channel is captured by value because the work runs after this loop has ended.
        channelNames[channel - 1] = new PacedAction([this, channel] { showPosition(channel); },
                                                    PacedAction::frameIntervalMs,
                                                    QStringLiteral("channel_name_%1_frame_timer").arg(channel), this);
        if (EnumPropertyInfo* position = descriptors->getEnumPropertyInfo(QStringLiteral("Position"), channelGroup(channel)))
            connect(position, &PropertyInfo::valueChanged, this,
                    [this, channel](const QString& value) { positionChanged(value, channel); });
    }
}

void ChannelPositionFollower::positionChanged(const QString& position, int channel)
{
    positionToShow[channel - 1] = position;
    // A disconnected position leaves the stored name alone: "Fwd" followed by "Not Connected"
    // within one frame switches the page off, yet still names the settings after "Fwd".
    if (!position.contains(QLatin1String("Not Connected"))) {
        channelNameToShow[channel - 1] = position;
        channelNamePending[channel - 1] = true;
    }
    // Requested for a disconnected position too, since the page must then go off.
    channelNames[channel - 1]->request();
}

void ChannelPositionFollower::showPosition(int channel)
{
    const QString& position = positionToShow[channel - 1];
    const bool connected = !position.contains(QLatin1String("Not Connected"));
    const QString shown = connected ? QStringLiteral("ON") : QStringLiteral("off");
    const QString page = channel == 1 ? QStringLiteral("RuntimeScreenSetupA") : QStringLiteral("RuntimeScreenSetupB");
    SetupDataInfo* local = ESDataInfoClass::instance()->getLocalSettingsDataInfo();
    if (EnumPropertyInfo* own = local->getEnumPropertyInfo(QStringLiteral("ShowPage"), page))
        own->setCurrentValueToDisplay(shown);
    if (!SystemInformation::instance()->isHdx100) {
        if (EnumPropertyInfo* both = local->getEnumPropertyInfo(QStringLiteral("ShowPage"), QStringLiteral("RuntimeScreenSetupC")))
            both->setCurrentValueToDisplay(shown);
    }
    // Skips the walk over the channel's properties when only disconnected positions came since the
    // last frame.
    if (channelNamePending[channel - 1]) {
        channelNamePending[channel - 1] = false;
        setChannelNameSuffix(channelNameToShow[channel - 1], channel);
    }
}
