/*
 * Builds the page from its generated form and greys out two of the mirror switches if the unit
 * flag is set at construction; later changes are not followed.
 */
#include "diagnostics/EviromentalTestScreen.h"
#include "ui_EviromentalTestScreen.h"

#include "core/SystemInformation.h"

EviromentalTestScreen::EviromentalTestScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::EviromentalTestScreen)
{
    ui->setupUi(this);
    if (SystemInformation::instance()->isHdx100) {
        ui->es_st_Nmea2MirrorToOutput_TestScreenSetup_btn->setEnabled(false);
        ui->es_st_Nmea3MirrorToOutput_TestScreenSetup_btn->setEnabled(false);
    }
}

EviromentalTestScreen::~EviromentalTestScreen()
{
    delete ui;
}
