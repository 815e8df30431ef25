#include "logging/CommunicationsLogging.h"

#include "logging/InputErrorLogger.h"

namespace {
CommunicationsLogging* current = nullptr;
}

CommunicationsLogging::CommunicationsLogging(InputErrorLogger* inputErrors, QObject* parent)
    : QObject(parent)
    , inputErrors(inputErrors ? inputErrors : new InputErrorLogger)
{
    this->inputErrors->setParent(this);
    if (!current)
        current = this;
}

CommunicationsLogging::~CommunicationsLogging()
{
    if (current == this)
        current = nullptr;
}

CommunicationsLogging* CommunicationsLogging::instance()
{
    return current;
}
