/*
 * Fills and shows a message box whose answer comes back as a signal. showDialog picks the buttons
 * for the icon and hands over to showDialogWithButtons, which locks the buttons if asked, fits the
 * text, sets the icon and raises the box above its siblings. Mouse presses pass through
 * eventFilter: those outside the frame start flashFrame, those on it are swallowed. Hiding ends a
 * button lock, so it does not carry over to the next message.
 */
#include "widgets/CustomDialog.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include "screens/BaseScreen.h"
#include "ui_CustomDialog.h"
#include "widgets/ReadableText.h"
#include "widgets/TextFitting.h"

namespace {
const int flashStepMs = 100;
const int flashCount = 3;

QString iconImage(const QString& icon)
{
    if (icon == "q")
        return ":/Resources/question";
    if (icon == "x")
        return ":/Resources/warning";
    if (icon == "e")
        return ":/Resources/exclamation";
    if (icon == "i")
        return ":/Resources/information";
    return QString();
}

void reportWrongIcon()
{
    qDebug() << "CustomDialog::showDialog: Wrong icon identifier!";
}
}

CustomDialog::CustomDialog(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CustomDialog)
    , button_disable_timer(new QTimer(this))
{
    ui->setupUi(this);
    ReadableText::makePanelButtonsReadable(ui->dialog_widget);
    button_disable_timer->setObjectName("button_disable_timer");
    button_disable_timer->setSingleShot(true);
    connect(button_disable_timer, &QTimer::timeout, this, &CustomDialog::enableButtons);
    installEventFilter(this);
    ui->dialog_widget->installEventFilter(this);
}

CustomDialog::~CustomDialog()
{
    // This frees only the struct of pointers; the widgets in it are children and go with the
    // dialog.
    delete ui;
}

void CustomDialog::showDialog(const QString& text, const QString& icon, int disableMs)
{
    if (icon == "q") {
        showDialogWithButtons(text, icon, "Yes", "No", disableMs);
    } else if (icon == "x" || icon == "e" || icon == "i") {
        showDialogWithButtons(text, icon, QString(), "Ok", disableMs);
    } else {
        reportWrongIcon();
    }
}

void CustomDialog::showDialogWithButtons(const QString& text, const QString& icon, const QString& okText,
                                         const QString& cancelText, int disableMs)
{
    // Only a positive time locks the buttons: a timer cannot run a negative time, and they would stay locked.
    if (disableMs > 0) {
        button_disable_timer->start(disableMs);
        disableButtons();
    }
    ui->label->setText(text);
    // Must follow setText, since the fit is measured on the label's text.
    fitMessage();
    if (!setIcon(icon))
        reportWrongIcon();
    ui->ok_btn->setText(okText);
    ui->ok_btn->setVisible(!okText.isEmpty());
    ui->cancel_btn->setText(cancelText);
    ui->cancel_btn->setVisible(!cancelText.isEmpty());

    show();
    raise();
    // raise() has put the dialog on top of its siblings, so the main window gets its turn to lift
    // the brightness widget afterwards.
    if (auto* mainWindow = qobject_cast<BaseScreen*>(window()))
        mainWindow->raiseBrightnessWidget();
}

void CustomDialog::fitMessage()
{
    // Starting from the full-size font each time lets a short message after a long one regain its
    // size. On the first call both stored fonts are the default font, so the comparison comes out
    // right either way.
    QLabel* label = ui->label;
    // The label's font is the form's or the one the screen scaling gave it, unless it is the one fitted last.
    if (label->font() != fitted_message_font)
        full_message_font = label->font();
    // A message wraps at word boundaries inside the label.
    const QFont font = TextFitting::fittingFont(full_message_font, label->text(), label->contentsRect().size(),
                                                Qt::AlignHCenter | Qt::TextWordWrap, false);
    fitted_message_font = font;
    label->setFont(font);
}

bool CustomDialog::setIcon(const QString& icon)
{
    const QString image = iconImage(icon);
    // An unknown icon leaves the previous picture on the label; the caller reports it and still
    // shows the message.
    if (image.isEmpty())
        return false;
    ui->icon_label->setPixmap(QPixmap(image));
    return true;
}

void CustomDialog::on_ok_btn_clicked()
{
    // Hidden before the signal goes out, so a slot may open the dialog again without it being
    // hidden afterwards.
    hide();
    emit okButtonClicked();
}

void CustomDialog::on_cancel_btn_clicked()
{
    hide();
    emit cancelButtonClicked();
}

bool CustomDialog::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (obj == this) {
            flashFrame();
            return false;
        }
        // Consumed here, or the press would travel on to the dialog and count as one outside the
        // frame.
        if (obj == ui->dialog_widget)
            return true;
    }
    return QWidget::eventFilter(obj, event);
}

void CustomDialog::hideEvent(QHideEvent* e)
{
    enableButtons();
    QWidget::hideEvent(e);
}

void CustomDialog::refreshFrameStyle()
{
    // Setting the style sheet again makes the property selectors on "frameColored" count again.
    ui->dialog_widget->setStyleSheet(ui->dialog_widget->styleSheet());
}

// For a single press this colours the frame at about 0, 200 and 400 ms and clears it at 100, 300
// and 500 ms. The call at 500 ms finds flash_counter at 3, resets it and schedules nothing more.
void CustomDialog::flashFrame()
{
    QWidget* frame = ui->dialog_widget;
    if (flash_counter >= flashCount) {
        flash_counter = 0;
        frame->setProperty("frameColored", false);
        refreshFrameStyle();
        return;
    }
    if (frame->property("frameColored").toBool()) {
        frame->setProperty("frameColored", false);
    } else {
        ++flash_counter;
        frame->setProperty("frameColored", true);
    }
    refreshFrameStyle();

    // Each step schedules the next one on a timer of its own, so a second press runs a second chain.
    auto* step = new QTimer(this);
    step->setObjectName("frame_flash_timer");
    step->setSingleShot(true);
    connect(step, &QTimer::timeout, step, &QObject::deleteLater);
    connect(step, &QTimer::timeout, this, &CustomDialog::flashFrame);
    step->start(flashStepMs);
}

void CustomDialog::enableButtons()
{
    // A timer left running would unlock the next message's buttons before their time.
    button_disable_timer->stop();
    ui->ok_btn->setEnabled(true);
    ui->cancel_btn->setEnabled(true);
}

void CustomDialog::disableButtons()
{
    ui->ok_btn->setEnabled(false);
    ui->cancel_btn->setEnabled(false);
}
