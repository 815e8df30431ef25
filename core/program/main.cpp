#include <QCoreApplication>
#include <cstring>
#include <memory>

#include "core/HdxSystem.h"
#include "core/ProgramMain.h"
#include "data/ServiceLoginSetup.h"

int main(int argc, char** argv)
{
    // The service engineer's new login password, read from standard input; nothing else starts.
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "set-service-password") == 0) {
            QCoreApplication application(argc, argv);
            ServiceLoginSetup login;
            return login.setPasswordFromStandardInput() ? 0 : 1;
        }
    }
    return runProgram(argc, argv, [] { return std::make_unique<HdxSystem>(); });
}
