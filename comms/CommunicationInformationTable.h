#ifndef COMMUNICATIONINFORMATIONTABLE_H
#define COMMUNICATIONINFORMATIONTABLE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CommunicationForwardingController;
class ESCommunicationInformation;
class QTableWidgetItem;

namespace Ui {
class CommunicationInformationTable;
}

// The live communication monitor: the sentences passing one channel in one direction, as address fields
// (four per row) or whole sentences (one per row), coloured by how the receiving side judged them.
// Visible means switched on: showing sends the whole monitor record, hiding switches it off. Pressing a
// cell holds its sentence type in the top row, where its latest sentence stays in view.
// Channels by ChannelNumber: "NMEA 1".."NMEA 3", "UDP", "CU NMEA 1".."CU NMEA 3".
class CommunicationInformationTable : public QWidget
{
    Q_OBJECT
public:
    explicit CommunicationInformationTable(QWidget* parent = nullptr);
    ~CommunicationInformationTable() override;

    void setCommunicationForwardingController(CommunicationForwardingController* controller);
    QStringList getChannelNames() const { return channelNames; }

public slots:
    void changeSourceChannel(int ch_number);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void comsInformationReceivedSlot(QList<QString> info_list, QList<int> status_list);
    void changeDisplayedFormat(int displaying_format);
    void changeDisplayedChannel(int ch_number);
    void changeDisplayedDirection(int data_direction);
    void changeCommsInfoOnOff(int coms_info_on);
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_tableWidget_cellPressed(int row, int column);

private:
    void addEntry(const QString& text, int status);
    void scrollOneRow();
    void clearTable();
    void updateLabel();
    void setColumnCount(int count);
    void releaseHold();
    void sendWholeRecord();

    QString channelName = QStringLiteral("NMEA 1");
    ESCommunicationInformation* communicationInformation;
    CommunicationForwardingController* forwardingController = nullptr;
    int cellCount = 0;
    int nextCell = 0;
    int rows = 10;
    int columns = 4;
    QList<QTableWidgetItem*> spareItems;
    QString topRowFilter;
    bool held = false;
    QStringList channelNames = {QStringLiteral("NMEA 1"),    QStringLiteral("NMEA 2"),    QStringLiteral("NMEA 3"),
                                QStringLiteral("UDP"),       QStringLiteral("CU NMEA 1"), QStringLiteral("CU NMEA 2"),
                                QStringLiteral("CU NMEA 3")};
    Ui::CommunicationInformationTable* ui;
};

#endif // COMMUNICATIONINFORMATIONTABLE_H
