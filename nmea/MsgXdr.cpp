/*
 * Registers XDR and splits its text by hand into four parallel lists, without declared fields.
 */
#include "nmea/MsgXdr.h"

namespace {
const bool registeredXdr = NmeaMessage::registerStandardSentence(QStringLiteral("XDR"), &createNmeaMessage<MsgXdr>);
}

MsgXdr::MsgXdr(const QString& talker)
    : NmeaMessage(talker, QStringLiteral("XDR"))
{
}

int MsgXdr::deserializeParamaters(const QString& fieldText)
{
    NmeaMessage::deserializeParamaters(fieldText);
    const QStringList parts = fieldText.split(QLatin1Char(','));
    // Six parts give one pass: index 4 would need part 7.
    for (int first = 0; first + 3 < parts.size(); first += 4) {
        const QString& type = parts.at(first);
        const QString& valueText = parts.at(first + 1);
        const QString& unit = parts.at(first + 2);
        const QString& name = parts.at(first + 3);
        bool ok = false;
        const float value = valueText.toFloat(&ok);
        // Written as !(value >= 0) so that NaN is dropped too; one skip keeps the lists aligned.
        if (type != QLatin1String("D") || !ok || !(value >= 0) || unit != QLatin1String("M") || name.isEmpty())
            continue;
        types.append(type);
        values.append(value);
        units.append(unit);
        names.append(name);
    }
    return NmeaAccepted;
}
