#ifndef SNRCALIBRATIONRESULTSMODEL_H
#define SNRCALIBRATIONRESULTSMODEL_H

#include <QAbstractTableModel>
#include <QMap>
#include <QPair>

#include "diagnostics/SnrCalibrationResult.h"

// The graded SNR calibration results, one row per channel and frequency that carries a grade, ordered by
// channel and, within a channel, high frequency first. Columns: "Old SNR", "New SNR", "Status", "Comment";
// the "Status" cell is coloured by the grade. Channel 1 has its own two result slots; every other channel
// number shares the second channel's slots while keeping its own row.
class SnrCalibrationResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SnrCalibrationResultsModel(QObject* parent);

    // Parses the text into the slot of (channel, lowFreq) and shows, updates or removes its row; one model
    // reset per call.
    void setResult(int channel, bool lowFreq, const QString& frequency, const QString& position,
                   const QString& resultStr);
    // Removes every row; the slots keep their texts, so a later label-only text brings a row back.
    void clearResults();
    // Removes the rows of the channel, in one model reset; the slots keep their texts.
    void clearChannel(int channel);
    bool hasUnacceptableResult() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Rows and sections outside the current rows give an invalid QVariant.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SnrCalibrationResult* resultAtRow(int row) const;

    const int columns = 4;
    SnrCalibrationResult ch1Low;
    SnrCalibrationResult ch1High;
    SnrCalibrationResult ch2Low;
    SnrCalibrationResult ch2High;
    // (channel, low frequency) -> slot; the map's order is the row order.
    QMap<QPair<int, bool>, SnrCalibrationResult*> rows;
};

#endif // SNRCALIBRATIONRESULTSMODEL_H
