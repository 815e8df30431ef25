/*
 * Cuts a version text at its first underscore and derives a shorter text from the rest.
 */
#include "core/SoftwareVersionParser.h"

SoftwareVersionParser::SoftwareVersionParser(const QString& text)
{
    parse(text);
}

void SoftwareVersionParser::parse(const QString& text)
{
    full = text;
    const int underscore = full.indexOf(QLatin1Char('_'));
    if (underscore < 0) {
        version = full;
        compatibilityVersion = full;
        return;
    }
    version = full.mid(underscore + 1);
    const int dots = version.count(QLatin1Char('.'));
    // "A_1.0.7" has two dots and serves whole as its own compatibility version.
    if (dots < 3) {
        compatibilityVersion = version;
        return;
    }
    if (dots > 3)
        version = version.section(QLatin1Char('.'), 0, 3);
    compatibilityVersion = version.left(version.lastIndexOf(QLatin1Char('.')));
}
