#ifndef PAGEREFERENCES_H
#define PAGEREFERENCES_H

#include <QDir>
#include <algorithm>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The names a documentation page gives in backticks, checked against a source tree. A reference is
//   a path                 "comms/NmeaController.cpp", a folder "alerts/", a pattern "forms/make_*.py"
//   a path and a name      "app/CentralBaseClass.cpp:CentralBaseClass::startSystem" or "app/ProgramMain.cpp:runProgram"
//   a member               "NmeaParserClass::dataReceived" (or a constant): in the header that defines the class, or
//                          its source
//   a class                "HdxSystem": defined (not only declared) in some header of the tree
// A figure the page ties to a constant, "8,640 points (`HistoryLogger::maxDataPoints`)", holds while the constant
// is defined as that number (figureProblem); a number beside a constant that no such figure ties is flagged
// (untiedFiguresOf).
// Folders of the root whose names start with "build" or "." (build output, version control) are not the tree.
// The order of the flows is checked by name: an arrow between two functions, and each step of a flow table after
// the steps above it, hold when a function leads to the next one (linkProblem). The links between the pages lead to
// their headings by the anchors the headings make (pageLinksOf, anchorsOf).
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
        QList<Reference> found;
        QStringList seen;
        for (const Span& span : spansOf(markdown)) {
            if (seen.contains(span.text))
                continue;
            seen.append(span.text);
            found.append({span.text, span.line});
        }
        return found;
    }

    // Two functions joined by an arrow: "`from` → `to`" or "`from` → signal `to`", also across a line break. An
    // arrow between other names (folders, files, classes) is no link of a flow.
    struct Link
    {
        QString from;
        QString to;
        int line;
    };

    static QList<Link> linksOf(const QString& markdown)
    {
        const QString text = withoutFencedCode(markdown);
        const QList<Span> spans = spansOf(markdown);
        QList<Link> links;
        for (int i = 0; i + 1 < spans.size(); ++i) {
            const int end = spans.at(i).end;
            const QString between = text.mid(end, spans.at(i + 1).start - end).simplified();
            const bool arrow = between == QStringLiteral("\u2192") || between == QStringLiteral("\u2192 signal");
            if (arrow && namesFunction(spans.at(i).text) && namesFunction(spans.at(i + 1).text))
                links.append({spans.at(i).text, spans.at(i + 1).text, spans.at(i).line});
        }
        return links;
    }

    // A numbered step of a flow table (a table headed "| # | Step | Where |"): the heading of its section, its
    // number and line, the names its row gives (with those of the rows without a number below it, which go on with
    // the step), and whether its text begins "*By event:*" (reached by a press, another unit's datagram, a timer or
    // a Qt event rather than by a name in the code).
    struct Step
    {
        QString flow;
        QString number;
        int line;
        bool byEvent;
        QStringList names;
    };

    static QList<Step> stepsOf(const QString& markdown)
    {
        static const QRegularExpression tableHead(
            QStringLiteral("^\\|\\s*#\\s*\\|\\s*Step\\s*\\|\\s*Where\\s*\\|\\s*$"));
        static const QRegularExpression separator(QStringLiteral("^\\|[\\s|:-]*$"));
        QList<Step> steps;
        QString flow;
        bool inTable = false;
        bool stepInTable = false;
        const QStringList lines = withoutFencedCode(markdown).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            if (line.startsWith(QLatin1String("## ")))
                flow = line.mid(3).trimmed();
            if (!line.startsWith(QLatin1Char('|'))) {
                inTable = false;
                continue;
            }
            if (tableHead.match(line).hasMatch()) {
                inTable = true;
                stepInTable = false;
                continue;
            }
            if (!inTable || separator.match(line).hasMatch())
                continue;
            const QStringList cells = line.split(QLatin1Char('|'));
            QStringList names;
            for (const Span& span : spansOf(line))
                names.append(span.text);
            // A row without a number goes on with the step above it, which a long step is split into.
            const bool continued = cells.value(1).trimmed().isEmpty();
            if (continued && stepInTable) {
                steps.last().names.append(names);
                continue;
            }
            steps.append({flow, cells.value(1).trimmed(), i + 1,
                          cells.value(2).trimmed().startsWith(QLatin1String("*By event:*")), names});
            stepInTable = true;
        }
        return steps;
    }

    // A link of the page to a page or a heading, "[text](OTHER.md#anchor)" or "[text](#anchor)", outside fenced
    // code; links out of the tree ("https:...") are no part of it.
    struct PageLink
    {
        QString file;    // empty for a heading of the same page
        QString anchor;  // empty for the top of the page
        int line;
    };

    static QList<PageLink> pageLinksOf(const QString& markdown)
    {
        static const QRegularExpression link(QStringLiteral("\\]\\(([^()\\s]+)\\)"));
        QList<PageLink> links;
        for (const Found& found : matchesOf(markdown, link)) {
            const QString target = found.match.captured(1);
            if (target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:")))
                continue;
            const int hash = target.indexOf(QLatin1Char('#'));
            links.append({hash < 0 ? target : target.left(hash), hash < 0 ? QString() : target.mid(hash + 1),
                          found.line});
        }
        return links;
    }

    // The anchors of the page's headings outside fenced code, as the repository's web view makes them: the
    // heading in lower case, without the characters that are neither letters, digits, "-", "_" nor spaces, and
    // its spaces as "-".
    static QStringList anchorsOf(const QString& markdown)
    {
        static const QRegularExpression heading(QStringLiteral("^#+\\s+(.*)$"), QRegularExpression::MultilineOption);
        static const QRegularExpression dropped(QStringLiteral("[^\\w\\- ]"),
                                                QRegularExpression::UseUnicodePropertiesOption);
        QStringList anchors;
        QRegularExpressionMatchIterator matches = heading.globalMatch(withoutFencedCode(markdown));
        while (matches.hasNext())
            anchors.append(matches.next().captured(1).trimmed().toLower().remove(dropped).replace(QLatin1Char(' '),
                                                                                                  QLatin1Char('-')));
        return anchors;
    }

    // A figure tied to a constant of the tree: a number (thousands may be set off by commas, not part of a
    // name as "61162-450"), at most three
    // words, then the constant in backticks and parentheses, "Class::constant" or "path:constant", as
    // "at most 8,640 points (`HistoryLogger::maxDataPoints`)".
    struct Figure
    {
        QString number;
        QString constant;
        int line;
        int start;  // the number's place in the text
        qint64 scale;  // 1024 for a number of KiB, 1024 × 1024 for MiB, otherwise 1
    };

    static QList<Figure> figuresOf(const QString& markdown)
    {
        static const QRegularExpression figure(QStringLiteral(
            "(?<![\\w.,-])(\\d{1,3}(?:,\\d{3})+|\\d+)(?![\\w.,]\\d)(?:\\s+[^\\s`()]+){0,3}\\s+\\(`([^`\\n]+)`\\)"));
        const QString text = withoutFencedCode(markdown);
        QList<Figure> figures;
        QRegularExpressionMatchIterator matches = figure.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            static const QRegularExpression word(QStringLiteral("\\G\\s+([^\\s`()]+)"));
            const QString unit = word.match(text, match.capturedEnd(1)).captured(1);
            const qint64 scale = unit == QLatin1String("KiB") ? 1024 : unit == QLatin1String("MiB") ? 1024 * 1024 : 1;
            figures.append({match.captured(1), match.captured(2),
                            text.leftRef(match.capturedStart(1)).count(QLatin1Char('\n')) + 1, match.capturedStart(1),
                            scale});
        }
        return figures;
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

    // Empty when the function `from` leads to the function `to`: the body of a definition of `from` names to's
    // function (a call, an emit, a connection made there), or a statement of the program's sources (tests/ aside)
    // names `from` and after it to's function (a connection of the signal `from`). Otherwise the link and what
    // is missing. A function is "Class::member", "path:Class::member" or "path:function".
    QString linkProblem(const QString& from, const QString& to) const
    {
        const QString link = from + QStringLiteral(" \u2192 ") + to + QStringLiteral(": ");
        Function source;
        Function target;
        if (!functionOf(from, source))
            return link + from + QStringLiteral(" is not a function");
        if (!functionOf(to, target))
            return link + to + QStringLiteral(" is not a function");
        if (source.qualified == target.qualified)
            return link + QStringLiteral("a function does not lead to itself");
        const QRegularExpression callee(QStringLiteral("(?<![\\w~])") + QRegularExpression::escape(target.name)
                                        + QStringLiteral("(?!\\w)"));
        const QStringList definitions = bodiesOf(source);
        const QStringList connections = statementTailsAfter(source.qualified);
        for (const QString& text : definitions + connections) {
            if (callee.match(text).hasMatch())
                return QString();
        }
        if (definitions.isEmpty() && connections.isEmpty())
            return link + QStringLiteral("no definition of %1 and no statement naming it").arg(source.qualified);
        return link
            + QStringLiteral("%1 is named neither in the body of %2 nor after it in a statement")
                  .arg(target.name, source.qualified);
    }

    // Empty when the constant is defined as the number; otherwise the figure, the constant and what is wrong. A
    // number followed by "KiB" or "MiB" counts that many times 1024 or 1024 × 1024 (`scale`).
    QString figureProblem(const QString& number, const QString& constant, qint64 scale = 1) const
    {
        const QString figure = number + QStringLiteral(" (") + constant + QStringLiteral("): ");
        QStringList files;
        if (!definitionFiles(constant, files))
            return figure + QStringLiteral("neither Class::constant nor path:constant");
        qint64 value = 0;
        if (!valueOf(constant, value))
            return figure + QStringLiteral("no definition of %1 as a number in %2")
                                .arg(nameOf(constant), files.isEmpty() ? QStringLiteral("the tree") : files.join(QStringLiteral(", ")));
        if (QString(number).remove(QLatin1Char(',')).toLongLong() * scale == value)
            return QString();
        return figure + QStringLiteral("the constant is %1").arg(value);
    }

    // The value of a constant of the tree, "Class::constant" or "path:constant": its first definition
    // "name = <expression>;" in the named file, or in the header or source of the class, whose expression is whole
    // numbers and constants joined by +, -, * and / (whole-number division) and parentheses (a cast to a number type reads as parentheses; a
    // bare name is one of the same class or file); in a Python file (a generator's), a line "NAME = <digits>" of
    // the module. False when there is none.
    bool valueOf(const QString& constant, qint64& value) const { return valueOf(constant, value, 0); }

    // A number beside a constant of the tree that no figure ties to it: the constant in backticks, and within
    // three words before or after it, in the same sentence and with no other name in backticks between, a number.
    // A tied figure, "13000 ms (`MainThreadWatchdog::longestWaitMs`)", is checked by figureProblem instead.
    struct Untied
    {
        QString number;
        QString constant;
        int line;
    };

    QList<Untied> untiedFiguresOf(const QString& markdown) const
    {
        static const QRegularExpression numberWord(QStringLiteral("^[(]?(\\d{1,3}(?:,\\d{3})+|\\d+)[),:;]?$"));
        static const QRegularExpression stepWord(QStringLiteral("^[(]?steps?$"), QRegularExpression::CaseInsensitiveOption);
        const QString text = withoutFencedCode(markdown);
        QList<int> tied;
        for (const Figure& figure : figuresOf(markdown))
            tied.append(text.indexOf(QLatin1Char('`'), figure.start));
        const QList<Span> spans = spansOf(markdown);
        QList<Untied> untied;
        for (int i = 0; i < spans.size(); ++i) {
            const Span& span = spans.at(i);
            qint64 value = 0;
            if (tied.contains(span.start) || !namesFunction(span.text) || !valueOf(span.text, value))
                continue;
            const int from = i > 0 ? spans.at(i - 1).end : 0;
            const int to = i + 1 < spans.size() ? spans.at(i + 1).start : text.size();
            QStringList before = text.mid(from, span.start - from).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                          Qt::SkipEmptyParts);
            QStringList after = text.mid(span.end, to - span.end).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                       Qt::SkipEmptyParts);
            // The words of the same sentence, in the order of the text: those after the last full stop before it,
            // up to the first one after it.
            QStringList beside;
            for (int w = before.size() - 1; w >= 0 && beside.size() < 4; --w) {
                if (before.at(w).endsWith(QLatin1Char('.')) || before.at(w).endsWith(QLatin1Char(';')))
                    break;
                beside.prepend(before.at(w));
            }
            const int ownWords = beside.size();
            for (int w = 0; w < after.size() && w < 4; ++w) {
                beside.append(after.at(w));
                if (after.at(w).endsWith(QLatin1Char('.')) || after.at(w).endsWith(QLatin1Char(';')))
                    break;
            }
            for (int w = 0; w < beside.size(); ++w) {
                const QRegularExpressionMatch number = numberWord.match(beside.at(w));
                // The number of a step ("in step 5") counts steps, not the constant.
                const bool stepNumber = w > 0 && w != ownWords && stepWord.match(beside.at(w - 1)).hasMatch();
                if (number.hasMatch() && !stepNumber) {
                    untied.append({number.captured(1), span.text, span.line});
                    break;
                }
            }
        }
        return untied;
    }

    // A source of the tree as linkProblem reads it: comments blanked.
    QString code(const QString& relative) const { return codeOf(relative); }

    // The program's sources (as linkProblem reads them) but those whose path begins with one of `aside`, each with
    // the number of its lines that the pattern matches, when there are any.
    QMap<QString, int> linesMatching(const QRegularExpression& pattern, const QStringList& aside = {}) const
    {
        QMap<QString, int> found;
        for (const QString& file : programSources()) {
            if (std::any_of(aside.cbegin(), aside.cend(), [&file](const QString& start) { return file.startsWith(start); }))
                continue;
            int lines = 0;
            for (const QString& line : codeOf(file).split(QLatin1Char('\n')))
                lines += pattern.match(line).hasMatch() ? 1 : 0;
            if (lines > 0)
                found.insert(file, lines);
        }
        return found;
    }

private:
    struct Span
    {
        QString text;
        int line;
        int start;
        int end;
    };

    // Whether the reference has the form of a function: "Class::member" or a path with a name.
    static bool namesFunction(const QString& reference)
    {
        return reference.contains(QLatin1String("::")) || singleColon(reference) >= 0;
    }

    // The markdown with the lines of fenced code blocks blanked with spaces (places and line breaks kept).
    static QString withoutFencedCode(const QString& markdown)
    {
        QStringList lines = markdown.split(QLatin1Char('\n'));
        bool fenced = false;
        for (QString& line : lines) {
            const bool fence = line.trimmed().startsWith(QLatin1String("```"));
            if (fence)
                fenced = !fenced;
            if (fence || fenced)
                line.fill(QLatin1Char(' '));
        }
        return lines.join(QLatin1Char('\n'));
    }

    // The backticked spans outside fenced code, in order, with their line and their place in the text.
    static QList<Span> spansOf(const QString& markdown)
    {
        static const QRegularExpression span(QStringLiteral("`([^`\\n]+)`"));
        QList<Span> spans;
        for (const Found& found : matchesOf(markdown, span))
            spans.append({found.match.captured(1), found.line, found.match.capturedStart(), found.match.capturedEnd()});
        return spans;
    }

    // The pattern's matches in the markdown outside fenced code, in order, each with the line it begins on.
    struct Found
    {
        QRegularExpressionMatch match;
        int line;
    };

    static QList<Found> matchesOf(const QString& markdown, const QRegularExpression& pattern)
    {
        const QString text = withoutFencedCode(markdown);
        QList<Found> found;
        QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            found.append({match, text.leftRef(match.capturedStart()).count(QLatin1Char('\n')) + 1});
        }
        return found;
    }

    // A function the page names: the files to look in, its name as the sources qualify it, and its bare name.
    struct Function
    {
        QStringList files;
        QString qualified;
        QString name;
    };

    bool functionOf(const QString& reference, Function& function) const
    {
        static const QRegularExpression qualifiedName(QStringLiteral("^(?:(\\w+)::)?(~?\\w+)$"));
        const int colon = singleColon(reference);
        const QString name = colon < 0 ? reference : reference.mid(colon + 1);
        const QRegularExpressionMatch parts = qualifiedName.match(name);
        if (!parts.hasMatch() || (colon < 0 && parts.captured(1).isEmpty()))
            return false;
        function.qualified = name;
        function.name = parts.captured(2);
        function.files.clear();
        if (colon >= 0) {
            function.files.append(reference.left(colon));
            return true;
        }
        for (const QString& header : definingHeaders.values(parts.captured(1)))
            function.files << header << header.left(header.size() - 2) + QStringLiteral(".cpp");
        return !function.files.isEmpty();
    }

    // The bodies of the function's definitions: "Class::member(...) ... {" anywhere in its files, and, in a
    // header, "member(...) ... {" (defined in its class).
    QStringList bodiesOf(const Function& function) const
    {
        const QString key = function.files.join(QLatin1Char(',')) + QLatin1Char(':') + function.qualified;
        if (bodies.contains(key))
            return bodies.value(key);
        const QString boundary = QStringLiteral("(?<![\\w:~])");
        const QRegularExpression qualified(boundary + QRegularExpression::escape(function.qualified)
                                           + QStringLiteral("\\s*\\("));
        const QRegularExpression bare(boundary + QRegularExpression::escape(function.name) + QStringLiteral("\\s*\\("));
        QStringList found;
        for (const QString& file : function.files) {
            const QString code = codeOf(file);
            QList<QRegularExpression> patterns = {qualified};
            if (file.endsWith(QLatin1String(".h")) && function.qualified != function.name)
                patterns.append(bare);
            for (const QRegularExpression& pattern : qAsConst(patterns)) {
                QRegularExpressionMatchIterator matches = pattern.globalMatch(code);
                while (matches.hasNext()) {
                    const QString body = bodyAfterParameters(code, matches.next().capturedEnd() - 1);
                    if (!body.isEmpty())
                        found.append(body);
                }
            }
        }
        bodies.insert(key, found);
        return found;
    }

    // The body "{...}" of a definition whose parameter list opens at `open`; empty for a declaration or a call.
    static QString bodyAfterParameters(const QString& code, int open)
    {
        static const QRegularExpression afterParameters(
            QStringLiteral("\\G\\s*(?:(?:const|override|final|noexcept)\\s*)*(?::(?!:)[^;{]*)?\\{"));
        const int close = closingOf(code, open);
        if (close < 0)
            return QString();
        const QRegularExpressionMatch head = afterParameters.match(code, close + 1);
        if (!head.hasMatch())
            return QString();
        const int end = closingOf(code, head.capturedEnd() - 1);
        return end < 0 ? QString() : code.mid(head.capturedEnd() - 1, end - head.capturedEnd() + 2);
    }

    // The bracket that closes the one at `open`, -1 when none does.
    static int closingOf(const QString& code, int open)
    {
        int depth = 0;
        for (int i = open; i < code.size(); ++i) {
            const QChar c = code.at(i);
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++depth;
            else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && --depth == 0)
                return i;
        }
        return -1;
    }

    // What follows each mention of "Class::member" in the program's sources, other than its calls and definitions,
    // up to the end of its statement or of the bracket it stands in: the rest of a connection that names it.
    QStringList statementTailsAfter(const QString& qualified) const
    {
        if (!qualified.contains(QLatin1String("::")))
            return {};
        if (tails.contains(qualified))
            return tails.value(qualified);
        const QRegularExpression mention(QStringLiteral("(?<![\\w:~])") + QRegularExpression::escape(qualified)
                                         + QStringLiteral("(?!\\w)(?!\\s*\\()"));
        QStringList found;
        for (const QString& file : programSources()) {
            const QString code = codeOf(file);
            if (!code.contains(qualified))
                continue;
            QRegularExpressionMatchIterator matches = mention.globalMatch(code);
            while (matches.hasNext()) {
                const int start = matches.next().capturedEnd();
                found.append(code.mid(start, endOfStatement(code, start) - start));
            }
        }
        tails.insert(qualified, found);
        return found;
    }

    // Where the statement that goes on at `start` ends: at its semicolon, or at the bracket closing the one it
    // stands in (an argument of a call).
    static int endOfStatement(const QString& code, int start)
    {
        int depth = 0;
        int i = start;
        for (; i < code.size(); ++i) {
            const QChar c = code.at(i);
            if (depth == 0 && c == QLatin1Char(';'))
                break;
            if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('['))
                ++depth;
            else if ((c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) && --depth < 0)
                break;
        }
        return i;
    }

    // The program's sources: every .cpp and .h below the root but in tests/, the build output and hidden folders.
    QStringList programSources() const
    {
        if (!sources.isEmpty())
            return sources;
        QDirIterator files(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = root.relativeFilePath(files.next());
            const QString top = relative.section(QLatin1Char('/'), 0, 0);
            if (relative.contains(QLatin1Char('/')) && top != QLatin1String("tests")
                && !top.startsWith(QLatin1String("build")) && !top.startsWith(QLatin1Char('.')))
                sources.append(relative);
        }
        sources.sort();
        return sources;
    }

    // A source as code: comments blanked, and in string and character literals the brackets and semicolons, so
    // that only the code's own brackets count; names in literals stay (a slot invoked by its name).
    QString codeOf(const QString& relative) const
    {
        if (codes.contains(relative))
            return codes.value(relative);
        QString code = text(relative);
        enum { Code, LineComment, BlockComment, Literal } state = Code;
        QChar quote;
        for (int i = 0; i < code.size(); ++i) {
            const QChar c = code.at(i);
            const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
            switch (state) {
            case Code:
                if (c == QLatin1Char('/') && next == QLatin1Char('/'))
                    state = LineComment;
                else if (c == QLatin1Char('/') && next == QLatin1Char('*'))
                    state = BlockComment;
                else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    state = Literal;
                    quote = c;
                }
                if (state == LineComment || state == BlockComment)
                    code[i] = QLatin1Char(' ');
                break;
            case LineComment:
                if (c == QLatin1Char('\n'))
                    state = Code;
                else
                    code[i] = QLatin1Char(' ');
                break;
            case BlockComment:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    code[i] = code[i + 1] = QLatin1Char(' ');
                    ++i;
                    state = Code;
                } else if (c != QLatin1Char('\n'))
                    code[i] = QLatin1Char(' ');
                break;
            case Literal:
                if (c == QLatin1Char('\\'))
                    ++i; // an escaped quote does not end the literal
                else if (c == quote)
                    state = Code;
                else if (QStringLiteral("(){}[];").contains(c))
                    code[i] = QLatin1Char(' ');
                break;
            }
        }
        codes.insert(relative, code);
        return code;
    }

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

    // The files a constant's definition is looked for in; false when the name is no constant's.
    bool definitionFiles(const QString& constant, QStringList& files) const
    {
        static const QRegularExpression qualifiedName(QStringLiteral("^(?:(\\w+)::)?(\\w+)$"));
        const int colon = singleColon(constant);
        const QRegularExpressionMatch parts = qualifiedName.match(colon < 0 ? constant : constant.mid(colon + 1));
        if (!parts.hasMatch() || (colon < 0 && parts.captured(1).isEmpty()))
            return false;
        files.clear();
        if (colon >= 0)
            files.append(constant.left(colon));
        for (const QString& header : definingHeaders.values(colon < 0 ? parts.captured(1) : QString()))
            files << header << header.left(header.size() - 2) + QStringLiteral(".cpp");
        return true;
    }

    static QString nameOf(const QString& constant)
    {
        return constant.mid(constant.lastIndexOf(QLatin1Char(':')) + 1);
    }

    bool valueOf(const QString& constant, qint64& value, int depth) const
    {
        if (depth > 8)
            return false;
        const QString key = constant;
        if (values.contains(key)) {
            value = values.value(key);
            return true;
        }
        QStringList files;
        if (!definitionFiles(constant, files))
            return false;
        const QString name = QRegularExpression::escape(nameOf(constant));
        const QRegularExpression definition(QStringLiteral("(?<![\\w.>])") + name + QStringLiteral("\\s*=\\s*([^;{}]+);"));
        const QRegularExpression moduleDefinition(QStringLiteral("^") + name + QStringLiteral("[ \\t]*=[ \\t]*(\\d+)[ \\t]*$"),
                                                  QRegularExpression::MultilineOption);
        const int colon = singleColon(constant);
        const int scope = constant.lastIndexOf(QLatin1String("::"));
        // A bare name in the expression: of the same file, or of the same class.
        const QString prefix = colon >= 0 ? constant.left(colon + 1) + (scope > colon ? constant.mid(colon + 1, scope - colon + 1) : QString())
                                          : constant.left(scope + 2);
        for (const QString& file : qAsConst(files)) {
            if (file.endsWith(QLatin1String(".py"))) {
                const QRegularExpressionMatch found = moduleDefinition.match(text(file));
                if (found.hasMatch()) {
                    value = found.captured(1).toLongLong();
                    values.insert(key, value);
                    return true;
                }
                continue;
            }
            QRegularExpressionMatchIterator found = definition.globalMatch(codeOf(file));
            while (found.hasNext()) {
                Expression expression{found.next().captured(1), 0, prefix, this, depth};
                if (expression.read(value)) {
                    values.insert(key, value);
                    return true;
                }
            }
        }
        return false;
    }

    // An expression of a constant's definition, read by recursive descent.
    struct Expression
    {
        QString text;
        int at;
        QString prefix;  // that of a bare name
        const PageReferences* tree;
        int depth;

        bool read(qint64& value)
        {
            static const QRegularExpression cast(
                QStringLiteral("\\b(?:static_cast<[\\w:\\s]+>|int|unsigned|uint|long|qint64|quint64|qsizetype|size_t|std::size_t)\\s*\\("));
            text.replace(cast, QStringLiteral("("));
            return sum(value) && (skipSpace(), at == text.size());
        }
        void skipSpace()
        {
            while (at < text.size() && text.at(at).isSpace())
                ++at;
        }
        bool sum(qint64& value)
        {
            if (!product(value))
                return false;
            for (skipSpace(); at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')); skipSpace()) {
                const bool minus = text.at(at++) == QLatin1Char('-');
                qint64 next = 0;
                if (!product(next))
                    return false;
                value = minus ? value - next : value + next;
            }
            return true;
        }
        bool product(qint64& value)
        {
            if (!factor(value))
                return false;
            for (skipSpace(); at < text.size() && (text.at(at) == QLatin1Char('*') || text.at(at) == QLatin1Char('/'));
                 skipSpace()) {
                const bool divide = text.at(at++) == QLatin1Char('/');
                qint64 next = 0;
                if (!factor(next) || (divide && next == 0))
                    return false;
                value = divide ? value / next : value * next;
            }
            return true;
        }
        bool factor(qint64& value)
        {
            static const QRegularExpression number(QStringLiteral("\\G(\\d+)[uUlL]*\\b"));
            static const QRegularExpression name(QStringLiteral("\\G((?:\\w+::)*[A-Za-z_]\\w*)"));
            skipSpace();
            if (at >= text.size())
                return false;
            if (text.at(at) == QLatin1Char('-')) {
                ++at;
                if (!factor(value))
                    return false;
                value = -value;
                return true;
            }
            if (text.at(at) == QLatin1Char('(')) {
                ++at;
                if (!sum(value))
                    return false;
                skipSpace();
                if (at >= text.size() || text.at(at) != QLatin1Char(')'))
                    return false;
                ++at;
                return true;
            }
            QRegularExpressionMatch found = number.match(text, at);
            if (found.hasMatch()) {
                at = found.capturedEnd();
                value = found.captured(1).toLongLong();
                return true;
            }
            found = name.match(text, at);
            if (!found.hasMatch())
                return false;
            at = found.capturedEnd();
            const QString constant = found.captured(1);
            return tree->valueOf(constant.contains(QLatin1String("::")) ? constant : prefix + constant, value, depth + 1);
        }
    };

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

    // A function, signal or slot of that name, or a data member or constant ("name;", "name = ...", "name{...}").
    static bool declares(const QString& content, const QString& memberName)
    {
        return contains(content, QStringLiteral("\\b") + QRegularExpression::escape(memberName)
                                     + QStringLiteral("\\s*(?:\\(|;|=(?!=)|\\{)"));
    }

    QDir root;
    QMultiMap<QString, QString> definingHeaders;
    mutable QHash<QString, qint64> values;
    mutable QStringList sources;
    mutable QHash<QString, QString> codes;
    mutable QHash<QString, QStringList> bodies;
    mutable QHash<QString, QStringList> tails;
};

#endif // PAGEREFERENCES_H
