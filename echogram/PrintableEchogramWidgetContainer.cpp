/*
 * Creates the hidden echogram widgets of both channels and sits between them and whoever takes
 * their finished PDF files. A widget's two file signals are connected straight to the outgoing
 * signals here, so no file path is stored. Each setter notes its value and has the connections
 * torn down and made again. Control runs the other way once, when the program ends: both widgets
 * are told to finish and are then waited for under one shared deadline.
 */
#include "echogram/PrintableEchogramWidgetContainer.h"

#include <QDebug>
#include <QDeadlineTimer>

#include "core/ProgramEnding.h"
#include "echogram/PrintableEchogramWidget.h"

namespace {
// The file signals of a printable echogram and the container's outgoing ones.
using FileSignal = void (PrintableEchogramWidget::*)(QString);
using OutgoingSignal = void (PrintableEchogramWidgetContainer::*)(QString);
} // namespace

// The widgets get no parent, since a QObject that is not itself a widget cannot own one; the
// destructor therefore deletes them by hand.
PrintableEchogramWidgetContainer::PrintableEchogramWidgetContainer(QObject* parent)
    : QObject(parent)
{
    for (int index = 0; index < 2; ++index) {
        widgets[index] = new PrintableEchogramWidget(index);
        widgets[index]->hide();
        widgets[index]->setGeometry(0, 0, 600, 500);
        widgets[index]->setChannel(index);
    }
    primaryChannel = 0;
    printingChannel = int(enum_PrintChannel::Primary_Ch);
    printingEchoOrMarks = int(enum_PrintEchoMarks::Echogram);
    updateConnections();
    connect(ProgramEnding::instance(), &ProgramEnding::beforeEnding, this,
            &PrintableEchogramWidgetContainer::endPrinting);
}

PrintableEchogramWidgetContainer::~PrintableEchogramWidgetContainer()
{
    delete widgets[0];
    delete widgets[1];
}

// A restart ends the process without destructors, and a quit destroys the PDF logger before this container:
// the last pages would be lost if they were written only when the widgets go.
void PrintableEchogramWidgetContainer::endPrinting()
{
    // Two loops on purpose: both channels' jobs start writing before either is waited for, so they
    // write at the same time. The deadline is a fixed moment, so the second widget gets only the
    // time the first has left over, and the two waits together stay within printWaitMs.
    for (PrintableEchogramWidget* widget : widgets)
        widget->endPrinting();
    const QDeadlineTimer deadline(ProgramEnding::printWaitMs);
    for (PrintableEchogramWidget* widget : widgets)
        widget->waitForPrintJobs(deadline);
}

void PrintableEchogramWidgetContainer::setPrimaryChannel(int v)
{
    primaryChannel = v;
    updateConnections();
}

void PrintableEchogramWidgetContainer::setPrintingChannel(enum_PrintChannel v)
{
    setPrintingChannel(int(v));
}

void PrintableEchogramWidgetContainer::setPrintingChannel(int v)
{
    printingChannel = v;
    updateConnections();
}

void PrintableEchogramWidgetContainer::setPrintingEchoOrMarks(enum_PrintEchoMarks v)
{
    setPrintingEchoOrMarks(int(v));
}

void PrintableEchogramWidgetContainer::setPrintingEchoOrMarks(int v)
{
    printingEchoOrMarks = v;
    updateConnections();
}

void PrintableEchogramWidgetContainer::updateConnections()
{
    // connect() does not replace an earlier identical connection but adds another, and a path
    // would then be passed on twice; hence the old ones go first.
    disconnectAll();
    createConnections(widgets[0], false);
    createConnections(widgets[1], false);
}

void PrintableEchogramWidgetContainer::disconnectAll()
{
    for (PrintableEchogramWidget* widget : widgets) {
        for (const FileSignal source :
             {&PrintableEchogramWidget::echogramFileReady, &PrintableEchogramWidget::marksFileReady}) {
            // Both targets are dropped for each signal, whichever was connected; for a pair that
            // is not connected, as on the constructor's first call, this does nothing.
            disconnect(widget, source, this, &PrintableEchogramWidgetContainer::fileForPrinting);
            disconnect(widget, source, this, &PrintableEchogramWidgetContainer::fileForLogging);
        }
    }
}

void PrintableEchogramWidgetContainer::createConnections(PrintableEchogramWidget* widget, bool printed)
{
    qDebug("-------PrintableEchogramWidgetContainer::createConnections");
    const FileSignal echogram = &PrintableEchogramWidget::echogramFileReady;
    const FileSignal marks = &PrintableEchogramWidget::marksFileReady;
    const OutgoingSignal printing = &PrintableEchogramWidgetContainer::fileForPrinting;
    const OutgoingSignal logging = &PrintableEchogramWidgetContainer::fileForLogging;
    if (!printed) {
        qDebug("5");
        connect(widget, echogram, this, logging);
        connect(widget, marks, this, logging);
        return;
    }
    switch (printingEchoOrMarks) {
    case int(enum_PrintEchoMarks::Echogram):
        qDebug("1");
        connect(widget, echogram, this, printing);
        connect(widget, marks, this, logging);
        break;
    case int(enum_PrintEchoMarks::Marks):
        qDebug("2");
        connect(widget, echogram, this, logging);
        connect(widget, marks, this, printing);
        break;
    case int(enum_PrintEchoMarks::Both):
        qDebug("3");
        connect(widget, echogram, this, printing);
        connect(widget, marks, this, printing);
        break;
    default:
        qDebug("4");
        break;
    }
}
