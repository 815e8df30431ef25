#ifndef PASSWORDWIDGET_H
#define PASSWORDWIDGET_H

#include <QWidget>

#include "widgets/KeyEventInfo.h"

class QLabel;
class QLineEdit;
class QTimer;
class QVirtualKeyboard;
class ServiceLoginSetup;

// The service login pad: "PASSWORD:" above the on-screen keyboard on a white screen. "Enter" checks the
// typed text against the stored password hash: a match gives login() and ends 4 hours later with logout();
// a mismatch shows "Wrong password!" in the main window's dialog. "Cancel", or the keyboard's own timeout,
// gives cancel(). The typed characters are masked, and the typed text is dropped whenever the pad is hidden.
// Must live inside the main window (BaseScreen), whose dialog it uses.
class PasswordWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PasswordWidget(QWidget* parent = nullptr);

    QVirtualKeyboard* getKeyboard() const { return keyboard; }

signals:
    void login();
    void logout();
    void cancel();

private slots:
    void reset();
    void slotKeyPressed(KeyEventInfo event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // White over the whole pad, whatever style sheet an ancestor or a theme sets.
    void paintEvent(QPaintEvent* event) override;

private:
    void clearEntry();
    void refuse();

    QLabel* label;
    QLineEdit* entry;
    ServiceLoginSetup* login_setup;
    QVirtualKeyboard* keyboard;
    QString entry_style;
    QTimer* logout_timer;
};

#endif // PASSWORDWIDGET_H
