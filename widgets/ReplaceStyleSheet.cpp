#include "widgets/ReplaceStyleSheet.h"

#include <QStyle>
#include <QWidget>

namespace {
void readAnew(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    } else {
        widget->style()->polish(widget);
        widget->style()->unpolish(widget);
    }
}
} // namespace

void replaceStyleSheet(QWidget* widget, const QString& sheet, bool widgetsBelow)
{
    widget->setStyleSheet(sheet);
    readAnew(widget);
    // Once the widget is polished, Qt has read the new sheet for those below it itself.
    if (!widgetsBelow || widget->testAttribute(Qt::WA_WState_Polished))
        return;
    for (QWidget* below : widget->findChildren<QWidget*>())
        readAnew(below);
}
