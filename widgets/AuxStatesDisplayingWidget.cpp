#include "widgets/AuxStatesDisplayingWidget.h"

#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "ui_AuxStatesDisplayingWidget.h"
#include "widgets/TextFitting.h"

AuxStatesDisplayingWidget::AuxStatesDisplayingWidget(QWidget* parent)
    : QWidget(parent)
    , ledOff(":/Resources/led_off")
    , ledOn(":/Resources/led_on")
    , ui(new Ui::AuxStatesDisplayingWidget)
{
    ui->setupUi(this);
    // Captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    ESCommunicationInformation* information = ESDataClass::instance()->communicationInformation;
    connect(information, &ESCommunicationInformation::AuxStatesChanged, this,
            &AuxStatesDisplayingWidget::auxStatesReceived);
    // Made after states have arrived (in a setup menu built later), the lamps show the latest at once.
    if (information->hasAuxStates())
        auxStatesReceived(information->AuxStates());
}

AuxStatesDisplayingWidget::~AuxStatesDisplayingWidget()
{
    delete ui;
}

void AuxStatesDisplayingWidget::auxStatesReceived(int aux_states)
{
    ui->auxOutput1Status->setPixmap(aux_states & 0x1 ? ledOn : ledOff);
    ui->auxOutput2Status->setPixmap(aux_states & 0x2 ? ledOn : ledOff);
    ui->auxOutput3RelayStatus->setPixmap(aux_states & 0x4 ? ledOn : ledOff);
    ui->auxInput4Status->setPixmap(aux_states & 0x8 ? ledOn : ledOff);
}
