#ifndef PACEDSENDER_H
#define PACEDSENDER_H

#include <QByteArrayList>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <thread>

#include "CommsFixtures.h"
#include "comms/Udp61162450Controller.h"

// One-line sentence datagrams of the connected "SD0108", each with its own group and line numbers.
inline QByteArrayList sentenceDatagrams(int count)
{
    QByteArrayList datagrams;
    for (int i = 0; i < count; ++i) {
        const QString fields = QString("g:1-1-%1,s:SD0108,n:%2").arg(i % 99 + 1).arg(i % 999 + 1);
        datagrams.append(sentenceDatagram({tagLine(fields, "$IIDPT,12.3,0.5*75")}));
    }
    return datagrams;
}

// Sends the datagrams at the rate (0: as fast as possible) from a thread of its own while this thread
// runs the event loop; returns how many arrived, counted by `arrived`, once all did or nothing more came
// for 500 ms of event processing after the sender finished.
inline int paced(const QByteArrayList& datagrams, double perSecond, const QString& group, quint16 port,
                 const std::atomic<int>& arrived, int expected, double* seconds)
{
    std::atomic<bool> done{false};
    QElapsedTimer clock;
    clock.start();
    std::thread sender([&] {
        QUdpSocket socket;
        const QHostAddress address(group);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < datagrams.size(); ++i) {
            if (perSecond > 0) {
                const auto due = start + std::chrono::nanoseconds(qint64(double(i) * 1e9 / perSecond));
                while (std::chrono::steady_clock::now() < due) {
                }
            }
            socket.writeDatagram(datagrams.at(i), address, port);
        }
        done = true;
    });
    QElapsedTimer quiet;
    int last = -1;
    while (true) {
        QElapsedTimer step;
        step.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A long read of a socket's backlog holds back what it queued: that time is not quiet.
        if (arrived.load() != last || step.elapsed() > 50) {
            last = arrived.load();
            quiet.start();
        }
        if (done && (last >= expected || quiet.elapsed() > 500))
            break;
    }
    sender.join();
    *seconds = double(clock.nsecsElapsed()) / 1e9;
    return arrived.load();
}

// The receive buffer granted to the socket, with the cap the system sets (net.core.rmem_max); the verdict
// on loss holds only where the buffer granted reaches two megabytes. Linux reports twice the size it
// granted (the other half is its bookkeeping).
inline int reportReceiveBuffer(QUdpSocket* socket)
{
    QFile cap("/proc/sys/net/core/rmem_max");
    const QByteArray rmemMax = cap.open(QIODevice::ReadOnly) ? cap.readAll().trimmed() : QByteArray("unknown");
    const int reported = Udp61162450Controller::receiveBufferBytes(socket);
    const int granted = reported / 2;
    qInfo("receive buffer of the sentence socket: %d bytes asked, %d granted (reported %d), net.core.rmem_max %s",
          Udp61162450Controller::requestedReceiveBufferBytes, granted, reported, rmemMax.constData());
    return granted;
}

#endif // PACEDSENDER_H
