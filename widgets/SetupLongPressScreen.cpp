/*
 * Shows a list of options and reports the one picked. setOptions fills and sizes the rows, and a
 * selection enables "Ok". Each button's slot hides the screen first, emits its result if it has
 * one, and leaves it to finish to empty the list, disable "Ok" and emit closed, so that closed
 * comes after the result.
 */
#include "widgets/SetupLongPressScreen.h"

#include <QResizeEvent>

#include "ui_SetupLongPressScreen.h"
#include "widgets/CustomLayout.h"
#include "widgets/ReadableText.h"

namespace {
const int designRowHeight = 55;
}

SetupLongPressScreen::SetupLongPressScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SetupLongPressScreen)
{
    ui->setupUi(this);
    // The disabled "Ok" keeps its light grey face; its grey text darkens until it reads on it.
    ReadableText::append(ui->setup_long_press_widget, ReadableText::rule(QStringLiteral("QPushButton:disabled"),
                                                                         QColor(188, 188, 188), QColor(180, 180, 180)));
    // Taken before sizeRows changes the list: this unscaled height is the base that each later
    // sizing multiplies by the current scale.
    design_list_height = ui->listWidget->height();
    ui->listWidget->setMaximumHeight(design_list_height);
    hide();
}

SetupLongPressScreen::~SetupLongPressScreen()
{
    delete ui;
}

void SetupLongPressScreen::setOptions(const QStringList& options, const QString& unit)
{
    items.clear();
    unit_suffix = unit.isEmpty() ? QString() : " " + unit;
    for (const QString& option : options)
        items.append(option + unit_suffix);
    ui->listWidget->clear();
    ui->listWidget->insertItems(0, items);
    sizeRows();
}

void SetupLongPressScreen::sizeRows()
{
    const double sy = CustomLayout::getScaleFactorY();
    const int n = items.size();
    // After finish the list widget is empty while items still holds the last options, so a resize
    // then must stop at the widget's own count.
    for (int i = 0; i < n && i < ui->listWidget->count(); ++i) {
        QListWidgetItem* row = ui->listWidget->item(i);
        // A row without a size hint of its own reports width -1, which would make the whole hint invalid.
        row->setSizeHint(QSize(qMax(0, row->sizeHint().width()), int(designRowHeight * sy)));
    }
    const int maximum = int(design_list_height * sy);
    // Three rows at scale 1.5 want 247 (55 * 3 * 1.5, cut to an integer) + 12 + 6 = 265; beyond
    // the scaled design height the list stops growing.
    const int wanted = int(int(designRowHeight * n * sy) + (2 * n + 2) * sy + 6);
    ui->listWidget->setMaximumHeight(maximum);
    ui->listWidget->resize(ui->listWidget->width(), qMin(maximum, wanted));
}

void SetupLongPressScreen::setPropertyName(const QString& name)
{
    setTitleText("Select value for " + name + ":");
}

void SetupLongPressScreen::setTitleText(const QString& text)
{
    title = text;
    ui->title_label_2->setText(text);
}

void SetupLongPressScreen::setAutoButtonVisible(bool visible)
{
    ui->auto_btn->setVisible(visible);
}

void SetupLongPressScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    sizeRows();
}

void SetupLongPressScreen::finish()
{
    ui->listWidget->clear();
    ui->ok_btn->setEnabled(false);
    emit closed();
}

void SetupLongPressScreen::on_cancel_btn_2_clicked()
{
    hide();
    finish();
}

void SetupLongPressScreen::on_ok_btn_clicked()
{
    hide();
    // The text must be read before finish clears the list. With no current row the value emitted
    // is empty.
    QListWidgetItem* current = ui->listWidget->currentItem();
    QString value = current ? current->text() : QString();
    if (!unit_suffix.isEmpty()) {
        // Cutting at the last occurrence removes the appended unit only: with the suffix " m", "10
        // m" gives "10".
        const int cut = value.lastIndexOf(unit_suffix);
        if (cut >= 0)
            value.truncate(cut);
    }
    emit valueChanged(value);
    finish();
}

void SetupLongPressScreen::on_listWidget_itemSelectionChanged()
{
    ui->ok_btn->setEnabled(!ui->listWidget->selectedItems().isEmpty());
}

void SetupLongPressScreen::on_auto_btn_clicked()
{
    hide();
    emit turnOnAutoFunctions();
    finish();
}
