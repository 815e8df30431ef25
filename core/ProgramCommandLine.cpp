/*
 * Encodes the name and the arguments first, then collects a pointer to each text, with the null
 * that exec needs at the end.
 */
#include "core/ProgramCommandLine.h"

#include <QFile>

ProgramCommandLine::ProgramCommandLine(const QString& program, const QStringList& arguments)
{
    texts.reserve(size_t(arguments.size()) + 1);
    texts.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    pointers.reserve(texts.size() + 1);
    // By reference: the data of a loop copy would be freed after its turn.
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
}
