#ifndef ESDIAGNOSTICSSETUPSCREEN_H
#define ESDIAGNOSTICSSETUPSCREEN_H

#include <QWidget>

class EchoScopeWidget;

// The diagnostics page of the echosounder setup; it holds the echo scope.
class ESDiagnosticsSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESDiagnosticsSetupScreen(QWidget *parent = nullptr);

    EchoScopeWidget *echoScopeWidget() const;

private:
    EchoScopeWidget *scope = nullptr;
};

#endif // ESDIAGNOSTICSSETUPSCREEN_H
