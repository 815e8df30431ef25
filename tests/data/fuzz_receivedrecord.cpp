// Records as the parser hands them to the data model from a transfer group of the paired junction box
// ("SD0108"): setups, single properties, runtime values, alerts, marks and the communication information.
//
// An input is a run of records, one a line (UTF-8). After each input the settings go back to their
// defaults.

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "data/SerializationController.h"

QByteArray FuzzTarget::state()
{
    return FuzzTarget::settingsState();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzTarget::start(argc, argv);
    ESDataClass::instance();
    SerializationController::instance();
    // The settings as the start left them, noted for the reset after each input.
    FuzzTarget::resetSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QStringList records = input.split(QLatin1Char('\n'));
    for (const QString& record : records) {
        SerializationController::instance()->deserializeData(record, QStringLiteral("SD0108"));
        FuzzTarget::deliverPostedEvents();
    }
    if (FuzzTarget::recording())
        FuzzTarget::reach(FuzzTarget::settingsState());
    FuzzTarget::resetSettings();
    FuzzTarget::deliverPostedEvents();
    return 0;
}
