#include "alerts/AlarmWidget.h"

AlarmWidget::AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay)
    : QWidget(parent)
    , alerts(alerts)
    , overlay(overlay)
{
    setObjectName("alarm_widget");
}

void AlarmWidget::updateIconSizes()
{
}

void AlarmWidget::setAlarm()
{
}
