/*
 * Passes slot calls on to a table item made in the constructor, and recolours its text at each
 * theme change.
 */
#include "widgets/TableItemWrapper.h"

#include <QTableWidgetItem>

#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

TableItemWrapper::TableItemWrapper(const QString& text, QObject* parent)
    : QObject(parent)
    , item(new QTableWidgetItem(text))
{
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &TableItemWrapper::themeColorChanged);
    limitColor = CustomColorDefinitions::outOfLimitsColor;
    limitColor.setAlpha(128);
    // The signal only tells of later changes, so the current colour is fetched once here.
    themeColorChanged();
}

void TableItemWrapper::setText(QString text)
{
    item->setText(text);
}

void TableItemWrapper::setTextColor(QColor color)
{
    item->setForeground(QBrush(color));
}

void TableItemWrapper::setBackgroundColor(QColor color)
{
    item->setBackground(QBrush(color));
}

void TableItemWrapper::valueIsInsideLimitsChanged(bool is_inside_limits)
{
    // The empty brush also clears a background set through setBackgroundColor.
    item->setBackground(is_inside_limits ? QBrush() : QBrush(limitColor));
}

void TableItemWrapper::themeColorChanged()
{
    // Replaces whatever colour setTextColor was last given.
    setTextColor(ThemeColorSingleton::instance()->getColor());
}
