/*
 * Keeps the two channels' ApprovedPrimary flags opposite and moves the "Not Connected" exclusion
 * and the runtime page with them. Changes of either flag arrive in primaryChanged, which may write
 * the other flag through setPrimaryFlag; channel 1's setup object separately drives
 * channelOnePrimaryChanged. The constructor applies the exclusion for the flags as they stand,
 * before a change arrives.
 */
#include "screens/PrimaryChannelRule.h"

#include <QPointer>

#include "core/SystemInformation.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {

QPointer<PrimaryChannelRule> ruleInUse;

const int notConnectedIndex = 4;
// Zero means primary, so the stored value must not be read as a boolean: true is written as 0,
// false as 1.
const int primaryIndex = 0;
const int notPrimaryIndex = 1;
const int pageOn = 0;

QString transducerGroup(int channel)
{
    return channel == 1 ? QStringLiteral("TransducerSetup1") : QStringLiteral("TransducerSetup2");
}

EnumPropertyInfo* transducerEnum(const QString& property, int channel)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property, transducerGroup(channel));
}

EsTransducerSetup* channelOne()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
}

} // namespace

PrimaryChannelRule* PrimaryChannelRule::keep(QObject* owner)
{
    if (!ruleInUse)
        ruleInUse = new PrimaryChannelRule(owner);
    return ruleInUse;
}

PrimaryChannelRule::PrimaryChannelRule(QObject* owner)
    : QObject(owner)
{
    for (int channel : {1, 2}) {
        positions[channel - 1] = transducerEnum(QStringLiteral("Position"), channel);
        primaryFlags[channel - 1] = transducerEnum(QStringLiteral("ApprovedPrimary"), channel);
        if (EnumPropertyInfo* primary = primaryFlags[channel - 1])
            connect(primary, &PropertyInfo::valueChanged, this,
                    [this, channel](const QString& value) { primaryChanged(value, channel); });
    }
    const bool oneChannel = SystemInformation::instance()->isHdx100;
    // With two channels the flag of channel 1 decides alone: 0 gives channel 1, anything else
    // channel 2.
    const int primary = oneChannel || channelOne()->ApprovedPrimary() == primaryIndex ? 1 : 2;
    if (EnumPropertyInfo* position = positions[primary - 1])
        position->setExcludedIndexes({notConnectedIndex}, true);
    if (!oneChannel)
        connect(channelOne(), &EsTransducerSetup::ApprovedPrimaryChanged, this,
                &PrimaryChannelRule::channelOnePrimaryChanged);
}

void PrimaryChannelRule::primaryChanged(const QString& value, int channel)
{
    const int other = channel == 1 ? 2 : 1;
    EnumPropertyInfo* otherPrimary = primaryFlags[other - 1];
    if (!otherPrimary)
        return;
    const bool primary = value == QLatin1String("Yes");
    const QString otherValue = otherPrimary->getCurrentValueToDisplay();
    // Writes only when both texts agree, which ends the nesting: channel 1 turning "Yes" while 2
    // reads "Yes" sets 2 to "No", and that nested call finds "No" against "Yes" and writes
    // nothing.
    if (primary && otherValue == QLatin1String("Yes"))
        setPrimaryFlag(other, false);
    else if (!primary && otherValue == QLatin1String("No"))
        setPrimaryFlag(other, true);
    // A channel that lost the flag stops here; the exclusions are moved by the run for the channel
    // that reads "Yes".
    if (!primary)
        return;
    if (EnumPropertyInfo* ownPosition = positions[channel - 1])
        ownPosition->setExcludedIndexes({notConnectedIndex}, true);
    if (EnumPropertyInfo* otherPosition = positions[other - 1])
        otherPosition->setExcludedIndexes({}, true);
}

void PrimaryChannelRule::setPrimaryFlag(int channel, bool primary)
{
    // The descriptor is not tested for null because primaryChanged, the caller, returns first when
    // it is missing.
    auto* setup = qobject_cast<EsTransducerSetup*>(primaryFlags[channel - 1]->getSourceObject());
    if (!setup)
        return;
    // Stored before sending, since send is given the object and the property name but not the
    // value.
    setup->setApprovedPrimary(primary ? primaryIndex : notPrimaryIndex);
    CoalescedSetupWriter::instance()->send(setup, QStringLiteral("ApprovedPrimary"));
}

void PrimaryChannelRule::channelOnePrimaryChanged(int value)
{
    ESRuntimeScreenSetup* page = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(
        value == primaryIndex ? QStringLiteral("A") : QStringLiteral("B"));
    if (page->getShowPage() != pageOn)
        page->setShowPage(pageOn);
}
