// Image datagrams as a socket of the transport reads them: the socket's check of size and source, the image
// buffer, and the complete images on to the echo hub and its range buffers. Wired as the unit wires them;
// "SD0108", the paired junction box, is connected.
//
// An input is a run of datagrams, each behind its length in two bytes (most significant first); a length of
// 0 stands for a tick of the image buffer's timer. After each input the buffer ticks until every image it
// holds has expired. The hub's clock is the target's: one second further at each delivered image.

#include <QMetaObject>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "echogram/MultipleES_TransducersBuffer.h"

namespace {

struct Unit
{
    EthernetInterfaces* interfaces = nullptr;
    Udp61162450Controller* transport = nullptr;
    socketInterface* sockets = nullptr;
};

Unit* unit = nullptr;
qint64 hubClockMs = 0;

qint64 hubClock()
{
    return hubClockMs;
}

void tick(BinaryInputBuffer* buffer)
{
    QMetaObject::invokeMethod(buffer, "imageTimeout");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzTarget::start(argc, argv);
    ESDataClass* root = ESDataClass::instance();
    ListOfSfisOnNetwork::instance()->connectSfi(QStringLiteral("SD0108"));
    unit = new Unit;
    unit->interfaces = new EthernetInterfaces(nullptr, QStringLiteral("eth0"));
    unit->transport = new Udp61162450Controller(unit->interfaces);
    unit->sockets = new socketInterface(unit->transport);
    BinaryTransmissionController* binary = unit->transport->getBinaryTransmissionController();
    QObject::connect(unit->sockets, &socketInterface::recievedBinaryMessage, binary,
                     &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
    MultipleES_TransducersBuffer* hub = root->getTransducersBuffer();
    hub->setMonotonicClock(hubClock);
    QObject::connect(binary->getBinaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage, hub,
                     &MultipleES_TransducersBuffer::addData);
    QObject::connect(binary->getBinaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage, [] { hubClockMs += 1000; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BinaryInputBuffer* buffer = unit->transport->getBinaryTransmissionController()->getBinaryInputBuffer();
    const QString firstConnected = ListOfSfisOnNetwork::instance()->getFirstConnectedSfi();
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t length = size_t(data[at]) << 8 | data[at + 1];
        at += 2;
        if (length == 0) {
            tick(buffer);
            continue;
        }
        const size_t taken = qMin(length, size - at);
        unit->sockets->examineBinaryDatagram(QByteArray(reinterpret_cast<const char*>(data) + at, int(taken)),
                                             firstConnected);
        FuzzTarget::deliverPostedEvents();
        at += taken;
    }
    for (int i = 0; i <= BinaryInputBuffer::ticksToComplete; ++i)
        tick(buffer);
    FuzzTarget::deliverPostedEvents();
    return 0;
}
