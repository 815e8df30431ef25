#ifndef SYSTEMSETUPWIDGETCONTAINER_H
#define SYSTEMSETUPWIDGETCONTAINER_H

#include <QWidget>

// Holder of the system tiles of the system setup page; it lays out its tiles itself, so the display scaler
// leaves its children alone.
class SystemSetupWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#endif // SYSTEMSETUPWIDGETCONTAINER_H
