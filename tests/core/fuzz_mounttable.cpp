// The mount table as the storage-device check of a "LINUX" unit reads it ("/etc/mtab" below the platform
// layer's root): the mount points found, the USB stick and the SD card announced present or absent, their log
// folders made. The check is the one the controller's timer runs; the listing of a stick's files that comes
// before its announcement is waited for.
//
// An input is the table's content. After each input an empty table is checked, so that both devices are
// absent again, as at the start.

#include <QFile>
#include <QMetaObject>
#include <QThreadPool>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "core/ESStorageDeviceController.h"
#include "core/SystemInformation.h"

namespace {
ESStorageDeviceController* controller = nullptr;
QString tablePath;

void check(const QByteArray& table)
{
    {
        QFile file(tablePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(table) != table.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(tablePath), qPrintable(file.errorString()));
            std::abort();
        }
    }
    QMetaObject::invokeMethod(controller, "checkForDevices");
    QThreadPool::globalInstance()->waitForDone();
    FuzzTarget::deliverPostedEvents();
}
} // namespace

QByteArray FuzzTarget::state()
{
    return QByteArray("usb ") + (controller->isUsbPresent() ? "1" : "0") + " sd "
        + (controller->isSdPresent() ? "1" : "0");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SystemInformation::installForTesting(new SystemInformation(QStringLiteral("CU"), QStringLiteral("CU"),
                                                               QStringLiteral("LINUX"), QStringLiteral("HDX200"),
                                                               QStringLiteral("SD"), QStringLiteral("161")));
    FuzzTarget::start(argc, argv);
    QDir().mkpath(PlatformLayer::path(QStringLiteral("/etc")));
    tablePath = PlatformLayer::path(QStringLiteral("/etc/mtab"));
    controller = new ESStorageDeviceController;
    QObject::connect(controller, &ESStorageDeviceController::esDevicePresenceChanged,
                     [](enum_LogToDevice device, bool present) {
                         FuzzTarget::reach("device " + QByteArray::number(int(device)) + (present ? " on" : " off"));
                     });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    check(QByteArray());
    return 0;
}
