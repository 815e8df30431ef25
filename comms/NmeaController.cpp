#include "comms/NmeaController.h"

NmeaController::NmeaController(QObject* parent)
    : QObject(parent)
{
}

void NmeaController::simDataReceived(QString data)
{
    Q_UNUSED(data)
}
