#ifndef MARKPARSER_H
#define MARKPARSER_H

#include <QPointer>
#include <QString>
#include <QStringList>

class ESOptionsSetup;
class RangeValueFromEnumCalculator;

// Builds the display text of a setting-change mark ("Range=150ft auto", "Gain=12", "TVG=65%",
// "Power=50%"). Range values are shown in the depth unit of the options setup it is given, in metres
// without one; the range texts are those of the range calculator.
class MarkParser
{
public:
    // The program's one parser, built on the first use with the options setup of the data root.
    static MarkParser& instance();

    MarkParser(ESOptionsSetup* options, const RangeValueFromEnumCalculator& ranges);

    // Why the parse functions cannot show this setting and value; empty when they can. Texts received
    // from the other unit are checked with it first, as the parse functions throw on them.
    QString parseFault(const QString& name, const QString& value) const;

    // Throw on a property, gain or depth unit they do not handle.
    QString parseProperty(const QString& name, const QString& value, const QString& suffix) const;
    QString parseRangeValue(const QString& value) const;
    QString parseGainValue(const QString& value) const;

private:
    int depthUnit() const;
    const QStringList* rangeList(int unit) const;
    static bool readGainStep(const QString& value, int& step);

    QPointer<ESOptionsSetup> options;
    const RangeValueFromEnumCalculator& ranges;
};

#endif // MARKPARSER_H
