#ifndef CUSTOMDIALOG_H
#define CUSTOMDIALOG_H

#include <QFont>
#include <QWidget>

namespace Ui {
class CustomDialog;
}
class QTimer;

// The one shared message box of the main window: a question ("q": Yes / No) or a warning ("x"), error ("e")
// or information ("i") with a single Ok button on the right. It covers the whole screen; a press outside
// its frame flashes the frame. showDialog returns at once: the answer arrives as okButtonClicked (left
// button) or cancelButtonClicked (right button), emitted after the dialog has hidden itself.
class CustomDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDialog(QWidget* parent = nullptr);
    ~CustomDialog() override;

    // A positive disableMs keeps both buttons disabled for that long.
    void showDialog(const QString& text, const QString& icon, int disableMs = 0);
    // An empty button text hides that button.
    void showDialogWithButtons(const QString& text, const QString& icon, const QString& okText,
                               const QString& cancelText, int disableMs = 0);

signals:
    void okButtonClicked();
    void cancelButtonClicked();

public slots:
    void on_ok_btn_clicked();
    void on_cancel_btn_clicked();
    bool eventFilter(QObject* obj, QEvent* event) override;
    void flashFrame();
    void enableButtons();
    void disableButtons();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    bool setIcon(const QString& icon);
    // A message too long for the label at its full size is shown in the largest smaller font it fits in.
    void fitMessage();
    void refreshFrameStyle();

    Ui::CustomDialog* ui;
    QTimer* button_disable_timer;
    int flash_counter = 0;
    QFont full_message_font;
    QFont fitted_message_font;
};

#endif // CUSTOMDIALOG_H
