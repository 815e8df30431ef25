// NMEA 0183 lines from a serial port of a "LINUX" unit (the identity on which received lines are routed):
// the serial reader's line collection, the port controller, the routing and the sentence handlers, with
// the records a proprietary sentence carries on to the data model. Wired as the unit wires them.
//
// An input is a first byte and the bytes the port delivers, in reads separated by the byte 0xFF. The first
// byte's two lowest bits choose the port (modulo the three ports); its next bit set has the checksums of the
// sentences repaired first, so that a changed line reaches what lies behind the checksum check. After each
// input a line feed ends the line the reader holds, and the settings go back to their defaults.

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "SentenceChecksums.h"
#include "comms/NmeaController.h"
#include "comms/NmeaParserClass.h"
#include "comms/NmeaPorts.h"
#include "comms/NmeaPortsCommunicationController.h"
#include "comms/SerialReader.h"
#include "core/SystemInformation.h"
#include "data/SerializationController.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {
NmeaPorts* ports = nullptr;
} // namespace

QByteArray FuzzTarget::state()
{
    return FuzzTarget::settingsState();
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SystemInformation::installForTesting(new SystemInformation(QStringLiteral("CU"), QStringLiteral("CU"),
                                                               QStringLiteral("LINUX"), QStringLiteral("HDX200"),
                                                               QStringLiteral("SD"), QStringLiteral("161")));
    FuzzTarget::start(argc, argv);
    ESDataClass::instance();
    NmeaHandlerContainer::instance();
    ports = new NmeaPorts;
    // No device below the target's folder: the readers stay closed and take only what they are given.
    ports->createPorts();
    auto* serial = new NmeaPortsCommunicationController(ports);
    auto* router = new NmeaController;
    QObject::connect(serial, &NmeaPortsCommunicationController::receivedNmeaListFromSerial, router,
                     &NmeaController::handleReceivedNmeaList);
    QObject::connect(router->getNmeaParser(), &NmeaParserClass::dataReceived, SerializationController::instance(),
                     &SerializationController::deserializeData);
    QObject::connect(router->getNmeaParser(), &NmeaParserClass::dataReceived,
                     [](const QString& record, const QString& source) {
                         FuzzTarget::reach(source.toUtf8() + ": " + record.toUtf8());
                     });
    for (SerialReader* reader : ports->getPorts()) {
        QObject::connect(reader, &SerialReader::lineReceived, [](const QString& line, int port) {
            FuzzTarget::reach(QByteArray::number(port) + " " + line.toUtf8());
        });
    }
    // The settings as the start left them, noted for the reset after each input.
    FuzzTarget::resetSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    SerialReader* reader = ports->getPort((data[0] & 3) % ports->getPorts().size());
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    if (data[0] & 4)
        bytes = withRepairedChecksums(bytes);
    const QList<QByteArray> reads = bytes.split('\xff');
    for (const QByteArray& read : reads) {
        reader->receiveBytes(read);
        FuzzTarget::deliverPostedEvents();
    }
    reader->receiveBytes("\n");
    FuzzTarget::deliverPostedEvents();
    if (FuzzTarget::recording())
        FuzzTarget::reach(FuzzTarget::settingsState());
    FuzzTarget::resetSettings();
    FuzzTarget::deliverPostedEvents();
    return 0;
}
