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
        // As written between the quotes.
        QString header;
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
                const QString headerFolder = folderOf(QFileInfo(path).dir(), header);
                if (order.indexOf(headerFolder) > level)
                    found.append({root.relativeFilePath(path), headerFolder, header});
            }
        }
        return found;
    }

private:
    // The folder of the root that holds the header, or empty when it is not in the tree.
    QString folderOf(const QDir& including, const QString& header) const
    {
        QString path = QDir::cleanPath(including.filePath(header));
        if (!QFileInfo::exists(path))
            path = QDir::cleanPath(root.filePath(header));
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("..")) || !relative.contains(QLatin1Char('/')))
            return QString();
        return relative.section(QLatin1Char('/'), 0, 0);
    }

    QDir root;
    QStringList order;
};

#endif // LAYERINCLUDES_H
