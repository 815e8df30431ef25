#ifndef SYSTEMMENUWIDGETCONTAINER_H
#define SYSTEMMENUWIDGETCONTAINER_H

#include <QWidget>

// Holder of the system tiles of the system menu; it lays out its tiles itself, so the display scaler leaves
// its children (and the widgets two levels below them) alone.
class SystemMenuWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#endif // SYSTEMMENUWIDGETCONTAINER_H
