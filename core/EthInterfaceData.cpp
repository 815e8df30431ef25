/*
 * Finds a network interface and keeps the address texts meant for it. The setters check a text and
 * store it in the record only; they do not change the running interface. The start and stop slots
 * hand the interface's name to the system's ifup and ifdown programs through the platform layer's
 * command runner.
 */
#include "core/EthInterfaceData.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

#include "core/CommandRunner.h"
#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

namespace {
const int commandTimeoutMsecs = 10000;
const QString stopProgram = QStringLiteral("/sbin/ifdown");
const QString startProgram = QStringLiteral("/sbin/ifup");

bool onBoard()
{
    return SystemInformation::instance()->isLinux;
}
}

EthInterfaceData::EthInterfaceData(const QString& name, QObject* parent)
    : QObject(parent)
    , name(name)
    , networkInterface(new QNetworkInterface(QNetworkInterface::interfaceFromIndex(3)))
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    // The interface with index 3 stands unless a name matches. The loop runs to the end, so the
    // last match would win.
    for (const QNetworkInterface& candidate : all) {
        if (candidate.humanReadableName() == name)
            *networkInterface = candidate;
    }
    valid = networkInterface->isValid();
}

EthInterfaceData::~EthInterfaceData() = default;

bool EthInterfaceData::isDottedIPv4(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])(\\.(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])){3}\\z"));
    QHostAddress address;
    return pattern.match(text).hasMatch() && address.setAddress(text)
        && address.protocol() == QAbstractSocket::IPv4Protocol;
}

bool EthInterfaceData::isMacAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}\\z"));
    return pattern.match(text).hasMatch();
}

// Returns true only when the field took a new value; setIP relies on this to signal real changes
// only. A refused text leaves the field as it was.
bool EthInterfaceData::takeAddress(const QString& what, const QString& text, QString& field)
{
    if (!onBoard())
        return false;
    if (!isDottedIPv4(text)) {
        qDebug().noquote() << "EthInterfaceData - " + what + " refused: " + text;
        return false;
    }
    if (text == field)
        return false;
    field = text;
    return true;
}

void EthInterfaceData::setIP(QString IP)
{
    if (takeAddress(QStringLiteral("IP"), IP, ip))
        emit changedIP();
}

void EthInterfaceData::setNetmask(QString newNetmask)
{
    takeAddress(QStringLiteral("netmask"), newNetmask, netmask);
}

void EthInterfaceData::setGateway(QString newGateway)
{
    takeAddress(QStringLiteral("gateway"), newGateway, gateway);
}

void EthInterfaceData::setMAC(QString MAC)
{
    if (!onBoard())
        return;
    if (!isMacAddress(MAC)) {
        qDebug().noquote() << "EthInterfaceData - MAC refused: " + MAC;
        return;
    }
    // Stored as given, with the case of its letters unchanged.
    mac = MAC;
}

void EthInterfaceData::restart()
{
    // The interface is taken down before it is brought up; the start is tried whatever came of the
    // stop.
    stopInterface();
    startInterface();
}

void EthInterfaceData::stopInterface()
{
    if (onBoard())
        PlatformLayer::commandRunner()->run(stopProgram, {name}, commandTimeoutMsecs);
}

void EthInterfaceData::startInterface()
{
    if (onBoard())
        PlatformLayer::commandRunner()->run(startProgram, {name}, commandTimeoutMsecs);
}
