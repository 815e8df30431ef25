#include "app/ProgramMain.h"

#include <QApplication>
#include <QDebug>
#include <QTime>

#include "app/CentralBaseClass.h"
#include "widgets/NetworkSelectWidget.h"
#include "core/ReceivedInputLineFilter.h"
#include "core/TerminationSignals.h"

int runProgram(int argc, char** argv, const std::function<std::unique_ptr<CentralBaseClass>()>& createSystem)
{
    const qint64 startMsecs = QTime::currentTime().msecsSinceStartOfDay();
    QApplication application(argc, argv);
    // Debug lines caused by received input are limited from here on, whichever file writes them.
    ReceivedInputLineFilter::install();
    struct FilterRemoval {
        ~FilterRemoval() { ReceivedInputLineFilter::uninstall(); }
    } filterRemoval;
    // SIGTERM and SIGINT quit the event loop: what is held back is written as on any other quit.
    TerminationSignals termination;
    // The chooser window has no parent: it goes after the central object.
    std::unique_ptr<NetworkSelectWidget> chooser;
    int exitCode = 0;
    try {
        std::unique_ptr<CentralBaseClass> system = createSystem();
        chooser.reset(system->getNetworkSelectWidget());
        system->processCommandLine(argc, argv);
        const qint64 elapsed = qint64(QTime::currentTime().msecsSinceStartOfDay()) - startMsecs;
        qDebug().noquote() << "Main total:" << elapsed;
        // A signal read while the system was built: the loop ends as soon as it runs.
        if (termination.received())
            QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
        exitCode = application.exec();
    } catch (const char* text) {
        qDebug().noquote() << text;
        return 0;
    }
    return exitCode;
}
