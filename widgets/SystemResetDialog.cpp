/*
 * Scales a form with its parent and turns its buttons into one signal. The constructor records
 * each widget's geometry and font size once; every fit computes from those records, not from the
 * last result, so rounding errors do not add up.
 */
#include "widgets/SystemResetDialog.h"

#include <QEvent>

#include "ui_SystemResetDialog.h"
#include "widgets/ReadableText.h"

SystemResetDialog::SystemResetDialog(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SystemResetDialog)
{
    qRegisterMetaType<SystemResetOption>("SystemResetOption");
    ui->setupUi(this);
    ReadableText::makePanelButtonsReadable(ui->framed_dialog);
    designSize = size();
    // Needs setupUi first, as only children that exist by now are recorded and scaled later.
    for (QWidget* widget : findChildren<QWidget*>())
        designed.append({widget, widget->geometry(), int(widget->font().pointSizeF())});
    if (parent) {
        parent->installEventFilter(this);
        fitToParent();
    }
}

SystemResetDialog::~SystemResetDialog()
{
    delete ui;
}

bool SystemResetDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToParent();
    return QWidget::eventFilter(watched, event);
}

void SystemResetDialog::fitToParent()
{
    const QWidget* area = parentWidget();
    // An empty design size would mean dividing by zero below.
    if (!area || designSize.isEmpty())
        return;
    const double x = double(area->width()) / designSize.width();
    const double y = double(area->height()) / designSize.height();
    const double smaller = qMin(x, y);
    setGeometry(area->rect());
    for (const DesignedWidget& entry : qAsConst(designed)) {
        if (!entry.widget)
            continue;
        const QRect& at = entry.geometry;
        entry.widget->setGeometry(int(at.x() * x), int(at.y() * y), int(at.width() * x), int(at.height() * y));
        // A font set in pixels reports a point size of -1 and is left as it is.
        if (entry.pointSize <= 0)
            continue;
        QFont font = entry.widget->font();
        // Points become pixels at 96 per inch: 12 pt in a parent twice as wide and three times as
        // high gives 12 * 2 * 4 / 3 = 32 px.
        font.setPixelSize(int(entry.pointSize * smaller * 4 / 3));
        entry.widget->setFont(font);
    }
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
