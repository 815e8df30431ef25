/*
 * Runs the long-press menu, whose widgets may be built long after the object itself. setOptions
 * turns an option list into a header and button texts, showEvent puts the texts on the buttons,
 * and a click sends the button's text out as a signal. Because the texts reach the buttons on
 * showing, setOptions belongs before the show. Both setOptions and showing build the form if
 * needed, so the code behind them can rely on the form pointer. Mouse presses outside the frame
 * start a short flash driven by a single-shot timer.
 */
#include "widgets/LongPressMenuScreen.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QTimer>

#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "widgets/LaterOverlays.h"
#include "ui_LongPressMenuScreen.h"
#include "widgets/ReadableText.h"
#include "widgets/CustomLayout.h"

namespace {
const int flashStepMs = 100;
const int designRowHeight = 55;
}

LongPressMenuScreen::LongPressMenuScreen(QWidget* parent)
    : QWidget(parent)
{
    // An explicit hide keeps the overlay from appearing along with its parent. It goes through
    // setVisible(false), which builds nothing.
    if (LaterOverlays::wait())
        hide();
    else
        build();
}

void LongPressMenuScreen::build()
{
    // Several paths lead here, and only the first may build; a second pass would double the
    // widgets and connections.
    if (ui)
        return;
    // Sent while isBuilt() is still false. When the constructor builds, nobody can be connected
    // yet to hear this or builtNow.
    emit aboutToBuild();
    ui = new Ui::LongPressMenuScreen;
    // setupUi also connects the on_<object>_<signal> slots by object name, so renaming the stack
    // or the list in the form silently cuts them off.
    LaterOverlays::setUpInPlace(ui, this);
    flash_timer = new QTimer(this);
    ReadableText::makePanelButtonsReadable(ui->stacked_long_press);
    option_group = new QButtonGroup(this);
    // The order of adding decides which button shows which option, as fillOptionButtons goes by
    // index.
    option_group->addButton(ui->option_1_btn);
    option_group->addButton(ui->option_2_btn);
    option_group->addButton(ui->option_3_btn);
    option_group->setExclusive(false);

    flash_timer->setObjectName("frame_flash_timer");
    flash_timer->setSingleShot(true);
    flash_timer->setInterval(flashStepMs);
    connect(flash_timer, &QTimer::timeout, this, &LongPressMenuScreen::flashFrame);

    connect(option_group, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
            &LongPressMenuScreen::optionClicked);
    connect(ui->cancel_btn, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->cancel_btn_2, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->tab_btn_group, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this,
            &LongPressMenuScreen::navigationButtonClicked);
    connect(ui->apply_btn, &QPushButton::clicked, this, &LongPressMenuScreen::applyButtonClicked);
    connect(ui->ok_btn, &QPushButton::clicked, this, &LongPressMenuScreen::okButtonClicked);

    hide();
    ui->page_b_btn->hide();
    ui->listWidget->setMaximumHeight(ui->listWidget->height());
    // Two filters work together: the one on the stack swallows presses inside the frame, so that
    // only presses outside it reach the overlay and flash.
    installEventFilter(this);
    ui->stacked_long_press->installEventFilter(this);
    emit builtNow();
}

void LongPressMenuScreen::setVisible(bool visible)
{
    // Must come before the base call, which can deliver showEvent, and that uses the form. Hiding
    // never builds.
    if (visible)
        build();
    QWidget::setVisible(visible);
}

LongPressMenuScreen::~LongPressMenuScreen()
{
    // Frees only the struct of pointers; the widgets are children of this object. Null, when
    // nothing was built, is fine.
    delete ui;
}

// Three buttons show the options; further actions are dropped.
void LongPressMenuScreen::setOptions(QString options, QString name)
{
    build();
    // Splitting an empty string gives one empty entry, so first() is always valid and an empty
    // first entry means no options. "Change;Default:50" gives two entries, shown as " Modify
    // Value" and " Set to \n Default Value :50".
    const QStringList entries = options.split(QLatin1Char(';'));
    option_texts.clear();
    QString header;
    if (entries.first().isEmpty())
        header = name + " cannot be changed.";
    else if (entries.size() == 1)
        header = " You have 1 option for " + name + ":";
    else
        header = " You have " + QString::number(entries.size()) + " options for " + name + ": ";

    if (!entries.first().isEmpty()) {
        for (const QString& entry : entries) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            const QString& action = parts.first();
            QString text;
            if (action == QLatin1String("Reset"))
                text = " Reset Value";
            else if (action == QLatin1String("Change"))
                text = " Modify Value";
            else if (action == QLatin1String("Default"))
                text = " Set to \n Default Value :" + (parts.size() > 1 ? parts.at(1) : QStringLiteral("0.0"));
            // An action with none of the three known names gets no button.
            if (text.isEmpty())
                continue;
            // This limit keeps the index in fillOptionButtons within the button list.
            if (option_texts.size() == option_group->buttons().size()) {
                qDebug().noquote() << "LongPressMenuScreen::setOptions: no button left for" << entry;
                continue;
            }
            option_texts.append(text);
        }
    }
    ui->title_label->setText(header);
}

void LongPressMenuScreen::fillOptionButtons()
{
    const QList<QAbstractButton*> buttons = option_group->buttons();
    // All are hidden first, so that buttons left over from a longer option list do not stay
    // visible.
    for (QAbstractButton* button : buttons)
        button->hide();
    for (int i = 0; i < option_texts.size(); ++i) {
        buttons.at(i)->setText(option_texts.at(i));
        buttons.at(i)->show();
    }
}

void LongPressMenuScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fillOptionButtons();
    // Both stay disabled until a row is selected, since they report the current row.
    ui->ok_btn->setEnabled(false);
    ui->apply_btn->setEnabled(false);
    ui->listWidget->clearSelection();
    ui->stacked_long_press->setCurrentIndex(0);
    ui->page_a_btn->setChecked(true);
    refreshInformationList();
}

void LongPressMenuScreen::refreshInformationList()
{
    QListWidget* list = ui->listWidget;
    list->clear();
    list->insertItems(0, DataInfoSingleton::instance()->getDataInfo()->getRuntimePropertyNames());
    const double sy = CustomLayout::getScaleFactorY();
    const int n = list->count();
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* row = list->item(i);
        // An item without a size hint of its own reports a width of -1, hence the lower bound of
        // 0.
        row->setSizeHint(QSize(qMax(0, row->sizeHint().width()), int(designRowHeight * sy)));
    }
    const int designHeight = 291;
    const int maximum = int(designHeight * sy);
    // Rows plus spacing and border: at scale 1, three rows want 165 + 8 + 6 = 179 and fit, while
    // five want 275 + 12 + 6 = 293 and are held at 291.
    const int wanted = int(int(designRowHeight * n * sy) + (2 * n + 2) * sy + 6);
    list->setMaximumHeight(maximum);
    list->resize(list->width(), qMin(maximum, wanted));
}

void LongPressMenuScreen::optionClicked(QAbstractButton* button)
{
    // The text is all the receiver gets, so a change of wording in setOptions must be matched
    // there.
    emit signalRemoteChange(button->text());
}

void LongPressMenuScreen::navigationButtonClicked(QAbstractButton* button)
{
    if (button->objectName().contains(QLatin1String("page_a")))
        ui->stacked_long_press->setCurrentIndex(0);
    else if (button->objectName().contains(QLatin1String("page_b")))
        ui->stacked_long_press->setCurrentIndex(1);
}

QString LongPressMenuScreen::currentInformation() const
{
    QListWidgetItem* current = ui->listWidget->currentItem();
    return current ? current->text() : QString();
}

void LongPressMenuScreen::okButtonClicked()
{
    emit informationChanged(currentInformation());
    hide();
}

void LongPressMenuScreen::applyButtonClicked()
{
    emit informationChanged(currentInformation());
    // The screen stays open; the button comes back with the next selection change.
    ui->apply_btn->setEnabled(false);
}

void LongPressMenuScreen::on_stacked_long_press_currentChanged(int)
{
    fillOptionButtons();
}

void LongPressMenuScreen::on_listWidget_itemSelectionChanged()
{
    const bool selected = !ui->listWidget->selectedItems().isEmpty();
    ui->ok_btn->setEnabled(selected);
    ui->apply_btn->setEnabled(selected);
}

bool LongPressMenuScreen::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (obj == ui->stacked_long_press)
            return true;
        if (obj == this) {
            flashFrame();
            return false;
        }
    }
    return QWidget::eventFilter(obj, event);
}

void LongPressMenuScreen::setFrameColored(bool colored)
{
    QWidget* frame = ui->stacked_long_press;
    frame->setProperty("frameColored", colored);
    // Setting the style sheet again makes the selector on "frameColored" count again.
    frame->setStyleSheet(frame->styleSheet());
}

// Green at once, grey after 100 ms, green after 200 ms, grey and still after 300 ms.
void LongPressMenuScreen::flashFrame()
{
    // The counter holds the number of green phases so far: 1 at the press, 2 after 200 ms. The
    // step at 300 ms then resets it and returns without restarting the timer, which ends the
    // flash.
    if (flash_counter > 1) {
        flash_counter = 0;
        setFrameColored(false);
        return;
    }
    if (ui->stacked_long_press->property("frameColored").toBool()) {
        setFrameColored(false);
    } else {
        ++flash_counter;
        setFrameColored(true);
    }
    flash_timer->start();
}
