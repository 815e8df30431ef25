/*
 * Lays descriptors out as table rows: name in column 0, value in column 2, and an empty column 1
 * as the gap between them. addInformation() builds a row and files its cells under the descriptor;
 * connectInformation() walks the value cells to attach or detach them all. Show and hide events
 * switch these connections, and each resize recomputes the font, gap and row height.
 */
#include "widgets/InformationWidget.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>

#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "widgets/TableItemWrapper.h"

InformationWidget::InformationWidget(QWidget* parent)
    : QWidget(parent)
    , table(new QTableWidget(this))
{
    table->setAccessibleDescription("ExcludeFromCL");
    table->setColumnCount(3);
    table->setStyleSheet("QTableWidget{ background-color:transparent; border:transparent;}");
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The gap has no contents to size itself by, so it is fixed and gets its width in
    // resizeEvent().
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Small panels scale below the style's smallest section.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(false);
    table->setSortingEnabled(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void InformationWidget::addInformation(PropertyInfo* info)
{
    const QString name = info->getName();
    if (informationByName.contains(name))
        return;
    // The key is getName(), not the displayed name, so two descriptors may show the same title in
    // separate rows.
    informationByName.insert(name, info);
    const int row = table->rowCount();
    table->insertRow(row);
    // The table owns the items; the wrappers end with the panel, so that no theme change reaches a deleted item.
    auto* nameItem = new TableItemWrapper(info->getDisplayedName(), this);
    auto* valueItem = new TableItemWrapper(info->getText(), this);
    nameItems.insert(info, nameItem);
    valueItems.insert(info, valueItem);
    nameItem->getItem()->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft));
    valueItem->getItem()->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft));
    table->setItem(row, 0, nameItem->getItem());
    table->setItem(row, 2, valueItem->getItem());
    // A panel already on screen gets no further show event, so the new row is connected here. The
    // call runs over the older rows too; unique connections keep them from being connected twice.
    if (isVisible())
        connectInformation(true);
}

// The parameter hides QObject::connect inside this function, which is why the calls below are
// qualified.
void InformationWidget::connectInformation(bool connect)
{
    for (auto it = valueItems.constBegin(); it != valueItems.constEnd(); ++it) {
        PropertyInfo* info = it.key();
        TableItemWrapper* cell = it.value();
        auto* runtime = qobject_cast<RuntimePropertyInfo*>(info);
        if (connect) {
            // Changes made while hidden reached no cell, so the current text is read again before
            // following.
            cell->setText(info->getText());
            QObject::connect(info, &PropertyInfo::textChanged, cell, &TableItemWrapper::setText, Qt::UniqueConnection);
            // Only runtime descriptors have their limit state shown; other cells never receive
            // one.
            if (runtime) {
                cell->valueIsInsideLimitsChanged(info->isValueOk());
                QObject::connect(info, &PropertyInfo::valueOkChanged, cell,
                                 &TableItemWrapper::valueIsInsideLimitsChanged, Qt::UniqueConnection);
            }
        } else {
            QObject::disconnect(info, &PropertyInfo::textChanged, cell, &TableItemWrapper::setText);
            // Needs no runtime test: for other descriptors there is no such connection and the
            // call does nothing.
            QObject::disconnect(info, &PropertyInfo::valueOkChanged, cell, &TableItemWrapper::valueIsInsideLimitsChanged);
        }
    }
}

void InformationWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectInformation(true);
}

void InformationWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    connectInformation(false);
}

void InformationWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    // No layout manages the table, so it is given the panel's size by hand.
    table->setFixedSize(size);
    const QSize base = baseSize();
    // The sizes are fractions of the base size; without one there is nothing to scale against.
    if (base.width() == 0 || base.height() == 0)
        return;
    QFont font("Courier New");
    // Multiplying before dividing keeps the fraction in integer arithmetic: 140 high against a
    // base of 280 gives 140 * 19 / 280 = 9, where dividing first would give 0. The gap and row
    // height below are computed the same way.
    font.setPixelSize(size.height() * 19 / base.height());
    table->setFont(font);
    const int spacer = size.width() * 24 / base.width();
    table->horizontalHeader()->setDefaultSectionSize(spacer);
    table->setColumnWidth(1, spacer);
    // As the default size it also applies to rows inserted later, without another resize.
    table->verticalHeader()->setDefaultSectionSize(size.height() * 28 / base.height());
}
