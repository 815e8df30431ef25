#ifndef HISTORYWEBSERVER_H
#define HISTORYWEBSERVER_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include "HistoryFixtures.h"
#include "KeptTemporaryDir.h"

// The junction box's web server: answers GET of the files it holds, "404" for anything else, and notes
// every path asked for. It listens on port 80 of a loopback address, as the download program asks there.
class HistoryWebServer : public QObject
{
public:
    explicit HistoryWebServer(QObject* parent = nullptr)
        : QObject(parent)
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool listen(const QString& address = QStringLiteral("127.0.0.5")) { return server.listen(QHostAddress(address), 80); }

    QMap<QString, QByteArray> files;
    QStringList requested;

private:
    void answer(QTcpSocket* socket)
    {
        buffered[socket] += socket->readAll();
        if (!buffered[socket].contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffered.take(socket).split('\n').first().trimmed().split(' ');
        const QString path = QString::fromLatin1(requestLine.value(1));
        requested << path;
        QByteArray reply;
        if (requestLine.value(0) == "GET" && files.contains(path)) {
            const QByteArray body = files.value(path);
            reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        } else {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QMap<QTcpSocket*, QByteArray> buffered;
};

// The bytes of a history file of the junction box: the data points, ten seconds apart from 08:00:00 UTC,
// then a "Manual" mark ten seconds after the last point. Empty when it cannot be written.
inline QByteArray historyFileBytes(int dataPoints, float depth)
{
    using namespace HistoryFiles;
    QList<BasicHistoryPoint> points;
    for (int i = 0; i < dataPoints; ++i)
        points << dataPoint(utc(8, 0, 0).addSecs(10 * i), depth);
    points << markPoint(utc(8, 0, 0).addSecs(10 * dataPoints), "Manual");
    const KeptTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("HDX_History"));
    if (!folder.isValid() || !writeHistoryFile(path, points))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The environment's proxy would take the download program's requests away from the loopback.
inline void clearProxies()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
}

// Prepares a working folder as the run command does (scripts/prepare-run-folder.sh); the script's error
// output, or an empty text when it succeeded.
inline QString prepareRunFolder(const QString& repository, const QString& folder)
{
    QProcess script;
    script.start(QStringLiteral("bash"), {repository + QStringLiteral("/scripts/prepare-run-folder.sh"), folder});
    if (!script.waitForFinished(30000))
        return QStringLiteral("prepare-run-folder.sh did not end");
    const QString errors = QString::fromLocal8Bit(script.readAllStandardError());
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return QStringLiteral("prepare-run-folder.sh failed: ") + errors;
    return errors;
}

#endif // HISTORYWEBSERVER_H
