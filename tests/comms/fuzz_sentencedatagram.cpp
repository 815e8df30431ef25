// Sentence datagrams as a socket of the transport reads them: the socket's checks, the group buffer, the
// routing of complete groups to the parser and the sentence handlers, and the records they carry to the
// data model. Wired as the unit wires them; "SD0108", the paired junction box, is connected.
//
// An input is a run of datagrams separated by the byte 0xFF (which no sentence datagram holds); an empty one
// stands for a tick of the group buffer's timer. The first byte's lowest bit chooses the interface (1 is the
// internal one); its next bit set has the checksums of the datagrams repaired first, so that a changed datagram
// reaches what lies behind the checksum checks. After each input the group buffer ticks until every group it
// holds has expired, the settings go back to those of the start, and so do the lists of SFIs (a PAIR sentence
// connects others, and the socket lets datagrams through only from connected SFIs).

#include <QMetaObject>

#include <cstdint>

#include "FuzzTargetSetup.h"
#include "SentenceChecksums.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "comms/Udp61162450Controller.h"
#include "comms/socketInterface.h"
#include "core/EthernetInterfaces.h"
#include "data/SerializationController.h"
#include "nmea/NmeaHandlerContainer.h"

namespace {

// A group still incomplete at its 22nd tick expires.
constexpr int ticksToExpire = 22;

struct Unit
{
    EthernetInterfaces* interfaces = nullptr;
    Udp61162450Controller* transport = nullptr;
    socketInterface* sockets = nullptr;
    NmeaController* router = nullptr;
};

Unit* unit = nullptr;

void tick(NmeaInputBuffer* buffer)
{
    QMetaObject::invokeMethod(buffer, "groupTimedOut");
}

// The lists of SFIs as the set-up left them: "SD0108" seen and connected, and nothing else.
QByteArray sfiState()
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    return "seen " + sfis->getSfisOnNetwork().join(QLatin1Char(' ')).toUtf8() + "\nconnected "
        + sfis->getConnectedSfis().join(QLatin1Char(' ')).toUtf8() + "\ndisplays "
        + sfis->getConnectedDisplaySfis().join(QLatin1Char(' ')).toUtf8() + '\n';
}

QStringList startSfis;

void restoreSfis()
{
    ListOfSfisOnNetwork* sfis = ListOfSfisOnNetwork::instance();
    if (sfis->getSfisOnNetwork() == startSfis && sfis->getConnectedSfis() == QStringList{QStringLiteral("SD0108")})
        return;
    const QStringList seen = sfis->getSfisOnNetwork();
    for (const QString& sfi : seen) {
        if (!startSfis.contains(sfi))
            sfis->removeSfi(sfi);
    }
    sfis->connectSfi(QStringLiteral("SD0108"));
}

} // namespace

QByteArray FuzzTarget::state()
{
    return FuzzTarget::settingsState() + sfiState() + "groups "
        + QByteArray::number(unit->transport->getNmeaOverUdpController()->getInputBuffer()->groupCount());
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzTarget::start(argc, argv);
    ESDataClass::instance();
    NmeaHandlerContainer::instance();
    ListOfSfisOnNetwork::instance()->connectSfi(QStringLiteral("SD0108"));
    unit = new Unit;
    unit->interfaces = new EthernetInterfaces(nullptr, QStringLiteral("eth0"));
    unit->transport = new Udp61162450Controller(unit->interfaces);
    unit->sockets = new socketInterface(unit->transport);
    unit->router = new NmeaController;
    NmeaOverUdpController* overUdp = unit->transport->getNmeaOverUdpController();
    QObject::connect(unit->sockets, &socketInterface::recievedMessage, overUdp,
                     &NmeaOverUdpController::processReceivedDatagram, Qt::QueuedConnection);
    QObject::connect(overUdp->getInputBuffer(), &NmeaInputBuffer::parse, unit->router,
                     &NmeaController::handleReceivedNmeaList);
    QObject::connect(unit->router->getNmeaParser(), &NmeaParserClass::dataReceived,
                     SerializationController::instance(), &SerializationController::deserializeData);
    QObject::connect(unit->router->getNmeaParser(), &NmeaParserClass::dataReceived,
                     [](const QString& record, const QString& source) {
                         FuzzTarget::reach(source.toUtf8() + ": " + record.toUtf8());
                     });
    // The settings and SFIs as the start left them, noted for the reset after each input.
    FuzzTarget::resetSettings();
    startSfis = ListOfSfisOnNetwork::instance()->getSfisOnNetwork();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool internal = data[0] & 1;
    const bool repair = data[0] & 2;
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    NmeaInputBuffer* buffer = unit->transport->getNmeaOverUdpController()->getInputBuffer();
    const QList<QByteArray> datagrams = input.split('\xff');
    for (QByteArray datagram : datagrams) {
        if (datagram.isEmpty()) {
            tick(buffer);
            continue;
        }
        if (repair)
            datagram = withRepairedChecksums(datagram);
        unit->sockets->examineSentenceDatagram(datagram, internal);
        FuzzTarget::deliverPostedEvents();
    }
    for (int i = 0; i < ticksToExpire && buffer->groupCount() > 0; ++i)
        tick(buffer);
    if (FuzzTarget::recording())
        FuzzTarget::reach(FuzzTarget::settingsState() + sfiState());
    FuzzTarget::resetSettings();
    restoreSfis();
    FuzzTarget::deliverPostedEvents();
    return 0;
}
