/*
 * Styles the scroll bars during construction, before a caller can add content.
 */
#include "widgets/ScaledScrollArea.h"

#include "widgets/CustomLayout.h"

ScaledScrollArea::ScaledScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setStyleSheet(CustomLayout::scrollBarStyleSheet());
}
