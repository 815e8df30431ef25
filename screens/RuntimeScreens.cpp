#include "screens/RuntimeScreens.h"

#include <QTimer>

namespace {
const int infoHideMs = 5000;
}

RuntimeScreens::RuntimeScreens(QWidget* parent)
    : QWidget(parent)
    , info_hide_timer(new QTimer(this))
{
    info_hide_timer->setObjectName("info_hide_timer");
    info_hide_timer->setSingleShot(true);
    info_hide_timer->setInterval(infoHideMs);
}

void RuntimeScreens::showBottomAndSideInfo()
{
    side_info_shown = true;
    info_hide_timer->start();
}

void RuntimeScreens::hideSideInfo()
{
    side_info_shown = false;
}
