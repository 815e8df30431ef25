#include "diagnostics/ESDiagnosticsSetupScreen.h"

#include "diagnostics/EchoScopeWidget.h"

#include <QVBoxLayout>

ESDiagnosticsSetupScreen::ESDiagnosticsSetupScreen(QWidget *parent)
    : QWidget(parent)
    , scope(new EchoScopeWidget(this))
{
    scope->setObjectName(QStringLiteral("echo_scope_widget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scope);
}

EchoScopeWidget *ESDiagnosticsSetupScreen::echoScopeWidget() const
{
    return scope;
}
