#include "setup/ESSetupSetupScreen.h"

ESSetupSetupScreen::ESSetupSetupScreen(QWidget* parent)
    : QWidget(parent)
{
}

void ESSetupSetupScreen::initialize()
{
}
