// Image datagrams as a socket of the transport reads them: the socket's check of size and source, the image
// buffer, and the complete images on to the echo hub and its range buffers. Wired as the unit wires them;
// "SD0108", the paired junction box, is connected.
//
// An input is a run of datagrams, each behind its length in two bytes (most significant first); a length of
// 0 stands for a tick of the image buffer's timer. After each input the buffer ticks until every image it
// holds has expired. Each input that delivers an image has a hub of its own, as a newly started unit has
// (made at the first image: its range buffers are large), whose clock is the target's: it starts at 0 and goes
// one second further at each delivered image.

#include <QCryptographicHash>
#include <QMetaObject>

#include <cstdint>
#include <memory>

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

// The lists of SFIs as the set-up left them: "SD0108" seen and connected, and nothing else.
QByteArray sfiState()
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    return "seen " + sfis->getSfisOnNetwork().join(QLatin1Char(' ')).toUtf8() + "\nconnected "
        + sfis->getConnectedSfis().join(QLatin1Char(' ')).toUtf8() + '\n';
}

} // namespace

QByteArray FuzzTarget::state()
{
    return sfiState() + "images "
        + QByteArray::number(unit->transport->getBinaryTransmissionController()->getBinaryInputBuffer()->imageCount())
        + "\nclock " + QByteArray::number(hubClockMs);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzTarget::start(argc, argv);
    ESDataClass::instance();
    ListOfSfisOnNetwork::instance()->connectSfi(QStringLiteral("SD0108"));
    unit = new Unit;
    unit->interfaces = new EthernetInterfaces(nullptr, QStringLiteral("eth0"));
    unit->transport = new Udp61162450Controller(unit->interfaces);
    unit->sockets = new socketInterface(unit->transport);
    BinaryTransmissionController* binary = unit->transport->getBinaryTransmissionController();
    QObject::connect(unit->sockets, &socketInterface::recievedBinaryMessage, binary,
                     &BinaryTransmissionController::processRecievedBinaryDatagram, Qt::QueuedConnection);
    QObject::connect(binary->getBinaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage,
                     [](const QByteArray& image, const QString& info, int channel) {
                         hubClockMs += 1000;
                         if (FuzzTarget::recording())
                             FuzzTarget::reach("image " + QCryptographicHash::hash(image, QCryptographicHash::Sha1).toHex()
                                               + ' ' + info.toUtf8() + ' ' + QByteArray::number(channel));
                     });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BinaryInputBuffer* buffer = unit->transport->getBinaryTransmissionController()->getBinaryInputBuffer();
    std::unique_ptr<MultipleES_TransducersBuffer> hub;
    const QMetaObject::Connection delivery = QObject::connect(
        buffer, &BinaryInputBuffer::useBinaryMessage,
        [&hub](const QByteArray& image, const QString& info, int channel) {
            if (!hub) {
                hub.reset(new MultipleES_TransducersBuffer);
                hub->setMonotonicClock(hubClock);
                QObject::connect(hub.get(), &MultipleES_TransducersBuffer::sigES_NewData, [](int channel, int range) {
                    FuzzTarget::reach("new data " + QByteArray::number(channel) + ' ' + QByteArray::number(range));
                });
            }
            hub->addData(image, info, channel);
        });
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
    QObject::disconnect(delivery);
    hubClockMs = 0;
    return 0;
}
