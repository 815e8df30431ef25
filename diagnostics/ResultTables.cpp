#include "diagnostics/ResultTables.h"

#include <QHeaderView>
#include <QTableView>

#include "diagnostics/SnrCalibrationResultsModel.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"

void setupResultTableHeaders(QTableView* table, bool stretchLast)
{
    QHeaderView* vertical = table->verticalHeader();
    QHeaderView* horizontal = table->horizontalHeader();
    vertical->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setSectionResizeMode(stretchLast ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    horizontal->setStretchLastSection(stretchLast);
    vertical->setVisible(true);
    horizontal->setVisible(true);
    QFont bold = horizontal->font();
    bold.setWeight(QFont::Bold);
    horizontal->setFont(bold);
    vertical->setFont(bold);
}

QString transducerSettingText(int channel, const QString& property)
{
    const QString group = QStringLiteral("TransducerSetup") + QString::number(channel);
    return ESDataInfoClass::instance()->getSetupDataInfo()->getSetupPropertyInfo(property, group)->getText();
}

void showCalibrationResult(SnrCalibrationResultsModel* model, int channel, bool lowFreq, const QString& resultStr)
{
    const QString position = transducerSettingText(channel, QStringLiteral("Position"));
    const QString frequency = transducerSettingText(
        channel, lowFreq ? QStringLiteral("SensorFrequencyLow") : QStringLiteral("SensorFrequencyHigh"));
    model->setResult(channel, lowFreq, frequency, position, resultStr);
}
