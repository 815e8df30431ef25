#ifndef MARKPARSER_H
#define MARKPARSER_H

#include <QString>
#include <QStringList>

class ESOptionsSetup;

// Builds the display text of a setting-change mark ("Range=150ft auto", "Gain=12", "TVG=65%",
// "Power=50%"). Range values are shown in the depth unit of the options setup, in metres while the
// parser knows no options setup. The range lists come from the metadata of the transducer's Range.
class MarkParser
{
public:
    // The program's one parser, built on the first use.
    static MarkParser& instance();
    // The options setup whose ScalesDepth chooses the depth unit; null (or a deleted object) means metres.
    static void setOptionsSetup(ESOptionsSetup* options);

    MarkParser();

    // Why the parse functions cannot show this setting and value; empty when they can. Texts received
    // from the other unit are checked with it first, as the parse functions throw on them.
    QString parseFault(const QString& name, const QString& value) const;

    // Throw on a property, gain or depth unit they do not handle.
    QString parseProperty(const QString& name, const QString& value, const QString& suffix) const;
    QString parseRangeValue(const QString& value) const;
    QString parseGainValue(const QString& value) const;

private:
    static int depthUnit();
    const QStringList* rangeList(int unit) const;

    QStringList meters;
    QStringList feet;
    QStringList fathoms;
};

#endif // MARKPARSER_H
