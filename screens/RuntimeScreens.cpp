#include "screens/RuntimeScreens.h"

#include <QStackedWidget>
#include <QTimer>

#include "screens/RuntimeWidgetES.h"

namespace {
const int infoHideMs = 5000;
const int pageC = 2;
}

RuntimeScreens::RuntimeScreens(QWidget* parent)
    : QWidget(parent)
    , stacked_systems(new QStackedWidget(this))
    , stacked_ES_runtime(nullptr)
    , info_hide_timer(new QTimer(this))
{
    stacked_systems->setObjectName("stacked_systems");
    stacked_systems->setGeometry(0, 0, 800, 447);
    auto* page_ES = new QWidget;
    page_ES->setObjectName("page_ES");
    stacked_systems->addWidget(page_ES);
    stacked_ES_runtime = new QStackedWidget(page_ES);
    stacked_ES_runtime->setObjectName("stacked_ES_runtime");
    stacked_ES_runtime->setGeometry(0, 0, 800, 447);
    for (const char* letter : {"A", "B", "C"}) {
        auto* page = new RuntimeWidgetES;
        page->setObjectName(QStringLiteral("page_%1").arg(QLatin1String(letter)));
        stacked_ES_runtime->addWidget(page);
    }

    info_hide_timer->setObjectName("info_hide_timer");
    info_hide_timer->setSingleShot(true);
    info_hide_timer->setInterval(infoHideMs);
}

void RuntimeScreens::initialize()
{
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

void RuntimeScreens::showPageC()
{
    stacked_ES_runtime->setCurrentIndex(pageC);
}
