#ifndef ECHOSCOPEWIDGET_H
#define ECHOSCOPEWIDGET_H

#include <QWidget>

// The echo scope: one ping of the shown channel drawn as amplitude over depth.
class EchoScopeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EchoScopeWidget(QWidget *parent = nullptr);

signals:
    void scopeDisplayed(bool shown);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

#endif // ECHOSCOPEWIDGET_H
