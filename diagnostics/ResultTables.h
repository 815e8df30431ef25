#ifndef RESULTTABLES_H
#define RESULTTABLES_H

#include <QString>

class QTableView;
class QWidget;
class SnrCalibrationResultsModel;

// What the tables of calibration and test results share.

// Rows stretch to the table's height; columns fit their contents with the last one stretched, or all stretch;
// both headers shown in bold.
void setupResultTableHeaders(QTableView* table, bool stretchLast);

// The button text of a transducer setting ("Position", "SensorFrequencyLow", ...) of channel 1 or 2, e.g.
// "Fwd " or "200 kHz".
QString transducerSettingText(int channel, const QString& property);

// Hands a result text to the model with the channel's position and frequency texts as the row title.
void showCalibrationResult(SnrCalibrationResultsModel* model, int channel, bool lowFreq, const QString& resultStr);

#endif // RESULTTABLES_H
