#ifndef PACEDSENDER_H
#define PACEDSENDER_H

#include <QByteArrayList>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <thread>

#include "CommsFixtures.h"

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

#endif // PACEDSENDER_H
