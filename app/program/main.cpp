#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstring>
#include <memory>

#include "app/HdxSystem.h"
#include "app/ProgramMain.h"
#include "core/StandardErrorWriter.h"
#include "data/ServiceLoginSetup.h"

int main(int argc, char** argv)
{
    // Started by an ending to write its last lines: nothing else of the program runs.
    StandardErrorWriter::writeHandedOverIfAsked(argc, argv);
    openClosedStandardDescriptors();
    // The service engineer's new login password, read from standard input; nothing else starts.
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "set-service-password") == 0) {
            QCoreApplication application(argc, argv);
            ServiceLoginSetup login;
            if (!login.setPasswordFromStandardInput())
                return 1;
            // The login pad reads the file when the main window is built, so a running program keeps the
            // password it had until it starts again.
            QTextStream(stdout) << "Service password written to " << QFileInfo(login.filePath()).absoluteFilePath()
                                << "; the program takes it at its next start.\n";
            return 0;
        }
    }
    return runProgram(argc, argv, [] { return std::make_unique<HdxSystem>(); });
}
