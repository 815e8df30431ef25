#ifndef SETUPMODELINTERFACE_H
#define SETUPMODELINTERFACE_H

#include "propertyinfo/AbstractModelInterface.h"

class PasswordWidget;

// The base of the setup screens' models: protected settings ask for the service login on the login pad, and
// the login lasts until the pad reports its logout.
class SetupModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    explicit SetupModelInterface(QObject* parent);

    virtual void showPasswordWidget();
    virtual void setPasswordWidget(PasswordWidget* widget);
    // Makes the descriptor, a setup descriptor, the current one, with its main button.
    virtual void setCurrentPropertyInfo(PropertyInfo* info);
    // Opens the descriptor's editor directly, without the checks of a button press.
    virtual void editProperty(PropertyInfo* info) = 0;

    bool isLoggedIn() const { return logged_in; }
    // The login step of the press gate: for a protected setup descriptor while nobody is logged in, shows the
    // pad and gives true (the press ends there); otherwise false.
    bool askForLoginIfNeeded(PropertyInfo* info);

private slots:
    void login();
    void logout();

protected:
    bool logged_in = false;
    PasswordWidget* password_widget = nullptr;
};

#endif // SETUPMODELINTERFACE_H
