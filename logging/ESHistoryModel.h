#ifndef ESHISTORYMODEL_H
#define ESHISTORYMODEL_H

#include <QAbstractTableModel>
#include <QStringList>

#include "logging/BasicHistoryPoint.h"

class HistoryLogger;

// The history table of one channel: time, depth and message rows, one per sixth data point and one per
// mark, oldest first, bounded to 1441 data rows. Rows are coloured by their message (alarms red, warnings
// and reboots orange) and by a missing depth (pale yellow). Read-only.
class ESHistoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int maxDataRows = 1441;

    explicit ESHistoryModel(int channel, QObject* parent = nullptr);

    void setHistoryLogger(HistoryLogger* logger);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

public slots:
    void initializeData();
    void addDataPointRow(BasicHistoryPoint point);
    void addMarkRow(BasicHistoryPoint point);

signals:
    void aboutToInitialize();
    void finishedInitialization();

private:
    void addRow(const QDateTime& time, float depth, const QString& message);

    HistoryLogger* logger = nullptr;
    int channel;
    QStringList times;
    QStringList depths;
    QStringList messages;
    int dataRowCount = 0;
    int sampleCounter = 0;
};

#endif // ESHISTORYMODEL_H
