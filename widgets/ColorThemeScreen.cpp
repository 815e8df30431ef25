/*
 * Builds an empty overlay widget that hides itself on construction.
 */
#include "widgets/ColorThemeScreen.h"

ColorThemeScreen::ColorThemeScreen(QWidget* parent)
    : QWidget(parent)
{
    hide();
}
