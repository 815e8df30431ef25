/*
 * Decides row by row, from the message text and the stored mode, what the history table shows.
 */
#include "logging/ESHistoryFilterProxyModel.h"

ESHistoryFilterProxyModel::ESHistoryFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void ESHistoryFilterProxyModel::setFilter(const QRegularExpression& include, const QRegularExpression& exclude,
                                          int mode)
{
    includePattern = include;
    excludePattern = exclude;
    filterMode = mode;
    // Has the rows tested again; without it the view would keep those of the previous filter.
    invalidateFilter();
}

bool ESHistoryFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (filterMode == 0)
        return true;
    const QString message = sourceModel()->index(source_row, 2, source_parent).data(Qt::DisplayRole).toString();
    // An empty message, as data points have, passes here unless the exclusion matches empty text.
    if (filterMode == 1)
        return message.contains(includePattern) || !message.contains(excludePattern);
    if (!message.contains(includePattern))
        return false;
    return !message.contains(excludePattern);
}
