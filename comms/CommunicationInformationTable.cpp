/*
 * Shows the monitored sentences in a table that fills row by row and scrolls when full, and lets
 * the user choose channel, direction and format. A choice is written to the shared record and
 * sent; the record's change signals lead back to the methods that update captions, columns and
 * title. While the widget is hidden, entries are discarded and the title is left alone, and
 * showEvent brings everything up to date. Pressing a cell holds its message type in the top cell,
 * which then follows the newest matching sentence.
 */
#include "comms/CommunicationInformationTable.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidgetItem>

#include "comms/CommunicationForwardingController.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "ui_CommunicationInformationTable.h"

namespace {
// The button captions double as state: updateLabel and the click handlers compare them with these
// texts to learn the current direction and format.
const QString outputText = QStringLiteral("Output");
const QString headersText = QStringLiteral("Message headers");
const QString fullMessagesText = QStringLiteral("Full messages");

QColor statusColor(int status)
{
    switch (status) {
    case 0:
        return QColor(0, 255, 0);
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(255, 69, 0);
    default:
        return QColor(215, 215, 0);
    }
}
} // namespace

CommunicationInformationTable::CommunicationInformationTable(QWidget* parent)
    : QWidget(parent)
    , communicationInformation(ESDataClass::instance()->communicationInformation)
    , ui(new Ui::CommunicationInformationTable)
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QFont itemFont = font();
    itemFont.setPixelSize(14);
    // A cell without an item would break the later code, which uses item() without testing for
    // null.
    for (int i = 0; i < rows * columns; ++i) {
        QTableWidgetItem* item = new QTableWidgetItem(QString());
        item->setFont(itemFont);
        item->setTextAlignment(Qt::AlignCenter);
        ui->tableWidget->setItem(i / columns, i % columns, item);
    }
    cellCount = rows * columns;

    connect(communicationInformation, &ESCommunicationInformation::ChannelNumberChanged, this,
            &CommunicationInformationTable::changeDisplayedChannel);
    connect(communicationInformation, &ESCommunicationInformation::DataFormatChanged, this,
            &CommunicationInformationTable::changeDisplayedFormat);
    connect(communicationInformation, &ESCommunicationInformation::DataDirectionChanged, this,
            &CommunicationInformationTable::changeDisplayedDirection);
    connect(communicationInformation, &ESCommunicationInformation::CommsInfoOnChanged, this,
            &CommunicationInformationTable::changeCommsInfoOnOff);
    // Made after the start has announced the monitor's record (in a setup menu built later), the table takes it
    // at once: showing it then asks for the channel last chosen.
    changeDisplayedChannel(communicationInformation->ChannelNumber());
    changeDisplayedFormat(communicationInformation->DataFormat());
    changeDisplayedDirection(communicationInformation->DataDirection());
    changeCommsInfoOnOff(communicationInformation->CommsInfoOn());
}

CommunicationInformationTable::~CommunicationInformationTable()
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        for (int column = 0; column < ui->tableWidget->columnCount(); ++column) {
            // takeItem passes ownership to the caller, so the items in the table and those set
            // aside by setColumnCount end up in one list and are deleted once.
            if (QTableWidgetItem* item = ui->tableWidget->takeItem(row, column))
                spareItems.append(item);
        }
    }
    qDeleteAll(spareItems);
    delete ui;
}

void CommunicationInformationTable::setCommunicationForwardingController(CommunicationForwardingController* controller)
{
    // The old controller is disconnected first, so setting the same one twice does not show its
    // entries twice. A null controller just ends the feed.
    if (forwardingController)
        disconnect(forwardingController, nullptr, this, nullptr);
    forwardingController = controller;
    if (controller)
        connect(controller, &CommunicationForwardingController::comsInformationReceived, this,
                &CommunicationInformationTable::comsInformationReceivedSlot);
}

void CommunicationInformationTable::comsInformationReceivedSlot(QList<QString> info_list, QList<int> status_list)
{
    if (!isVisible())
        return;
    const int count = qMin(info_list.size(), status_list.size());
    for (int i = 0; i < count; ++i)
        addEntry(info_list.at(i), status_list.at(i));
}

void CommunicationInformationTable::addEntry(const QString& text, int status)
{
    // nextCell counts along the rows: in four columns cell 6 is row 1, column 2.
    if (nextCell >= cellCount)
        scrollOneRow();
    QTableWidgetItem* cell = ui->tableWidget->item(nextCell / columns, nextCell % columns);
    cell->setText(text);
    cell->setForeground(statusColor(status));
    // A matching sentence is written twice, once in the running list and once in the held top
    // cell.
    if (held && text.contains(topRowFilter))
        ui->tableWidget->item(0, 0)->setText(text);
    ++nextCell;
}

void CommunicationInformationTable::scrollOneRow()
{
    // Row 0 stays in place during a hold. Text and colour are copied upwards while the items stay
    // where they are.
    for (int row = held ? 1 : 0; row < rows - 1; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTableWidgetItem* cell = ui->tableWidget->item(row, column);
            const QTableWidgetItem* below = ui->tableWidget->item(row + 1, column);
            cell->setText(below->text());
            cell->setForeground(below->foreground());
        }
    }
    for (int column = 0; column < columns; ++column)
        ui->tableWidget->item(rows - 1, column)->setText(QString());
    // The next entry goes to the start of the emptied last row: with 10 rows of 4, nextCell falls
    // from 40 to 36.
    nextCell -= columns;
}

void CommunicationInformationTable::clearTable()
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            ui->tableWidget->item(row, column)->setText(QString());
    }
    cellCount = rows * columns;
    // During a hold the entries start at cell 1, so they do not overwrite the held cell.
    nextCell = held ? 1 : 0;
}

void CommunicationInformationTable::updateLabel()
{
    if (!isVisible())
        return;
    QString title = channelName;
    title += ui->pushButton->text() == outputText ? QStringLiteral(" output") : QStringLiteral(" input");
    title += ui->pushButton_2->text() == headersText ? QStringLiteral(" message headers:") : QStringLiteral(" messages:");
    ui->label->setText(title);
    clearTable();
    // clearTable has emptied the held cell too, so the message type is put back until the next
    // match arrives.
    if (held) {
        QTableWidgetItem* top = ui->tableWidget->item(0, 0);
        top->setSelected(true);
        top->setText(topRowFilter + QStringLiteral("..."));
    }
}

void CommunicationInformationTable::on_pushButton_clicked()
{
    // The caption names the direction now shown, so "Output" asks for 1, input. The caption itself
    // changes in changeDisplayedDirection, which follows the record's signal.
    const int direction = ui->pushButton->text() == outputText ? 1 : 0;
    communicationInformation->setDataDirection(direction);
    communicationInformation->serializeSingleProperty(QStringLiteral("DataDirection"), direction);
}

void CommunicationInformationTable::changeDisplayedDirection(int data_direction)
{
    ui->pushButton->setText(data_direction == 1 ? QStringLiteral("Input") : outputText);
    updateLabel();
}

void CommunicationInformationTable::on_pushButton_2_clicked()
{
    const int format = ui->pushButton_2->text() == fullMessagesText ? 0 : 1;
    communicationInformation->setDataFormat(format);
    communicationInformation->serializeSingleProperty(QStringLiteral("DataFormat"), format);
}

void CommunicationInformationTable::changeDisplayedFormat(int displaying_format)
{
    if (displaying_format == 1) {
        ui->pushButton_2->setText(fullMessagesText);
        setColumnCount(1);
    } else {
        // The hold must end before the table is cleared, or clearTable would leave cell 0 out of
        // the filling.
        releaseHold();
        ui->pushButton_2->setText(headersText);
        setColumnCount(4);
    }
    updateLabel();
}

void CommunicationInformationTable::setColumnCount(int count)
{
    if (count == columns) {
        clearTable();
        return;
    }
    QTableWidget* table = ui->tableWidget;
    // The items are taken out before the column count changes, because the table would delete
    // those in columns it removes.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QTableWidgetItem* item = table->takeItem(row, column);
            item->setText(QString());
            spareItems.append(item);
        }
    }
    columns = count;
    table->setColumnCount(columns);
    const Qt::Alignment alignment = columns == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    for (int i = 0; i < rows * columns; ++i) {
        // With 10 rows, going from 4 columns to 1 leaves 30 items spare, and going back uses them
        // again. takeLast needs a list that is not empty, so the constructor must have made enough
        // items for the widest layout.
        QTableWidgetItem* item = spareItems.takeLast();
        item->setTextAlignment(int(alignment));
        table->setItem(i / columns, i % columns, item);
    }
    clearTable();
}

void CommunicationInformationTable::changeDisplayedChannel(int ch_number)
{
    if (ch_number < 0 || ch_number >= channelNames.size())
        return;
    channelName = channelNames.at(ch_number);
    updateLabel();
}

void CommunicationInformationTable::changeSourceChannel(int ch_number)
{
    if (ch_number < 0 || ch_number >= channelNames.size())
        return;
    changeDisplayedChannel(ch_number);
    // A hidden table only notes the channel's name; showEvent turns the name back into a number
    // and sends it.
    if (!isVisible())
        return;
    communicationInformation->setChannelNumber(ch_number);
    communicationInformation->serializeSinglePropertyByName(QStringLiteral("ChannelNumber"));
}

void CommunicationInformationTable::sendWholeRecord()
{
    communicationInformation->serializeForSending({});
}

void CommunicationInformationTable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const int channel = channelNames.indexOf(channelName);
    communicationInformation->setChannelNumber(channel);
    communicationInformation->setCommsInfoOn(1);
    sendWholeRecord();
    // Changes made while the table was hidden did not reach the title, so the record's values are
    // applied again.
    changeDisplayedChannel(communicationInformation->ChannelNumber());
    changeDisplayedDirection(communicationInformation->DataDirection());
    changeDisplayedFormat(communicationInformation->DataFormat());
    updateLabel();
}

void CommunicationInformationTable::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    releaseHold();
    communicationInformation->setCommsInfoOn(0);
    communicationInformation->serializeSingleProperty(QStringLiteral("CommsInfoOn"), 0);
}

void CommunicationInformationTable::changeCommsInfoOnOff(int coms_info_on)
{
    // The record is asked, not the argument. If the monitor is switched off while the table is
    // visible, it is switched on again; a call caused by that finds a nonzero value and stops at
    // the test.
    Q_UNUSED(coms_info_on)
    if (communicationInformation->CommsInfoOn() != 0 || !isVisible())
        return;
    communicationInformation->setCommsInfoOn(1);
    sendWholeRecord();
    qDebug().noquote() << "Turning on again!!!!!";
}

void CommunicationInformationTable::releaseHold()
{
    if (held)
        ui->tableWidget->item(0, 0)->setSelected(false);
    held = false;
    topRowFilter.clear();
}

void CommunicationInformationTable::on_tableWidget_cellPressed(int row, int column)
{
    if (held && row == 0) {
        releaseHold();
        return;
    }
    // The hold is set before the format changes, so that the cleared table starts filling at cell
    // 1.
    held = true;
    // The text is read now because the format change below may clear the cells. From
    // $SDDPT,12.3,0.5*62 the filter becomes $SDDPT; a bare $SDDPT is its own filter and is shown
    // as "$SDDPT...".
    QString text = ui->tableWidget->item(row, column)->text();
    const int comma = text.indexOf(QLatin1Char(','));
    topRowFilter = comma < 0 ? text : text.left(comma);
    if (comma < 0)
        text += QStringLiteral("...");
    // Four columns mean that headers are shown, so the click handler switches to full messages,
    // the format in which a hold is kept.
    if (columns == 4)
        on_pushButton_2_clicked();
    QTableWidgetItem* top = ui->tableWidget->item(0, 0);
    top->setText(text);
    top->setSelected(true);
}
