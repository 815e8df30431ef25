#include "echogram/PrintableEchogramWidgetContainer.h"

#include <QDebug>

#include "echogram/PrintableEchogramWidget.h"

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
}

PrintableEchogramWidgetContainer::~PrintableEchogramWidgetContainer()
{
    delete widgets[0];
    delete widgets[1];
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
    disconnectAll();
    createConnections(widgets[0], false);
    createConnections(widgets[1], false);
}

void PrintableEchogramWidgetContainer::disconnectAll()
{
    for (PrintableEchogramWidget* widget : widgets) {
        for (const char* source : {SIGNAL(echogramFileReady(QString)), SIGNAL(marksFileReady(QString))}) {
            disconnect(widget, source, this, SIGNAL(fileForPrinting(QString)));
            disconnect(widget, source, this, SIGNAL(fileForLogging(QString)));
        }
    }
}

void PrintableEchogramWidgetContainer::createConnections(PrintableEchogramWidget* widget, bool printed)
{
    qDebug("-------PrintableEchogramWidgetContainer::createConnections");
    const char* echogram = SIGNAL(echogramFileReady(QString));
    const char* marks = SIGNAL(marksFileReady(QString));
    const char* printing = SIGNAL(fileForPrinting(QString));
    const char* logging = SIGNAL(fileForLogging(QString));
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
