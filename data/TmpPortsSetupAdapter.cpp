#include "data/TmpPortsSetupAdapter.h"

#include <QMetaProperty>

#include "comms/Port.h"
#include "data/ESCommunicationsSetup.h"

TmpPortsSetupAdapter::TmpPortsSetupAdapter(ESCommunicationsSetup* setup, QObject* parent)
    : QObject(parent)
    , setup(setup)
{
    // The settings of a port setup, from property index 1 on: the object name is no setting.
    const QMetaObject& meta = ESPortSetup::staticMetaObject;
    for (int i = 1; i < meta.propertyCount(); ++i)
        propertyIndexes.insert(QString::fromLatin1(meta.property(i).name()), i);
}

bool TmpPortsSetupAdapter::isMessageEnabled(const QString& sentence, int port) const
{
    // Serial_2 and the display unit's own ports never send through this question.
    if (port != Serial_1 && port != Serial_3 && port != UDP)
        return false;
    const auto entry = propertyIndexes.constFind(sentence);
    if (entry == propertyIndexes.constEnd())
        return false;
    const ESPortSetup* portSetup = setup->portSetup(port);
    return ESPortSetup::staticMetaObject.property(*entry).read(portSetup).toInt() == 0;
}

int TmpPortsSetupAdapter::portCount() const
{
    return 4;
}

bool TmpPortsSetupAdapter::isInputMessageEnabled(const QString&, int) const
{
    return true;
}
