#include "diagnostics/ResultTables.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include "diagnostics/SnrCalibrationResultsModel.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/TextFitting.h"

namespace {

// Columns sized to their contents that together run past the table's width are shown in the largest smaller
// font, never below 60 % of the table's own, in which they fit, as texts too long for their labels are.
class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTableView* table)
        : QObject(table)
        , table(table)
        , full(table->font())
    {
        table->installEventFilter(this);
        // The header sizes its sections anew whenever the rows change; the fit follows, after that layout.
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnFitter::fit,
                Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == table && !fitting) {
            if (event->type() == QEvent::FontChange)
                full = table->font();
            else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        if (fitting || !table->model())
            return;
        fitting = true;
        QHeaderView* header = table->horizontalHeader();
        // Sized to the contents in a font, the columns run past the table's width when they do not fit in it.
        const auto sizeColumns = [&](const QFont& font) {
            table->setFont(font);
            header->resizeSections(QHeaderView::ResizeToContents);
        };
        const QFont font = TextFitting::largestFittingFont(full, [&](const QFont& candidate) {
            sizeColumns(candidate);
            return header->length() <= table->viewport()->width();
        });
        if (table->font() != font)
            sizeColumns(font);
        fitting = false;
    }

    QTableView* table;
    QFont full;
    bool fitting = false;
};

} // namespace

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
    if (stretchLast)
        new ColumnFitter(table);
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
