#ifndef ALARMWIDGET_H
#define ALARMWIDGET_H

#include <QWidget>

class ES_Alerts;

// The alert panel over the header of the main window: it lists the alerts of the alert table, asks the main
// window to keep the screen bright enough while an alert is active and sends the operator's acknowledgement.
class AlarmWidget : public QWidget
{
    Q_OBJECT
public:
    // overlay is the main window's dimming overlay, kept above the panel.
    AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay);

    void updateIconSizes();

public slots:
    void setAlarm();

signals:
    void ackAlerts();
    void changeDisplayDimming(bool alarm_active);
    void navigateToDiagnosticSetup();

private:
    ES_Alerts* alerts;
    QWidget* overlay;
};

#endif // ALARMWIDGET_H
