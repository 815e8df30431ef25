#ifndef PRINTABLEECHOGRAMWIDGETCONTAINER_H
#define PRINTABLEECHOGRAMWIDGETCONTAINER_H

#include <QObject>
#include <QString>

class PrintableEchogramWidget;

// Values of the junction box's PrintChannel and PrintEchoMarks settings, in their list order.
enum class enum_PrintChannel { Channel_1 = 0, Channel_2 = 1, Primary_Ch = 2, Both_Ch = 3 };
enum class enum_PrintEchoMarks { Echogram = 0, Marks = 1, Both = 2 };

// Owns the printable echograms of both channels and passes the paths of the PDF files they write on.
// Every file of both channels goes to fileForLogging; the routing is rebuilt whenever a printing
// setting changes, so that each file is passed on once.
// At the program's ending (ProgramEnding::beforeEnding, which the quit and the restart both pass) the running
// jobs of both channels end, and the files of every job that has written them within
// ProgramEnding::printWaitMs go on as any other, while the receivers of fileForLogging still exist.
class PrintableEchogramWidgetContainer : public QObject
{
    Q_OBJECT
public:
    explicit PrintableEchogramWidgetContainer(QObject* parent = nullptr);
    ~PrintableEchogramWidgetContainer() override;

signals:
    void fileForPrinting(QString file_path);
    void fileForLogging(QString file_path);

public slots:
    void setPrimaryChannel(int v);
    void setPrintingChannel(enum_PrintChannel v);
    void setPrintingChannel(int v);
    void setPrintingEchoOrMarks(enum_PrintEchoMarks v);
    void setPrintingEchoOrMarks(int v);

private:
    void endPrinting();
    void updateConnections();
    void disconnectAll();
    void createConnections(PrintableEchogramWidget* widget, bool printed);

    PrintableEchogramWidget* widgets[2];
    int primaryChannel = 0;
    int printingChannel = 2;
    int printingEchoOrMarks = 0;
};

#endif // PRINTABLEECHOGRAMWIDGETCONTAINER_H
