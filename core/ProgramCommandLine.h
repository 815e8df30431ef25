#ifndef PROGRAMCOMMANDLINE_H
#define PROGRAMCOMMANDLINE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A program's name and arguments as exec takes them: the texts in the system's encoding, and the pointers to them
// ending with a null one, made before a fork or vfork. They stay valid as long as the object does.
class ProgramCommandLine
{
public:
    ProgramCommandLine(const QString& program, const QStringList& arguments);
    ProgramCommandLine(const ProgramCommandLine&) = delete;
    ProgramCommandLine& operator=(const ProgramCommandLine&) = delete;

    const char* program() const { return texts.front().constData(); }
    char* const* argv() const { return pointers.data(); }

private:
    std::vector<QByteArray> texts;
    std::vector<char*> pointers;
};

#endif // PROGRAMCOMMANDLINE_H
