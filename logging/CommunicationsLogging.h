#ifndef COMMUNICATIONSLOGGING_H
#define COMMUNICATIONSLOGGING_H

#include <QObject>

class InputErrorLogger;

// Root of the communication logs. The application core creates the one object before any datagram or
// sentence arrives; instance() is null until then and again after it is destroyed.
class CommunicationsLogging : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of the given input-error logger; without one it makes its own.
    explicit CommunicationsLogging(InputErrorLogger* inputErrors = nullptr, QObject* parent = nullptr);
    ~CommunicationsLogging() override;

    static CommunicationsLogging* instance();

    InputErrorLogger* inputErrorLogger() const { return inputErrors; }

private:
    InputErrorLogger* inputErrors;
};

#endif // COMMUNICATIONSLOGGING_H
