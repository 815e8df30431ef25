#ifndef ESHISTORYFILTERPROXYMODEL_H
#define ESHISTORYFILTERPROXYMODEL_H

#include <QRegularExpression>
#include <QSortFilterProxyModel>

// Hides history table rows by their message (column 2). Mode 0 shows every row; mode 1 a row whose message
// matches the inclusion or does not match the exclusion; any other mode a row that matches the inclusion
// and not the exclusion. An expression matches when it is found anywhere in the message.
class ESHistoryFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ESHistoryFilterProxyModel(QObject* parent = nullptr);

    void setFilter(const QRegularExpression& include, const QRegularExpression& exclude, int mode);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    QRegularExpression includePattern;
    QRegularExpression excludePattern;
    int filterMode = 0;
};

#endif // ESHISTORYFILTERPROXYMODEL_H
