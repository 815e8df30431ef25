#ifndef ALERTENGINEFIXTURE_H
#define ALERTENGINEFIXTURE_H

#include <QSignalSpy>
#include <QStringList>

#include "alerts/engine/AlertsController.h"
#include "alerts/engine/AlfController.h"
#include "alerts/engine/AlrController.h"
#include "alerts/SignalExtender.h"
#include "alerts/engine/SingleAlertTypeController.h"
#include "alerts/engine/SystemAlerts.h"
#include "nmea/NmeaMessage.h"

// The sentence the sentence layer makes of an emitted body: "$SD" + formatter + body + "*" + checksum.
inline QString completedSentence(const QString& formatter, const QString& body)
{
    const QString text = "SD" + formatter + body;
    return "$" + text + "*" + calculateChecksum(text);
}

// A whole alert engine from definition rows, its pending connections made, with a spy on every kind of
// sentence body it emits.
class AlertEngineFixture
{
public:
    explicit AlertEngineFixture(const QStringList& rows)
        : engine((settleEarlierRequests(), rows))
        , alf(engine.getAlfController(), &AlfController::alfSentenceContents)
        , alc(engine.getAlfController(), &AlfController::alcSentenceContents)
        , arc(engine.getAlfController(), &AlfController::arcSentenceContents)
        , alr(engine.getAlrController(), &AlrController::alrSentenceContents)
        , alrList(engine.getAlrController(), &AlrController::alrListContents)
    {
        qRegisterMetaType<QList<QString>>("QList<QString>");
        SignalExtender::instance()->connectPendingRequests();
    }

    // Requests filed by objects of earlier tests name objects that are gone; processed after this engine
    // registered, they would reach its objects of the same names.
    static bool settleEarlierRequests()
    {
        SignalExtender::instance()->connectPendingRequests();
        return true;
    }

    SingleAlertTypeController* type(const QString& name) const
    {
        return engine.getAlertsController()->controllerByName(name);
    }

    // The completed sentences of one spy since the last call, oldest first; the spy is emptied.
    static QStringList take(QSignalSpy& spy, const QString& formatter)
    {
        QStringList sentences;
        for (const QList<QVariant>& arguments : qAsConst(spy))
            sentences << completedSentence(formatter, arguments.at(0).toString());
        spy.clear();
        return sentences;
    }
    QStringList takeAlf() { return take(alf, "ALF"); }
    QStringList takeAlr() { return take(alr, "ALR"); }

    // Every completed sentence emitted since the last call, by kind (ALF, ALC, ARC, ALR, ALR lists) and
    // oldest first within a kind; the spies are emptied.
    QStringList takeSentences()
    {
        QStringList sentences;
        for (const QList<QVariant>& arguments : qAsConst(alf))
            sentences << completedSentence("ALF", arguments.at(0).toString());
        for (const QList<QVariant>& arguments : qAsConst(alc))
            sentences << completedSentence("ALC", arguments.at(0).toString());
        for (const QList<QVariant>& arguments : qAsConst(arc))
            sentences << completedSentence("ARC", arguments.at(0).toString());
        for (const QList<QVariant>& arguments : qAsConst(alr))
            sentences << completedSentence("ALR", arguments.at(0).toString());
        for (const QList<QVariant>& arguments : qAsConst(alrList)) {
            for (const QString& body : arguments.at(0).value<QList<QString>>())
                sentences << completedSentence("ALR", body);
        }
        alf.clear();
        alc.clear();
        arc.clear();
        alr.clear();
        alrList.clear();
        return sentences;
    }

    SystemAlerts engine;
    QSignalSpy alf;
    QSignalSpy alc;
    QSignalSpy arc;
    QSignalSpy alr;
    QSignalSpy alrList;
};

const QString alertDeepRow = "AlertDeep,Deep Water,10456,Alert,CatB,WarningToAlarm";
const QString alarmShallowRow = "AlarmShallow,Shallow Water,230,Alarm,CatA,AlarmToAlarm";

#endif // ALERTENGINEFIXTURE_H
