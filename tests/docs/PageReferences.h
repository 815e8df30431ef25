#ifndef PAGEREFERENCES_H
#define PAGEREFERENCES_H

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The names a documentation page gives in backticks, checked against a source tree. A reference is
//   a path                 "comms/NmeaController.cpp", a folder "alerts/", a pattern "forms/make_*.py"
//   a path and a name      "app/CentralBaseClass.cpp:CentralBaseClass::startSystem" or "app/ProgramMain.cpp:runProgram"
//   a member               "NmeaParserClass::dataReceived": in the header that defines the class, or its source
//   a class                "HdxSystem": defined (not only declared) in some header of the tree
// Folders of the root whose names start with "build" or "." (build output, version control) are not the tree.
class PageReferences
{
public:
    struct Reference
    {
        QString text;
        int line;
    };

    // Every backticked span outside fenced code blocks, once, with the line it first stands on.
    static QList<Reference> of(const QString& markdown)
    {
        static const QRegularExpression span(QStringLiteral("`([^`]+)`"));
        QList<Reference> found;
        QStringList seen;
        bool fenced = false;
        const QStringList lines = markdown.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed().startsWith(QLatin1String("```"))) {
                fenced = !fenced;
                continue;
            }
            if (fenced)
                continue;
            QRegularExpressionMatchIterator matches = span.globalMatch(lines.at(i));
            while (matches.hasNext()) {
                const QString text = matches.next().captured(1);
                if (seen.contains(text))
                    continue;
                seen.append(text);
                found.append({text, i + 1});
            }
        }
        return found;
    }

    explicit PageReferences(const QString& root)
        : root(QDir(root))
    {
        static const QRegularExpression definition(
            QStringLiteral("\\b(?:class|struct)\\s+(\\w+)(?:\\s+final)?\\s*(?::[^;{}]*)?\\{"));
        QDirIterator headers(root, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (headers.hasNext()) {
            const QString relative = this->root.relativeFilePath(headers.next());
            const QString top = relative.section(QLatin1Char('/'), 0, 0);
            if (!relative.contains(QLatin1Char('/')) || top.startsWith(QLatin1String("build"))
                || top.startsWith(QLatin1Char('.')))
                continue;
            QRegularExpressionMatchIterator classes = definition.globalMatch(text(relative));
            while (classes.hasNext())
                definingHeaders.insert(classes.next().captured(1), relative);
        }
    }

    // Empty when the tree has what the reference names; otherwise the reference, a colon and what is missing.
    QString problemWith(const QString& reference) const
    {
        static const QRegularExpression member(QStringLiteral("^(\\w+)::(~?\\w+)$"));
        static const QRegularExpression identifier(QStringLiteral("^\\w+$"));
        static const QRegularExpression path(QStringLiteral("^[\\w.*-]+(/[\\w.*-]+)*/?$"));
        const int colon = singleColon(reference);
        const QString file = colon < 0 ? reference : reference.left(colon);
        const QString name = colon < 0 ? QString() : reference.mid(colon + 1);

        QString problem;
        if (path.match(file).hasMatch() && (file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('.')))) {
            problem = pathProblem(file);
            if (problem.isEmpty() && !name.isEmpty())
                problem = nameInFileProblem(file, name);
        } else if (colon < 0 && member.match(reference).hasMatch()) {
            const QRegularExpressionMatch parts = member.match(reference);
            problem = memberProblem(parts.captured(1), parts.captured(2));
        } else if (colon < 0 && identifier.match(reference).hasMatch()) {
            if (!definingHeaders.contains(reference))
                problem = QStringLiteral("no header of the tree defines class %1").arg(reference);
        } else {
            problem = QStringLiteral("neither a path, a Class::member nor a class name");
        }
        return problem.isEmpty() ? QString() : reference + QStringLiteral(": ") + problem;
    }

private:
    // The colon that separates a path from a name: one that is not part of "::".
    static int singleColon(const QString& reference)
    {
        for (int i = 0; i < reference.size(); ++i) {
            if (reference.at(i) != QLatin1Char(':'))
                continue;
            if (i + 1 < reference.size() && reference.at(i + 1) == QLatin1Char(':')) {
                ++i;
                continue;
            }
            return i;
        }
        return -1;
    }

    QString text(const QString& relative) const
    {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    QString pathProblem(const QString& file) const
    {
        if (!file.contains(QLatin1Char('*')))
            return QFileInfo::exists(root.filePath(file)) ? QString() : QStringLiteral("no such file or folder");
        const QString folder = file.section(QLatin1Char('/'), 0, -2);
        const QString pattern = file.section(QLatin1Char('/'), -1);
        return QDir(root.filePath(folder)).entryList({pattern}, QDir::Files).isEmpty() ? QStringLiteral("no file matches")
                                                                                       : QString();
    }

    // A member stands as "Class::member" in the file, or the file defines the class and declares the member;
    // a plain name stands in the file as a word.
    QString nameInFileProblem(const QString& file, const QString& name) const
    {
        const QString content = text(file);
        static const QRegularExpression member(QStringLiteral("^(\\w+)::(~?\\w+)$"));
        const QRegularExpressionMatch parts = member.match(name);
        const bool found = parts.hasMatch()
            ? contains(content, QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"))
                || (definesClass(content, parts.captured(1)) && declares(content, parts.captured(2)))
            : contains(content, QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"));
        return found ? QString() : QStringLiteral("%1 is not in %2").arg(name, file);
    }

    QString memberProblem(const QString& className, const QString& memberName) const
    {
        const QStringList headers = definingHeaders.values(className);
        if (headers.isEmpty())
            return QStringLiteral("no header of the tree defines class %1").arg(className);
        const QString qualified = QStringLiteral("\\b")
            + QRegularExpression::escape(className + QStringLiteral("::") + memberName) + QStringLiteral("\\b");
        for (const QString& header : headers) {
            const QString source = header.left(header.size() - 2) + QStringLiteral(".cpp");
            if (declares(text(header), memberName) || contains(text(source), qualified))
                return QString();
        }
        return QStringLiteral("class %1 (%2) has no member %3").arg(className, headers.join(QStringLiteral(", ")),
                                                                   memberName);
    }

    static bool contains(const QString& content, const QString& pattern)
    {
        return QRegularExpression(pattern).match(content).hasMatch();
    }

    static bool definesClass(const QString& content, const QString& className)
    {
        return contains(content, QStringLiteral("\\b(?:class|struct)\\s+") + className
                                     + QStringLiteral("(?:\\s+final)?\\s*(?::[^;{}]*)?\\{"));
    }

    // A function, signal or slot of that name.
    static bool declares(const QString& content, const QString& memberName)
    {
        return contains(content, QStringLiteral("\\b") + QRegularExpression::escape(memberName) + QStringLiteral("\\s*\\("));
    }

    QDir root;
    QMultiMap<QString, QString> definingHeaders;
};

#endif // PAGEREFERENCES_H
