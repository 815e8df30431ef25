/*
 * Drives periodic output from a single-shot timer. A pass stops the timer, counts a tick for each
 * handler selected on some port, gathers the due sentences per port, emits them through the
 * emitter obtained from NmeaHandler and arms the timer again. start() has to supply the ports
 * adapter first: without it the port count is 0, and no handler ticks or sends.
 */
#include "nmea/NmeaPeriodicalSender.h"

#include <QTimer>

#include "data/TmpPortsSetupAdapter.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/SignalEmitter.h"

namespace {
// Sentences that the receivers take only when they come alone in their group.
bool goesAlone(const QString& sentence)
{
    return sentence.contains(QLatin1String("HBT")) || sentence.contains(QLatin1String("DPT"));
}
}

NmeaPeriodicalSender::NmeaPeriodicalSender(QObject* parent)
    : NmeaPeriodicalSender(NmeaHandlerContainer::instance()->getHandlers(), parent)
{
}

NmeaPeriodicalSender::NmeaPeriodicalSender(const QList<NmeaHandler*>& handlers, QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
    , handlers(handlers)
    , emitter(NmeaHandler::getSignalEmitter())
{
    timer->setObjectName(QStringLiteral("periodicalTimer"));
    // Single-shot, because each pass chooses the delay to the next one.
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &NmeaPeriodicalSender::sendPeriodicalFromTimeout);
}

void NmeaPeriodicalSender::start(TmpPortsSetupAdapter* adapter)
{
    portsAdapter = adapter;
    timer->start(intervalMs);
}

void NmeaPeriodicalSender::setInterval(int ms)
{
    intervalMs = ms;
    // A running countdown starts over with the new interval, even a doubled one; a stopped timer
    // stays stopped.
    timer->setInterval(ms);
}

void NmeaPeriodicalSender::sendPeriodicalFromTimeout()
{
    sendPeriodicalMessages(0);
}

void NmeaPeriodicalSender::restartTimer()
{
    timer->start(2 * intervalMs);
}

void NmeaPeriodicalSender::sendPeriodicalMessages(int id)
{
    timer->stop();
    const int portCount = portsAdapter ? portsAdapter->portCount() : 0;
    QList<bool> selected;
    QList<QStringList> due;
    for (int port = 0; port < portCount; ++port) {
        selected.append(false);
        due.append(QStringList());
    }
    QString type;
    for (NmeaHandler* handler : qAsConst(handlers)) {
        type = handler->isProprietary() ? QStringLiteral("PTLV") + handler->getFormatter() : handler->getFormatter();
        bool anySelected = false;
        for (int port = 0; port < portCount; ++port) {
            // The loop index doubles as the Port value, so ports are taken to be numbered from 0
            // without gaps.
            selected[port] = handler->isPeriodic() && handler->getPorts().contains(static_cast<Port>(port));
            anySelected = anySelected || selected.at(port);
        }
        // Skipped before the tick, so a handler without a selected port keeps its count.
        if (!anySelected)
            continue;
        handler->incrementTickCounter();
        // With a period of 3, counts 1 and 2 are passed over and count 3 sends.
        if (handler->getTickCounter() < handler->getPeriod())
            continue;
        handler->resetTickCounter();
        // Built once per handler, so its ports all get the same text.
        const QStringList sentences =
            handler->isMultiSentence() ? handler->getMultiSentenceMessages() : handler->getMessages();
        for (int port = 0; port < portCount; ++port) {
            if (selected.at(port))
                due[port] += sentences;
        }
    }
    for (int port = 0; port < qMin(portCount, due.size()); ++port) {
        QStringList together;
        for (const QString& sentence : qAsConst(due.at(port))) {
            // Emitted at once, so these leave ahead of the port's joint list.
            if (goesAlone(sentence))
                emitList(type, {sentence}, port);
            else
                together.append(sentence);
        }
        if (!together.isEmpty())
            emitList(type, together, port);
    }
    // Armed last, so the time the pass takes comes on top of the interval.
    timer->start(id == 0 ? intervalMs : 2 * intervalMs);
}

void NmeaPeriodicalSender::emitList(const QString& type, const QStringList& sentences, int port)
{
    emit emitter->signalTypeAndCompleteNmeaMessageListWithCustomDestinationSFI(type, sentences,
                                                                               static_cast<Port>(port), QString(),
                                                                               QString());
}
