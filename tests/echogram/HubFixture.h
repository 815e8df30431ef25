/*
 * Drives an echo hub directly and turns its signals into text, so that a test can compare what was
 * emitted, and in which order, with a list of strings. Pings go in through addData, time moves
 * only when the test changes the shared clock value, and a refresh happens on request through
 * refreshTick.
 */
#ifndef HUBFIXTURE_H
#define HUBFIXTURE_H

#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QStringList>

#include "EchoTestData.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MultipleES_TransducersBuffer.h"

// An echo hub with a clock the test moves, and a log of every signal it emits, in order.
class HubFixture : public QObject
{
    Q_OBJECT
public:
    HubFixture()
    {
        // The value is static and outlives a fixture, so each new one starts again from 0.
        now = 0;
        hub.setMonotonicClock(&HubFixture::clock);
        connect(&hub, &MultipleES_TransducersBuffer::sigES_NewData, this,
                [this](int channel, int range) { events << QString("newData(%1,%2)").arg(channel).arg(range); });
        connect(&hub, &MultipleES_TransducersBuffer::sendDataToLogger, this,
                [this](const QByteArray& data, const QString& info, int channel) { log("logger", data, info, channel); });
        connect(&hub, &MultipleES_TransducersBuffer::sendRawDataToScope, this,
                [this](const QByteArray& data, const QString& info, int channel) { log("rawScope", data, info, channel); });
        connect(&hub, &MultipleES_TransducersBuffer::sendFilteredDataToScope, this,
                [this](const QByteArray& data, const QString& info, int channel) { log("filteredScope", data, info, channel); });
        connect(&hub, &MultipleES_TransducersBuffer::logHistoryData, this,
                [this](const QString& info, int channel) { events << QString("history(%1,%2)").arg(info).arg(channel); });
    }

    // The head index of every range buffer of a channel, in range order.
    QList<int> heads(int channel) const
    {
        // The hub must have a buffer for every one of these names, as the result is used without a
        // null test.
        QList<int> result;
        for (const char* name : {"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"})
            result << hub.getBuffer(channel, name)->getHeadIndex();
        return result;
    }

    void ping(const QString& kind, int channel, const QString& record = EchoTestData::record(), int size = 500,
              int value = 1)
    {
        hub.addData(EchoTestData::samples(value, size), EchoTestData::header(kind) + record, channel);
    }

    // Calls the slot by name; the direct connection makes it finish before this returns.
    void refreshTick() { QMetaObject::invokeMethod(&hub, "increaseTimeFromRefresh", Qt::DirectConnection); }

    static inline qint64 now = 0;
    MultipleES_TransducersBuffer hub;
    QStringList events;

private:
    // Static, because the hub is given a plain function without an object.
    static qint64 clock() { return now; }
    void log(const char* name, const QByteArray& data, const QString& info, int channel)
    {
        // Reads the first byte, so the data must not be empty. A char may be signed: a sample of
        // 200 is then logged as -56.
        events << QString("%1(%2 bytes of %3,%4,%5)").arg(name).arg(data.size()).arg(int(data.at(0))).arg(info).arg(channel);
    }
};

#endif // HUBFIXTURE_H
