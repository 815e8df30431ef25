#ifndef HISTORYFIXTURES_H
#define HISTORYFIXTURES_H

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include "logging/BasicHistoryPoint.h"
#include "logging/HistoryFileHeader.h"

// History points and files of the history tests, and a stand-in for the download program.
namespace HistoryFiles {

inline BasicHistoryPoint dataPoint(const QDateTime& time, float depth = 10.0f)
{
    HistoryDepths depths;
    depths[0] = depth;
    return BasicHistoryPoint(time, 0, depths);
}

inline BasicHistoryPoint markPoint(const QDateTime& time, const QString& text)
{
    HistoryMarkRecord mark;
    mark.text = text;
    mark.isMark = true;
    return BasicHistoryPoint(time, 0, HistoryDepths(), mark);
}

inline QDateTime utc(int h, int m, int s)
{
    return QDateTime(QDate(2020, 6, 1), QTime(h, m, s), Qt::UTC);
}

// A history file as the other unit writes it: a header, then the points. The token and minor version can
// be spoilt by writing the header by hand.
inline bool writeHistoryFile(const QString& path, const QList<BasicHistoryPoint>& points, quint32 ordinal = 0,
                             const QString& token = historyFileToken(), qint32 minor = 1)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly))
        return false;
    QDataStream stream(&file);
    if (token == historyFileToken() && minor == 1) {
        stream << HistoryFileHeader(1, ordinal);
    } else {
        stream << token << qint32(3) << minor << quint32(1) << ordinal << QDateTime() << QDateTime();
    }
    stream << points;
    return stream.status() == QDataStream::Ok;
}

inline QList<float> firstDepths(const QList<BasicHistoryPoint>& points)
{
    QList<float> depths;
    for (const BasicHistoryPoint& point : points)
        depths << point.depths[0];
    return depths;
}

inline QStringList markTexts(const QList<BasicHistoryPoint>& points)
{
    QStringList texts;
    for (const BasicHistoryPoint& point : points)
        texts << point.mark.text;
    return texts;
}

// Writes "<folder>/wget/wget": a script that appends its arguments, one per line and a line "--" after
// them, to "<folder>/wget/calls" in one write (runs at the same time do not mix their lines; their order
// is the order of those writes), copies "<folder>/served/<last part of the URL>" into the folder given
// after "-P" when that file exists, and exits with the code in "<folder>/wget/exit_code" (0 when missing).
// A served file that is missing makes it exit with 8, as a server answering "not found". Whether the local
// file was there when the run began goes to "<folder>/wget/local" ("kept" or "absent", one line per run).
inline bool writeDownloadStub(const QString& folder)
{
    const QString script = QStringLiteral(
        "#!/bin/sh\n"
        "here=\"$(dirname \"$0\")\"\n"
        "call=''\n"
        "for a in \"$@\"; do call=\"$call$a\n\"; done\n"
        "printf '%s--\\n' \"$call\" >> \"$here/calls\"\n"
        "target=''\n"
        "for a in \"$@\"; do case \"$a\" in -P*) target=\"${a#-P}\";; esac; url=\"$a\"; done\n"
        "name=\"${url##*/}\"\n"
        "if [ -e \"$target$name\" ]; then echo kept >> \"$here/local\"; else echo absent >> \"$here/local\"; fi\n"
        "code=0\n"
        "[ -f \"$here/exit_code\" ] && code=$(cat \"$here/exit_code\")\n"
        "if [ -f \"$here/../served/$name\" ]; then cp \"$here/../served/$name\" \"$target$name\"; "
        "elif [ \"$code\" = 0 ]; then code=8; fi\n"
        "exit \"$code\"\n");
    QDir().mkpath(folder + "/wget");
    QFile file(folder + "/wget/wget");
    if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0)
        return false;
    file.close();
    return QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

inline bool setStubExitCode(const QString& folder, int code)
{
    QFile file(folder + "/wget/exit_code");
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(code)) > 0;
}

// The runs of the stub so far, each as its argument list.
inline QList<QStringList> stubCalls(const QString& folder)
{
    QFile file(folder + "/wget/calls");
    QList<QStringList> calls;
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    QStringList current;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line == "--") {
            calls << current;
            current.clear();
        } else if (!line.isEmpty()) {
            current << QString::fromUtf8(line);
        }
    }
    return calls;
}

} // namespace HistoryFiles

#endif // HISTORYFIXTURES_H
