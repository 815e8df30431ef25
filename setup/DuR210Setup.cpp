#include "setup/DuR210Setup.h"

#include <QStackedWidget>

DuR210Setup::DuR210Setup(QWidget* parent)
    : QWidget(parent)
    , stackedWidget(new QStackedWidget(this))
{
    stackedWidget->setObjectName("stackedWidget");
    stackedWidget->setGeometry(0, 0, 800, 447);
}
