#ifndef SOFTWAREVERSIONPARSER_H
#define SOFTWAREVERSIONPARSER_H

#include <QString>

// A software version text split for compatibility checks:
//   PX-R340_1.0.7.0  ->  version "1.0.7.0", compatibility version "1.0.7"
// The part designation ends at the first "_"; the version keeps at most four dot fields.
class SoftwareVersionParser
{
public:
    explicit SoftwareVersionParser(const QString& text = QString());

    void parse(const QString& text);

    QString getFullVersion() const { return full; }
    QString getVersion() const { return version; }
    QString getCompatibilityVersion() const { return compatibilityVersion; }

private:
    QString full;
    QString version;
    QString compatibilityVersion;
};

#endif // SOFTWAREVERSIONPARSER_H
