#ifndef COMMUNICATIONSLOGGING_H
#define COMMUNICATIONSLOGGING_H

#include <QObject>
#include <QString>

#include "core/LogToDevice.h"

class CommsLoggingSetup;
class ESStorageDeviceController;
class InputErrorLogger;
class MessageLogger;
class QTimer;

// Root of the communication logs: received sentences, sent sentences and input errors, below
// "<device>/Communication_Logs/" in "Input_Messages/", "Output_Messages/" and "Input_Errors/". The logs
// follow the logging switches of the setup and are written every 60000 ms; on the internal device and the
// SD card every eleventh period saves all of them atomically instead. The application core creates the one
// object before any datagram or sentence arrives; instance() is null until then and again after it is
// destroyed. All logs are written once more before every ending of the program (the quit and the restart:
// ProgramEnding::beforeEnding).
class CommunicationsLogging : public QObject
{
    Q_OBJECT
public:
    // Does nothing when the object exists already.
    static void createInstance(CommsLoggingSetup* setup, ESStorageDeviceController* storage, bool force_internal);
    static CommunicationsLogging* instance();

    // An object without storage or settings that records into the given input-error logger (taken over;
    // without one it makes its own) and never writes by itself: for observing the callers of the logs.
    explicit CommunicationsLogging(InputErrorLogger* inputErrors = nullptr, QObject* parent = nullptr);
    ~CommunicationsLogging() override;

    MessageLogger* inputMessageLogger() const { return inputLogger; }
    MessageLogger* outputMessageLogger() const { return outputLogger; }
    InputErrorLogger* inputErrorLogger() const { return errorLogger; }

private slots:
    void setLoggingDevice(enum_LogToDevice dev);
    void writeLogsToFiles();
    void flushLogsToFiles();

private:
    CommunicationsLogging(CommsLoggingSetup* setup, ESStorageDeviceController* storage, bool force_internal,
                          QObject* parent);
    void createLoggers();
    void connectSettings(CommsLoggingSetup* setup);
    void startWriteTimer();
    bool isDevicePresent() const;

    QString logsFolder;
    QString inputMessagesFolder;
    QString outputMessagesFolder;
    QString inputErrorsFolder;
    ESStorageDeviceController* storageController = nullptr;
    enum_LogToDevice loggingDevice = Internal;
    bool forceInternalDevice = false;
    MessageLogger* inputLogger = nullptr;
    MessageLogger* outputLogger = nullptr;
    InputErrorLogger* errorLogger = nullptr;
    QTimer* writeTimer = nullptr;
    int writeTicks = 0;
};

#endif // COMMUNICATIONSLOGGING_H
