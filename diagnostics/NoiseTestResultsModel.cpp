/*
 * Serves noise self-test results as a read-only table, one row per tested transducer frequency,
 * with minimum, average, maximum and peak columns. Change signals from the result sets and
 * transducer setups go through holdUpdate to a paced action, which runs updateValidResults to
 * refill two parallel lists, the result sets and their row labels. data and headerData then answer
 * from those lists. The setters only connect signals, so the container must be set before the
 * first rebuild reads it.
 */
#include "diagnostics/NoiseTestResultsModel.h"

#include <QBrush>
#include <QColor>

#include "core/PacedAction.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {
const int notConnected = 4;
// Compared as exact text with a set's test time; anything else there, even an empty string, counts
// as tested.
const QString notTested = QStringLiteral("Not_Tested");
}

NoiseTestResultsModel::NoiseTestResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
    , updateFrame(new PacedAction([this] { updateValidResults(); }, PacedAction::frameIntervalMs,
                                  QStringLiteral("noise_results_frame_timer"), this))
{
}

void NoiseTestResultsModel::holdUpdate()
{
    updateFrame->request();
}

void NoiseTestResultsModel::setNoiseSelfTestContainer(NoiseSelfTestContainer* container)
{
    // The rows hold pointers to this container's sets, so it must outlive their use here.
    noiseSelfTestContainer = container;
    for (NoiseSelfTestResults* set :
         {container->getNoiseTestResultsCh1FreqLow(), container->getNoiseTestResultsCh1FreqHigh(),
          container->getNoiseTestResultsCh2FreqLow(), container->getNoiseTestResultsCh2FreqHigh()})
        connect(set, &NoiseSelfTestResults::TestDateTimeChanged, this, &NoiseTestResultsModel::holdUpdate,
                Qt::QueuedConnection);
}

void NoiseTestResultsModel::setTransducerSelectSetup(ESTransducerSelectSetup* select)
{
    transducerSelectSetup = select;
    for (EsTransducerSetup* transducer : {select->TransducerSetup1(), select->TransducerSetup2()}) {
        // Queued, so the rebuild is requested from the event loop after the emitting setter has
        // returned.
        connect(transducer, &EsTransducerSetup::PositionChanged, this, &NoiseTestResultsModel::holdUpdate,
                Qt::QueuedConnection);
        // Both frequencies matter beyond the label text: whether they are equal decides if the
        // channel gets a second row.
        connect(transducer, &EsTransducerSetup::SensorFrequencyLowChanged, this,
                &NoiseTestResultsModel::holdUpdate, Qt::QueuedConnection);
        connect(transducer, &EsTransducerSetup::SensorFrequencyHighChanged, this,
                &NoiseTestResultsModel::holdUpdate, Qt::QueuedConnection);
    }
}

void NoiseTestResultsModel::setShowExternalNoise(int show)
{
    if (show == showExternalNoise)
        return;
    // A reset makes views reread every cell; the rows and labels themselves stay as they are.
    beginResetModel();
    showExternalNoise = show;
    endResetModel();
}

void NoiseTestResultsModel::updateValidResults()
{
    // Both lists are emptied and refilled inside one reset, so views never see them at different
    // lengths.
    beginResetModel();
    results.clear();
    rowLabels.clear();
    SetupDataInfo* setupInfo = ESDataInfoClass::instance()->getSetupDataInfo();
    for (int channel = 1; channel <= 2; ++channel) {
        const QString group = QStringLiteral("TransducerSetup") + QString::number(channel);
        EnumPropertyInfo* position = setupInfo->getEnumPropertyInfo(QStringLiteral("Position"), group);
        EnumPropertyInfo* low = setupInfo->getEnumPropertyInfo(QStringLiteral("SensorFrequencyLow"), group);
        EnumPropertyInfo* high = setupInfo->getEnumPropertyInfo(QStringLiteral("SensorFrequencyHigh"), group);
        NoiseSelfTestResults* lowSet = channel == 1 ? noiseSelfTestContainer->getNoiseTestResultsCh1FreqLow()
                                                    : noiseSelfTestContainer->getNoiseTestResultsCh2FreqLow();
        NoiseSelfTestResults* highSet = channel == 1 ? noiseSelfTestContainer->getNoiseTestResultsCh1FreqHigh()
                                                     : noiseSelfTestContainer->getNoiseTestResultsCh2FreqHigh();
        // Skips both of the channel's rows, whatever results it still holds from earlier tests.
        if (position->getCurrentIndex() == notConnected)
            continue;
        // The high row goes by the low set's test time too.
        const bool lowTested = lowSet->getTestDateTime() != notTested;
        if (lowTested) {
            results.append(lowSet);
            rowLabels.append(position->getText() + QStringLiteral("/ ") + low->getText());
        }
        // Equal indexes mean one frequency, so one row is enough: low 2 and high 2 give one row,
        // low 2 and high 5 give two. With two channels the table has at most four rows.
        if (low->getCurrentIndex() != high->getCurrentIndex() && lowTested) {
            results.append(highSet);
            rowLabels.append(position->getText() + QStringLiteral("/ ") + high->getText());
        }
    }
    endResetModel();
}

int NoiseTestResultsModel::rowCount(const QModelIndex&) const
{
    return rowLabels.size();
}

int NoiseTestResultsModel::columnCount(const QModelIndex&) const
{
    return columns;
}

QVariant NoiseTestResultsModel::data(const QModelIndex& index, int role) const
{
    // Also turns away the invalid index, whose row is -1.
    if (index.row() < 0 || index.row() >= results.size())
        return QVariant();
    const NoiseSelfTestResults* set = results.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        double value = 0.0;
        // Only 1 selects the external figures; any other value shows the internal ones.
        const bool external = showExternalNoise == 1;
        switch (index.column()) {
        case 0:
            value = external ? set->getExternalNoiseMin() : set->getInternalNoiseMin();
            break;
        case 1:
            value = external ? set->getExternalNoiseAvg() : set->getInternalNoiseAvg();
            break;
        case 2:
            value = external ? set->getExternalNoiseMax() : set->getInternalNoiseMax();
            break;
        case 3:
            value = external ? set->getExternalNoisePeakMax() : set->getInternalNoisePeakMax();
            break;
        default:
            return QVariant();
        }
        // Fixed notation with two decimals, so 2.5 reads "2.50" and 12.3456 reads "12.35".
        return QString::number(static_cast<float>(value), 'f', 2);
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Alpha 0 paints nothing, which lets the view's own background show through.
        return QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern);
    default:
        return QVariant();
    }
}

QVariant NoiseTestResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        static const char* const titles[] = {"Min [mV]", "Avg [mV]", "Max [mV]", "Peak [mV]"};
        // Guards the titles array, so the column count must not grow past its four entries.
        if (section < 0 || section >= columns)
            return QVariant();
        return QString::fromLatin1(titles[section]);
    }
    // Vertical headers use the labels built along with the rows, so section n names the set at
    // results index n.
    if (section < 0 || section >= rowLabels.size())
        return QVariant();
    return rowLabels.at(section);
}
