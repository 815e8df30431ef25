/*
 * Turns a property name and its raw value text into the short label of a setting-change mark, and
 * can tell beforehand whether that will work. parseFault and parseProperty branch on the same four
 * names and share depthUnit, rangeList and readGainStep, so a new property has to be added to
 * both. The depth unit is read afresh for each range value, so check and conversion agree only
 * while that option stays the same between the two calls.
 */
#include "data/MarkParser.h"

#include <QDebug>

#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/RangeValueFromEnumCalculator.h"

namespace {

// Indexed by the depth unit number: 0 for m, 1 for ft, 2 for fm. The length of this list also
// decides which units rangeList accepts.
const QStringList rangeUnitTexts = {QStringLiteral("m"), QStringLiteral("ft"), QStringLiteral("fm")};
// Gain steps 0 to 11, shown as 1 to 12.
const int lastGainStep = 11;

} // namespace

MarkParser& MarkParser::instance()
{
    // The arguments are evaluated on the first call only, so the data root must be able to deliver
    // its setup chain by then.
    static MarkParser parser(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(),
                             *RangeValueFromEnumCalculator::instance());
    return parser;
}

// The parser owns neither argument. The calculator is held by reference and must outlive it; the
// options sit in a QPointer, which turns null when they are deleted, and depthUnit then falls back
// to 0.
MarkParser::MarkParser(ESOptionsSetup* options, const RangeValueFromEnumCalculator& ranges)
    : options(options)
    , ranges(ranges)
{
}

int MarkParser::depthUnit() const
{
    return options ? options->ScalesDepth() : 0;
}

const QStringList* MarkParser::rangeList(int unit) const
{
    if (unit < 0 || unit >= rangeUnitTexts.size())
        return nullptr;
    return &ranges.rangeTexts(unit);
}

bool MarkParser::readGainStep(const QString& value, int& step)
{
    bool ok = false;
    // A failed toInt leaves 0, itself a valid step, so ok has to be tested as well to tell "abc"
    // from "0".
    step = value.toInt(&ok);
    return ok && step >= 0 && step <= lastGainStep;
}

QString MarkParser::parseFault(const QString& name, const QString& value) const
{
    if (name == QLatin1String("Range")) {
        const int unit = depthUnit();
        const QStringList* list = rangeList(unit);
        if (!list)
            return QStringLiteral("depth unit %1 not handled").arg(unit);
        // Converted without a number check, just as parseRangeValue does: "abc" counts as 0, while
        // "-1" is reported as outside the list.
        const int index = value.toInt();
        if (index < 0 || index >= list->size())
            return QStringLiteral("range index %1 outside the %2 range entries").arg(index).arg(list->size());
        return QString();
    }
    if (name == QLatin1String("CombinedGain")) {
        int step = 0;
        return readGainStep(value, step) ? QString() : QStringLiteral("gain \"") + value + QStringLiteral("\" is no gain step");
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
    // The thrown object is a character literal, so a handler must catch const char*; one for
    // std::exception does not see it.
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
    // With depth unit 1 the value "3" gives the fourth entry of that unit's list followed by "ft".
    return list->at(index) + rangeUnitTexts.at(unit);
}

// Gain steps are numbered from 1; a text that is no step (no number, or outside 0 to 11) is refused.
QString MarkParser::parseGainValue(const QString& value) const
{
    int step = 0;
    if (!readGainStep(value, step))
        throw "Wrong format of gain passed to MarkParser::parseGainValue()!";
    return QString::number(step + 1);
}
