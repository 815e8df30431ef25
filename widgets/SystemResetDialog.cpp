#include "widgets/SystemResetDialog.h"

#include "ui_SystemResetDialog.h"

SystemResetDialog::SystemResetDialog(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SystemResetDialog)
{
    qRegisterMetaType<SystemResetOption>("SystemResetOption");
    ui->setupUi(this);
}

SystemResetDialog::~SystemResetDialog()
{
    delete ui;
}

void SystemResetDialog::on_restart_btn_clicked()
{
    emit optionClicked(Restart);
}

void SystemResetDialog::on_restore_except_io_btn_clicked()
{
    emit optionClicked(RestoreExceptIO);
}

void SystemResetDialog::on_restore_all_btn_clicked()
{
    emit optionClicked(RestoreAll);
}

void SystemResetDialog::on_cancel_btn_clicked()
{
    emit optionClicked(Cancel);
}
