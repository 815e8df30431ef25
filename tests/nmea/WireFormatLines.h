#ifndef WIREFORMATLINES_H
#define WIREFORMATLINES_H

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// Every sentence class carries its wire format as a one-line diagram right above its declaration:
//   // $--DBT,x.x,f,x.x,M,x.x,F*hh<CR><LF>
// Returns the formatter each class's diagram shows, in order, or, for the first class without one, its
// name and the line found there behind "missing: ".
inline QStringList wireFormatFormatters(const QStringList& classes)
{
    const QDir sources(QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../../nmea")));
    const QRegularExpression diagram(QStringLiteral("^// [$](--|PTLV|II)([A-Z]*),.*[*]hh<CR><LF>$"));
    QStringList formatters;
    for (const QString& name : classes) {
        QFile header(sources.filePath(name + QStringLiteral(".h")));
        if (!header.open(QIODevice::ReadOnly | QIODevice::Text))
            return {QStringLiteral("missing: ") + header.fileName()};
        const QStringList lines = QString::fromUtf8(header.readAll()).split(QLatin1Char('\n'));
        const int declaration = lines.indexOf(QRegularExpression("^class " + name + " : public \\w+$"));
        const QRegularExpressionMatch match = diagram.match(lines.value(declaration - 1));
        if (declaration < 1 || !match.hasMatch())
            return {QStringLiteral("missing: ") + name + QStringLiteral(": ") + lines.value(declaration - 1)};
        formatters << match.captured(2);
    }
    return formatters;
}

#endif // WIREFORMATLINES_H
