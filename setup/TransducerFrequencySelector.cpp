#include "setup/TransducerFrequencySelector.h"

#include <QAbstractButton>

#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {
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
{
}

void TransducerFrequencySelector::setPressReceiver(QAbstractButton* receiver)
{
    pressReceiver = receiver;
}

void TransducerFrequencySelector::setTransducerChannel(QString channel)
{
    disconnect(titleConnection);
    transducerChannel = channel;
    if (!pressReceiver)
        return;
    if (EnumPropertyInfo* frequency = channelDescriptor("SensorFrequency", transducerChannel))
        titleConnection = connect(frequency, &PropertyInfo::valueChanged, this,
                                  &TransducerFrequencySelector::changeLabelText);
    changeLabelText();
}

void TransducerFrequencySelector::changeLabelText()
{
    emit signalRightTitleLableText(descriptorText(channelDescriptor("Position", transducerChannel)) + "/"
                                   + descriptorText(channelDescriptor("SensorFrequency", transducerChannel)));
}
