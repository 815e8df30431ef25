#ifndef MULTICASTFIXTURES_H
#define MULTICASTFIXTURES_H

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QStringList>
#include <QUdpSocket>

// True when the process sees no network interface but the loopback: the private namespace the multicast
// tests must run in.
inline bool insidePrivateNetworkNamespace()
{
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& candidate : all) {
        if (candidate.name() != QLatin1String("lo"))
            return false;
    }
    return !all.isEmpty();
}

// Every debug line written while it lives, passed on to the handler it replaced.
class MessageCapture
{
public:
    MessageCapture()
    {
        current() = this;
        previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(previous);
        current() = nullptr;
    }
    int count(const QString& start) const
    {
        int found = 0;
        for (const QString& line : lines)
            found += line.startsWith(start) ? 1 : 0;
        return found;
    }

    QStringList lines;

private:
    static MessageCapture*& current()
    {
        static MessageCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        MessageCapture* capture = current();
        if (!capture)
            return;
        capture->lines.append(text);
        if (capture->previous)
            capture->previous(type, context, text);
    }

    QtMessageHandler previous = nullptr;
};

// A socket of the test on the loopback: sends to any group, and receives a group when joined to it.
inline QUdpSocket* groupMember(const QString& group, quint16 port, QObject* parent)
{
    auto* socket = new QUdpSocket(parent);
    socket->bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    socket->joinMulticastGroup(QHostAddress(group), QNetworkInterface::interfaceFromName("lo"));
    return socket;
}

inline QByteArrayList drain(QUdpSocket* socket)
{
    QByteArrayList received;
    while (socket->hasPendingDatagrams())
        received.append(socket->receiveDatagram().data());
    return received;
}

#endif // MULTICASTFIXTURES_H
