#include "setup/SystemSetupWidget.h"

SystemSetupWidget::SystemSetupWidget(QWidget* parent, const QString& type, const QString& name, const QString& id,
                                     const QString& ip, int state)
    : QWidget(parent)
    , type(type)
    , name(name)
    , id(id)
    , ip(ip)
    , state(state)
{
    setAccessibleName(name);
}
