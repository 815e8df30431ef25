#include "data/MarkParser.h"

#include <QDebug>
#include <QMetaClassInfo>
#include <QPointer>

#include "data/ESOptionsSetup.h"
#include "data/EsTransducerSetup.h"

namespace {

QPointer<ESOptionsSetup>& optionsSetup()
{
    static QPointer<ESOptionsSetup> options;
    return options;
}

const QStringList rangeUnitTexts = {QStringLiteral("m"), QStringLiteral("ft"), QStringLiteral("fm")};

} // namespace

MarkParser& MarkParser::instance()
{
    static MarkParser parser;
    return parser;
}

void MarkParser::setOptionsSetup(ESOptionsSetup* options)
{
    optionsSetup() = options;
}

MarkParser::MarkParser()
{
    const QMetaObject& transducer = EsTransducerSetup::staticMetaObject;
    const int entry = transducer.indexOfClassInfo("Range");
    if (entry < 0)
        return;
    const QStringList parts = QString::fromUtf8(transducer.classInfo(entry).value()).split(QLatin1Char(' '));
    for (const QString& part : parts) {
        const QStringList entries = part.section(QLatin1Char('='), 1).split(QLatin1Char(';'));
        if (part.startsWith(QLatin1String("enumListMeters")))
            meters = entries;
        else if (part.startsWith(QLatin1String("enumListFeet")))
            feet = entries;
        else if (part.startsWith(QLatin1String("enumListFathoms")))
            fathoms = entries;
    }
}

int MarkParser::depthUnit()
{
    const QPointer<ESOptionsSetup>& options = optionsSetup();
    return options ? options->ScalesDepth() : 0;
}

const QStringList* MarkParser::rangeList(int unit) const
{
    switch (unit) {
    case 0: return &meters;
    case 1: return &feet;
    case 2: return &fathoms;
    default: return nullptr;
    }
}

QString MarkParser::parseFault(const QString& name, const QString& value) const
{
    if (name == QLatin1String("Range")) {
        const int unit = depthUnit();
        const QStringList* list = rangeList(unit);
        if (!list)
            return QStringLiteral("depth unit %1 not handled").arg(unit);
        const int index = value.toInt();
        if (index < 0 || index >= list->size())
            return QStringLiteral("range index %1 outside the %2 range entries").arg(index).arg(list->size());
        return QString();
    }
    if (name == QLatin1String("CombinedGain")) {
        bool ok = false;
        value.toInt(&ok);
        return ok ? QString() : QStringLiteral("gain \"") + value + QStringLiteral("\" is no number");
    }
    if (name == QLatin1String("TvgPercentage") || name == QLatin1String("PowerPercentage"))
        return QString();
    return QStringLiteral("unknown property \"") + name + QLatin1Char('"');
}

QString MarkParser::parseProperty(const QString& name, const QString& value, const QString& suffix) const
{
    if (name == QLatin1String("Range"))
        return QStringLiteral("Range=") + parseRangeValue(value) + suffix;
    if (name == QLatin1String("CombinedGain"))
        return QStringLiteral("Gain=") + parseGainValue(value) + suffix;
    if (name == QLatin1String("TvgPercentage"))
        return QStringLiteral("TVG=") + value + QLatin1Char('%') + suffix;
    if (name == QLatin1String("PowerPercentage"))
        return QStringLiteral("Power=") + value + QLatin1Char('%') + suffix;
    throw "Wrong property name passed to MarkParser::parseProperty()!";
}

// A value that is no number stands for the first range; an index outside the lists gives an empty text.
QString MarkParser::parseRangeValue(const QString& value) const
{
    const int unit = depthUnit();
    const QStringList* list = rangeList(unit);
    if (!list)
        throw "Depth unit not handled in MarkParser::parseRangeValue()!";
    const int index = value.toInt();
    if (index < 0 || index >= list->size()) {
        qDebug().noquote() << QStringLiteral("Range index %1 outside the range list of depth unit %2 (MarkParser::parseRangeValue)!")
                                  .arg(index)
                                  .arg(unit);
        return QString();
    }
    return list->at(index) + rangeUnitTexts.at(unit);
}

// Gain steps are numbered from 1.
QString MarkParser::parseGainValue(const QString& value) const
{
    bool ok = false;
    const int index = value.toInt(&ok);
    if (!ok)
        throw "Wrong format of gain passed to MarkParser::parseGainValue()!";
    return QString::number(index + 1);
}
