#ifndef LAYERINCLUDES_H
#define LAYERINCLUDES_H

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The includes by which a folder of a source tree builds on a folder above it in a layer order (folders of
// the root, lowest first).
class LayerIncludes
{
public:
    struct Include
    {
        // Both relative to the root: the including file, and the folder of the root the header is in.
        QString file;
        QString folder;
        // As written between the quotes, and the header's path relative to the root.
        QString header;
        QString path;
    };

    LayerIncludes(const QString& root, const QStringList& order)
        : root(QDir(root))
        , order(order)
    {
    }

    // The layer order a page gives: the backticked folders ("core/") of the numbered list that follows the
    // heading, in the list's order.
    static QStringList orderIn(const QString& page, const QString& heading)
    {
        static const QRegularExpression item(QStringLiteral("^\\d+\\.\\s+`(\\w+)/`"));
        QStringList folders;
        const int start = page.indexOf(heading);
        if (start < 0)
            return folders;
        bool inList = false;
        for (const QString& line : page.mid(start + heading.size()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("#")))
                break;
            const QRegularExpressionMatch match = item.match(line);
            if (match.hasMatch()) {
                inList = true;
                folders.append(match.captured(1));
            } else if (inList && !line.startsWith(QLatin1Char(' '))) {
                break;
            }
        }
        return folders;
    }

    // The pairs of folders a page's table names after the heading, before the next heading: each row that begins
    // with two backticked folders ("| `data/` | `nmea/` | ..."), as "data>nmea".
    static QStringList pairsIn(const QString& page, const QString& heading)
    {
        static const QRegularExpression row(QStringLiteral("^\\|\\s*`(\\w+)/`\\s*\\|\\s*`(\\w+)/`\\s*\\|"));
        QStringList pairs;
        const int start = page.indexOf(heading);
        if (start < 0)
            return pairs;
        for (const QString& line : page.mid(start + heading.size()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("#")))
                break;
            const QRegularExpressionMatch match = row.match(line);
            if (match.hasMatch())
                pairs.append(match.captured(1) + QLatin1Char('>') + match.captured(2));
        }
        return pairs;
    }

    // The backticked folders ("forms/", "alerts/engine/") of the paragraph of a page that begins with the text.
    static QStringList foldersOfParagraph(const QString& page, const QString& beginning)
    {
        static const QRegularExpression folder(QStringLiteral("`([\\w/]+)/`"));
        QStringList folders;
        const int start = page.indexOf(QLatin1Char('\n') + beginning);
        if (start < 0)
            return folders;
        const int end = page.indexOf(QLatin1String("\n\n"), start + 1);
        QRegularExpressionMatchIterator matches = folder.globalMatch(page.mid(start, end < 0 ? -1 : end - start));
        while (matches.hasNext())
            folders.append(matches.next().captured(1));
        return folders;
    }

    // Each quoted include of a source (".h", ".cpp") in the folder or below it whose header lies in a folder
    // that comes after the folder in the order. A header is looked for beside the including file first, then
    // from the root; folders outside the order (the forms' generated "ui_*.h" headers, test support) are not
    // layers and never count.
    QList<Include> upwardIncludes(const QString& folder) const
    {
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
        QList<Include> found;
        const int level = order.indexOf(folder);
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            QRegularExpressionMatchIterator matches = include.globalMatch(text);
            while (matches.hasNext()) {
                const QString header = matches.next().captured(1);
                const QString headerPath = pathOf(QFileInfo(path).dir(), header);
                const QString headerFolder = folderOf(headerPath);
                if (order.indexOf(headerFolder) > level)
                    found.append({root.relativeFilePath(path), headerFolder, header, headerPath});
            }
        }
        return found;
    }

private:
    // The header's path relative to the root: beside the including file when it is there, else from the root.
    QString pathOf(const QDir& including, const QString& header) const
    {
        QString path = QDir::cleanPath(including.filePath(header));
        if (!QFileInfo::exists(path))
            path = QDir::cleanPath(root.filePath(header));
        return root.relativeFilePath(path);
    }

    // The folder of the root that holds the header, or empty when it is not in the tree.
    static QString folderOf(const QString& relative)
    {
        if (relative.startsWith(QLatin1String("..")) || !relative.contains(QLatin1Char('/')))
            return QString();
        return relative.section(QLatin1Char('/'), 0, 0);
    }

    QDir root;
    QStringList order;
};

#endif // LAYERINCLUDES_H
