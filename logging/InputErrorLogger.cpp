#include "logging/InputErrorLogger.h"

InputErrorLogger::InputErrorLogger(QObject* parent)
    : QObject(parent)
{
}

void InputErrorLogger::logUdpDatagramErrorToFile(NmeaOverUdpErrorType, const QString&)
{
}

void InputErrorLogger::logUdpDatagramErrorToFile(BinaryOverUdpErrorType, const QString&)
{
}
