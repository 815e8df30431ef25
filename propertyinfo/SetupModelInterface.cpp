/*
 * Holds the login state and the current descriptor for the models derived from it. The login flag
 * belongs to each object, so every model has to be given the pad to follow its login and logout
 * signals. A successful login only sets the flag: the press that brought up the pad is not
 * resumed.
 */
#include "propertyinfo/SetupModelInterface.h"

#include <QAbstractButton>

#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"

SetupModelInterface::SetupModelInterface(QObject* parent)
    : AbstractModelInterface(parent)
{
}

void SetupModelInterface::setPasswordWidget(PasswordWidget* widget)
{
    password_widget = widget;
    connect(password_widget, &PasswordWidget::login, this, &SetupModelInterface::login);
    connect(password_widget, &PasswordWidget::logout, this, &SetupModelInterface::logout);
    // Cancelling only hides the pad and leaves the login state as it was.
    connect(password_widget, &PasswordWidget::cancel, password_widget, &QWidget::hide);
}

void SetupModelInterface::login()
{
    password_widget->hide();
    logged_in = true;
}

void SetupModelInterface::logout()
{
    logged_in = false;
}

void SetupModelInterface::showPasswordWidget()
{
    password_widget->show();
    password_widget->raise();
    // Comes after the pad is raised, so that the pad does not cover its own keyboard.
    showOnTop(password_widget->getKeyboard());
}

void SetupModelInterface::setCurrentPropertyInfo(PropertyInfo* info)
{
    property_info = info;
    auto* setupInfo = qobject_cast<SetupPropertyInfo*>(info);
    // Null for other descriptors and while no button is bound, so it is checked before use.
    pressed_button = setupInfo ? setupInfo->getButton() : nullptr;
}

bool SetupModelInterface::askForLoginIfNeeded(PropertyInfo* info)
{
    auto* setupInfo = qobject_cast<SetupPropertyInfo*>(info);
    if (!setupInfo || !setupInfo->isProtected() || logged_in)
        return false;
    showPasswordWidget();
    return true;
}
