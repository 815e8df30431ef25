#ifndef COMMSLOGGINGSETUP_H
#define COMMSLOGGINGSETUP_H

#include "data/CommsErrorLoggingSetup.h"
#include "data/CommsLoggingCommonSetup.h"
#include "data/CommsPortLoggingSetup.h"
#include "data/SetupSerializableClass.h"

// What the communication logs record and where: the storage device, the switches for received and
// for sent traffic per port, and the input-error logs. Only its four children hold values and files.
class CommsLoggingSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(CommsLoggingCommonSetup* CommonLoggingSetup READ CommonLoggingSetup CONSTANT)
    Q_PROPERTY(CommsPortLoggingSetup* InputLoggingSetup READ InputLoggingSetup CONSTANT)
    Q_PROPERTY(CommsPortLoggingSetup* OutputLoggingSetup READ OutputLoggingSetup CONSTANT)
    Q_PROPERTY(CommsErrorLoggingSetup* ErrorLoggingSetup READ ErrorLoggingSetup CONSTANT)

public:
    explicit CommsLoggingSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    CommsLoggingSetup(const CommsLoggingSetup& other);

    CommsLoggingCommonSetup* CommonLoggingSetup() const { return common; }
    CommsPortLoggingSetup* InputLoggingSetup() const { return input; }
    CommsPortLoggingSetup* OutputLoggingSetup() const { return output; }
    CommsErrorLoggingSetup* ErrorLoggingSetup() const { return errors; }

private:
    CommsLoggingCommonSetup* common = nullptr;
    CommsPortLoggingSetup* input = nullptr;
    CommsPortLoggingSetup* output = nullptr;
    CommsErrorLoggingSetup* errors = nullptr;
};

#endif // COMMSLOGGINGSETUP_H
