/*
 * Holds the history of one channel as three parallel string lists, one entry per row, and fills
 * them from a HistoryLogger. New points arrive by signal: data points are thinned out in
 * addDataPointRow(), marks go straight through, and both end in addRow(), which formats, appends
 * and trims. initializeData() empties the lists and replays the logger's history along the same
 * path, between two signals that let a view detach meanwhile. Depths are stored as finished text,
 * so a later change of the depth unit shows in existing rows only after such a refill.
 */
#include "logging/ESHistoryModel.h"

#include <QBrush>
#include <QColor>
#include <QLocale>

#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESUnitConverter.h"
#include "data/OptionIndex.h"
#include "logging/HistoryLogger.h"

namespace {

int depthUnitSetting()
{
    return OptionIndex::read(ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup(), "ScalesDepth");
}

} // namespace

ESHistoryModel::ESHistoryModel(int channel_no, QObject* parent) : QAbstractTableModel(parent), channel(channel_no) {}

void ESHistoryModel::setHistoryLogger(HistoryLogger* source)
{
    logger = source;
    connect(logger, &HistoryLogger::newHistoryPointSig, this, &ESHistoryModel::addDataPointRow);
    connect(logger, &HistoryLogger::newMarkPointSig, this, &ESHistoryModel::addMarkRow);
    initializeData();
    connect(logger, &HistoryLogger::completeHistoryChanged, this, &ESHistoryModel::initializeData);
}

int ESHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : times.size();
}

int ESHistoryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ESHistoryModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= times.size())
        return QVariant();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return times.at(row);
        case 1:
            return depths.at(row);
        case 2:
            return messages.at(row);
        default:
            return QVariant();
        }
    }
    if (role == Qt::BackgroundRole) {
        const QString& message = messages.at(row);
        // The order decides the colour: a message with both "Alarm" and "Warn" is red, and the
        // depth counts only when no word matches.
        if (message.contains(QLatin1String("Alarm")) || message.contains(QLatin1String("Alr")))
            return QBrush(QColor(255, 0, 0, 90));
        if (message.contains(QLatin1String("Warn")) || message.contains(QLatin1String("Reboot")))
            return QBrush(QColor(255, 128, 0, 75));
        // addRow() writes "-" for a missing depth.
        if (depths.at(row).contains(QLatin1Char('-')))
            return QBrush(QColor(255, 255, 102, 35));
        return QVariant();
    }
    return QVariant();
}

QVariant ESHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Time (UTC)");
    case 1:
        return tr("Depth");
    case 2:
        return tr("Message");
    default:
        return QVariant();
    }
}

void ESHistoryModel::initializeData()
{
    emit aboutToInitialize();
    // Skipped when empty, as a range from 0 to -1 is not valid for beginRemoveRows().
    if (!times.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, times.size() - 1);
        times.clear();
        depths.clear();
        messages.clear();
        endRemoveRows();
    }
    dataRowCount = 0;
    if (logger) {
        const QList<BasicHistoryPoint> history = logger->getHistory();
        for (const BasicHistoryPoint& point : history) {
            if (point.mark.isMark)
                addMarkRow(point);
            else
                addDataPointRow(point);
        }
    }
    emit finishedInitialization();
}

void ESHistoryModel::addDataPointRow(BasicHistoryPoint point)
{
    // A gap of n ten-second slots advances the one-in-six selection by n (modulo 6).
    const int next = sampleCounter + 1 + ((point.gapTenSeconds % 6) + 6) % 6;
    // Without gaps every sixth point becomes a row. Example with a gap: a counter of 2 and a gap
    // of 9 give 2 + 1 + 3 = 6, so this point is shown and the counting starts anew.
    if (next > 5) {
        sampleCounter = 0;
        addRow(point.time, point.depths[0], QString());
    } else {
        sampleCounter = next;
    }
}

void ESHistoryModel::addMarkRow(BasicHistoryPoint point)
{
    addRow(point.time, point.depths[0], point.mark.text);
}

void ESHistoryModel::addRow(const QDateTime& time, float depth, const QString& message)
{
    const int row = times.size();
    beginInsertRows(QModelIndex(), row, row);
    // English whatever the language of the program, so the month names stay the same.
    times << QLocale(QLocale::English).toString(time, QStringLiteral("dd/MMM/yyyy     hh:mm:ss"));
    depths << (double(depth) > 0.1
                   ? ESUnitConverter::depthFromMetersToString(depth, depthUnitSetting(), 1, true, QStringLiteral(" "))
                   : QStringLiteral("-"));
    messages << message;
    endInsertRows();

    // An empty message is what tells a data row from a mark; only data rows count towards the
    // limit.
    if (message.isEmpty()) {
        if (dataRowCount < maxDataRows) {
            ++dataRowCount;
        } else {
            // Keep maxDataRows data rows: the oldest data row leaves with the marks before it.
            const int last = messages.indexOf(QString());
            // The search always finds a row, since the new one has just been appended. With two
            // marks ahead of the oldest data row, last is 2 and three rows go; dataRowCount stays,
            // as one data row came and one left.
            beginRemoveRows(QModelIndex(), 0, last);
            times.erase(times.begin(), times.begin() + last + 1);
            depths.erase(depths.begin(), depths.begin() + last + 1);
            messages.erase(messages.begin(), messages.begin() + last + 1);
            endRemoveRows();
        }
    }
    // Taken anew, since a removal has shifted the new row upwards.
    const int lastRow = times.size() - 1;
    emit dataChanged(index(lastRow, 0), index(lastRow, 2));
}
