/*
 * Shows calibration results as table rows, drawn from four fixed slots, one per channel and
 * frequency. setResult parses a text into its slot and then adds or removes the slot's entry in
 * rows, depending on the grade; the views see only what rows holds. Each change is wrapped in a
 * model reset.
 */
#include "diagnostics/SnrCalibrationResultsModel.h"

#include <QBrush>
#include <QColor>

namespace {
// Splits into three fields, one fewer than update needs, so a new slot keeps its empty texts and
// its initial status NA.
const QString emptySlotText = QStringLiteral("00.0_N_00.0");
const QString notAvailable = QStringLiteral("NA");
}

SnrCalibrationResultsModel::SnrCalibrationResultsModel(QObject* parent)
    : QAbstractTableModel(parent)
    , ch1Low(notAvailable, notAvailable, emptySlotText)
    , ch1High(notAvailable, notAvailable, emptySlotText)
    , ch2Low(notAvailable, notAvailable, emptySlotText)
    , ch2High(notAvailable, notAvailable, emptySlotText)
{
}

void SnrCalibrationResultsModel::setResult(int channel, bool lowFreq, const QString& frequency,
                                           const QString& position, const QString& resultStr)
{
    SnrCalibrationResult* slot = channel == 1 ? (lowFreq ? &ch1Low : &ch1High) : (lowFreq ? &ch2Low : &ch2High);
    // A full reset, because a result can add a row, remove one or just change its texts.
    beginResetModel();
    slot->update(frequency, position, resultStr);
    const QPair<int, bool> key(channel, lowFreq);
    if (slot->status == SnrCalibrationGrade::NA)
        rows.remove(key);
    else
        rows.insert(key, slot);
    endResetModel();
}

void SnrCalibrationResultsModel::clearResults()
{
    beginResetModel();
    // Only the entries go. The slots they point to are members of the model and keep their last
    // values.
    rows.clear();
    endResetModel();
}

void SnrCalibrationResultsModel::clearChannel(int channel)
{
    beginResetModel();
    rows.remove(qMakePair(channel, false));
    rows.remove(qMakePair(channel, true));
    endResetModel();
}

// Looks only at the rows shown, so a cleared channel no longer counts.
bool SnrCalibrationResultsModel::hasUnacceptableResult() const
{
    for (const SnrCalibrationResult* result : rows) {
        if (result->status == SnrCalibrationGrade::Unacceptable)
            return true;
    }
    return false;
}

int SnrCalibrationResultsModel::rowCount(const QModelIndex&) const
{
    return rows.size();
}

int SnrCalibrationResultsModel::columnCount(const QModelIndex&) const
{
    return columns;
}

const SnrCalibrationResult* SnrCalibrationResultsModel::resultAtRow(int row) const
{
    // Needed before std::next, which must not step past the end. It also covers an invalid index,
    // whose row is -1.
    if (row < 0 || row >= rows.size())
        return nullptr;
    return *std::next(rows.cbegin(), row);
}

QVariant SnrCalibrationResultsModel::data(const QModelIndex& index, int role) const
{
    const SnrCalibrationResult* result = resultAtRow(index.row());
    if (!result)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return result->oldSnr;
        case 1:
            return result->newSnr;
        case 2:
            return result->statusText;
        case 3:
            return result->comment;
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // Fully transparent unless a grade sets a tint, so Good and the other columns show the
        // table's own background. The tints are translucent too, from alpha 35 of 255 for Decent
        // up to 90 for Unacceptable.
        QColor colour(0, 0, 0, 0);
        if (index.column() == 2) {
            switch (result->status) {
            case SnrCalibrationGrade::Decent:
                colour = QColor(255, 255, 102, 35);
                break;
            case SnrCalibrationGrade::Poor:
                colour = QColor(255, 128, 0, 75);
                break;
            case SnrCalibrationGrade::Unacceptable:
                colour = QColor(255, 0, 0, 90);
                break;
            default:
                break;
            }
        }
        return QBrush(colour, Qt::SolidPattern);
    }
    default:
        return QVariant();
    }
}

QVariant SnrCalibrationResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal) {
        // There must be a title for each column, since the check below tests against columns and
        // not against this array.
        static const char* const titles[] = {"Old SNR", "New SNR", "Status", "Comment"};
        if (section < 0 || section >= columns)
            return QVariant();
        return QString::fromLatin1(titles[section]);
    }
    const SnrCalibrationResult* result = resultAtRow(section);
    if (!result)
        return QVariant();
    // The position text can bring its own trailing blank: "Fwd " and "200 kHz" give "Fwd / 200
    // kHz".
    return result->position + QStringLiteral("/ ") + result->frequency;
}
