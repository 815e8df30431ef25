/*
 * Binds a press receiver to the frequency setting of one transducer channel and emits a title for
 * that channel. setTransducerChannel replaces the previous binding; later frequency changes pass
 * through followFrequency and the paced title_frame to changeLabelText, which reads the settings
 * afresh.
 */
#include "setup/TransducerFrequencySelector.h"

#include <QAbstractButton>

#include "core/PacedAction.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {
// Null when there is no such setting, as both callers allow for; channel "1" looks in the group
// "TransducerSetup1".
EnumPropertyInfo* channelDescriptor(const QString& property, const QString& channel)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property,
                                                                                 "TransducerSetup" + channel);
}

QString descriptorText(EnumPropertyInfo* descriptor)
{
    return descriptor ? descriptor->getText() : QStringLiteral("-/-");
}
} // namespace

TransducerFrequencySelector::TransducerFrequencySelector(QObject* parent)
    : QObject(parent)
    , title_frame(new PacedAction([this]() { changeLabelText(); }, PacedAction::frameIntervalMs,
                                  "transducerTitleFrameTimer", this))
{
}

void TransducerFrequencySelector::setPressReceiver(QAbstractButton* receiver)
{
    pressReceiver = receiver;
}

void TransducerFrequencySelector::setTransducerChannel(QString channel)
{
    // The old links go first, even if no receiver is set now. Otherwise one press would reach the
    // buttons of both the old and the new channel.
    disconnect(titleConnection);
    disconnect(pressForwarding);
    disconnect(releaseForwarding);
    transducerChannel = channel;
    if (!pressReceiver)
        return;
    if (EnumPropertyInfo* frequency = channelDescriptor("SensorFrequency", transducerChannel)) {
        // Signal to signal: the setting button's own signals reach the descriptor as a touch of it would.
        if (QAbstractButton* button = frequency->getButton()) {
            pressForwarding = connect(pressReceiver, &QAbstractButton::pressed, button, &QAbstractButton::pressed);
            releaseForwarding =
                connect(pressReceiver, &QAbstractButton::released, button, &QAbstractButton::released);
        }
        // The signal's value is dropped, because the title is composed from the current settings
        // when it is emitted.
        titleConnection = connect(frequency, &PropertyInfo::valueChanged, this,
                                  &TransducerFrequencySelector::followFrequency);
    }
    // The new channel's title now, once: a title held back for the frame is this one. The channel's next
    // frequency is titled at once.
    if (!title_frame->flush())
        changeLabelText();
}

void TransducerFrequencySelector::changeLabelText()
{
    // If neither setting is found, the text is "-/-/-/-".
    emit signalRightTitleLableText(descriptorText(channelDescriptor("Position", transducerChannel)) + "/"
                                   + descriptorText(channelDescriptor("SensorFrequency", transducerChannel)));
}

void TransducerFrequencySelector::followFrequency()
{
    title_frame->request();
}
