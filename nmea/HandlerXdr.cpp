/*
 * Takes drafts out of received transducer measurements and writes them to the transducer setups
 * mounted at the named position. Each measurement goes through the name lookup, the range check
 * and the match against both setups, and one that fails is skipped without stopping the rest.
 */
#include "nmea/HandlerXdr.h"

#include <QDebug>

#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "nmea/MsgXdr.h"

namespace {
// The greatest draft the transducer setups take.
const double maximumDraft = 50.0;
// These numbers are compared with the Position() setting of the setups, so they must not be
// renumbered alone.
enum Location { FwdPosition = 0, AftPosition = 1, PortPosition = 2, StrbPosition = 3 };
}

HandlerXdr::HandlerXdr(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("XDR"), false, parent)
{
}

// The first match wins, so the order of the tests counts: a name holding both "fwd" and "port"
// gives 0, not 2. Without a match the result is -1.
int HandlerXdr::positionOfName(const QString& name)
{
    const auto has = [&name](const char* word) { return name.contains(QLatin1String(word), Qt::CaseInsensitive); };
    if (has("fwd") || has("forward"))
        return FwdPosition;
    if (has("aft") || has("after"))
        return AftPosition;
    if (has("prt") || has("port"))
        return PortPosition;
    if (has("str") || has("starboard"))
        return StrbPosition;
    return -1;
}

void HandlerXdr::handleReceivedMessage(NmeaMessage* message)
{
    auto* measurements = qobject_cast<MsgXdr*>(message);
    if (!measurements)
        return;
    ESTransducerSelectSetup* transducers = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    const QStringList names = measurements->getNames();
    const QList<float> values = measurements->getValues();
    for (int i = 0; i < names.size(); ++i) {
        const int position = positionOfName(names.at(i));
        if (position < 0)
            continue;
        // Names and values are paired by index, so there must be a value for each name.
        const double draft = values.at(i);
        // A faulty measurement must not reach the settings file and the junction box.
        if (!(draft <= maximumDraft)) {
            qDebug().noquote() << QStringLiteral("XDR draft out of range: %1 %2").arg(names.at(i)).arg(draft);
            continue;
        }
        // Both setups are tried, so two at the same position both take the draft.
        for (EsTransducerSetup* setup : {transducers->TransducerSetup1(), transducers->TransducerSetup2()}) {
            if (setup->Position() == position)
                setDraft(setup, draft);
        }
    }
}

void HandlerXdr::setDraft(EsTransducerSetup* setup, double draft)
{
    // The same draft again changes nothing: no signal, no send, no save.
    if (setup->Draft() == draft)
        return;
    setup->setDraft(draft);
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
    writer->send(setup, QStringLiteral("Draft"));
    writer->save(setup);
}
