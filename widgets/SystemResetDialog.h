#ifndef SYSTEMRESETDIALOG_H
#define SYSTEMRESETDIALOG_H

#include <QWidget>

#include "widgets/SystemResetOption.h"

namespace Ui {
class SystemResetDialog;
}

// Offers restart, restore of the factory settings except the communication setup, restore of all factory
// settings, and cancel. It only reports the choice; hiding and deleting it is its creator's task.
class SystemResetDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SystemResetDialog(QWidget* parent = nullptr);
    ~SystemResetDialog() override;

signals:
    void optionClicked(SystemResetOption option);

public slots:
    void on_restart_btn_clicked();
    void on_restore_except_io_btn_clicked();
    void on_restore_all_btn_clicked();
    void on_cancel_btn_clicked();

private:
    Ui::SystemResetDialog* ui;
};

#endif // SYSTEMRESETDIALOG_H
