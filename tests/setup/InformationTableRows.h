#ifndef INFORMATIONTABLEROWS_H
#define INFORMATIONTABLEROWS_H

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

// The names an information table shows in its first column, top to bottom (without the blank that the
// displayed name of a setting ends with).
inline QStringList shownNames(const QWidget* informationWidget)
{
    const auto* table = informationWidget->findChild<QTableWidget*>();
    QStringList names;
    for (int row = 0; table && row < table->rowCount(); ++row)
        names << table->item(row, 0)->text().trimmed();
    return names;
}

#endif // INFORMATIONTABLEROWS_H
