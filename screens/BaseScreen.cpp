#include "screens/BaseScreen.h"

#include "widgets/CustomDialog.h"
#include "widgets/CustomLayout.h"

namespace {
const int designWidth = 800;
const int designHeight = 480;
}

BaseScreen::BaseScreen(QWidget* parent)
    : QWidget(parent)
    , custom_layout(new CustomLayout(this, designWidth, designHeight))
    , custom_dialog(new CustomDialog(custom_layout))
    , brightness_widget(new QWidget(custom_layout))
{
    resize(designWidth, designHeight);
    custom_layout->setObjectName("custom_layout");
    custom_layout->setGeometry(0, 0, designWidth, designHeight);

    custom_dialog->setObjectName("custom_dialog");
    custom_dialog->setGeometry(0, 0, designWidth, designHeight);
    custom_dialog->setStyleSheet("background-color: transparent;");
    custom_dialog->hide();

    brightness_widget->setObjectName("brightness_widget");
    brightness_widget->setGeometry(0, 0, designWidth, designHeight);
    brightness_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BaseScreen::raiseBrightnessWidget()
{
    brightness_widget->show();
    brightness_widget->raise();
}

void BaseScreen::setCurrentBrightness(int level, bool keep_alarm_minimum)
{
    Q_UNUSED(keep_alarm_minimum)
    brightness = level;
    emit brightnessChanged(level);
}
