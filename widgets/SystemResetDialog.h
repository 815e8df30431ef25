#ifndef SYSTEMRESETDIALOG_H
#define SYSTEMRESETDIALOG_H

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "widgets/SystemResetOption.h"

namespace Ui {
class SystemResetDialog;
}

// Offers restart, restore of the factory settings except the communication setup, restore of all factory
// settings, and cancel. It only reports the choice; hiding and deleting it is its creator's task.
//
// Its creator puts it straight on the main window's background, after the background has taken its widgets
// in hand; so the dialog scales itself: with a parent it covers the parent and draws its form (designed at
// 800 x 480) at the parent's size, positions and sizes scaled by the parent's width and height against the
// design size, fonts by the smaller of the two, as the background scales every other screen. Its colours
// are its own and follow no theme.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A widget of the form with its design geometry and font size.
    struct DesignedWidget
    {
        QPointer<QWidget> widget;
        QRect geometry;
        int pointSize;
    };

    void fitToParent();

    Ui::SystemResetDialog* ui;
    QSize designSize;
    QList<DesignedWidget> designed;
};

#endif // SYSTEMRESETDIALOG_H
