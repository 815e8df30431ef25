#include "setup/TransducerSelectWidget.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

#include "core/PacedAction.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"
#include "setup/VesselPictures.h"
#include "ui_TransducerSelectWidget.h"

namespace {
const int selectionTimeoutMs = 2000;
const QString notConnected = QStringLiteral("Not Connected");
const QStringList positionWords = {QStringLiteral("Fwd"), QStringLiteral("Aft"), QStringLiteral("Port"),
                                   QStringLiteral("Strb")};

EnumPropertyInfo* setupEnum(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property, group);
}

bool namedFor(const QAbstractButton* button, const QString& position)
{
    return button->objectName().contains(position, Qt::CaseInsensitive);
}
} // namespace

TransducerSelectWidget::TransducerSelectWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TransducerSelectWidget)
{
    ui->setupUi(this);
    selectionTimer = new QTimer(this);
    selectionTimer->setObjectName(QStringLiteral("selectionTimer"));
    selectionTimer->setSingleShot(true);
    selectionTimer->setInterval(selectionTimeoutMs);
    for (int channel : {1, 2})
        positionFrames[channel - 1] = new PacedAction([this, channel] { showReceivedPosition(channel); },
                                                      PacedAction::frameIntervalMs,
                                                      QStringLiteral("position_%1_frame_timer").arg(channel), this);

    // Two places per position remain.
    for (QAbstractButton* spare : {ui->Fwd_3_btn, ui->Strb_3_btn, ui->Port_3_btn, ui->Aft_3_btn}) {
        spare->hide();
        ui->transducerButtons->removeButton(spare);
    }
    connect(selectionTimer, &QTimer::timeout, this, &TransducerSelectWidget::resetSelectedButton);
    connect(ui->transducerButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &TransducerSelectWidget::transducerButtonClicked);

    if (EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), QStringLiteral("TransducerSetup1")))
        connect(position, &PropertyInfo::valueChanged, this,
                [this](const QString& value) { positionChangedFromSettings(value, QStringLiteral("1")); });
    // Made after the start has shown every setting (in a setup menu built later), the plan shows the vessel
    // chosen at once.
    if (EnumPropertyInfo* vessel = setupEnum(QStringLiteral("VesselImage"), QStringLiteral("OptionsSetup"))) {
        connect(vessel, &PropertyInfo::valueChanged, this, &TransducerSelectWidget::showVesselPicture);
        showVesselPicture(vessel->getCurrentDisplayText());
    }
    if (EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), QStringLiteral("TransducerSetup2")))
        connect(position, &PropertyInfo::valueChanged, this,
                [this](const QString& value) { positionChangedFromSettings(value, QStringLiteral("2")); });
    // Made after the start has shown every setting, the plan places both channels' labels as stored once it
    // shows, channel 1 first as the start shows them.
    for (int channel : {1, 2})
        if (EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), "TransducerSetup" + QString::number(channel)))
            positionChangedFromSettings(position->getCurrentDisplayText(), QString::number(channel));

    ui->transducerButtons->setExclusive(!editMode);
}

TransducerSelectWidget::~TransducerSelectWidget()
{
    delete ui;
}

// The setup form replaces the picker's own black style sheet by its blue one right after construction, before
// the picker is first polished. The style engine keeps the sheet it read for the connector buttons while the form
// was built until the picker is repolished, so the buttons would stay black: the first polish applies the sheet
// again.
bool TransducerSelectWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        setStyleSheet(styleSheet());
    return QWidget::event(event);
}

void TransducerSelectWidget::showEvent(QShowEvent* event)
{
    if (editMode)
        ui->close_btn->hide();
    QWidget::showEvent(event);
    // What was received while the plan was hidden is shown now.
    for (int channel : {1, 2}) {
        if (receivedWhileHidden[channel - 1]) {
            receivedWhileHidden[channel - 1] = false;
            positionFrames[channel - 1]->request();
        }
    }
}

void TransducerSelectWidget::transducerButtonClicked(QAbstractButton* button)
{
    if (editMode)
        moveLabel(button);
    else
        pickButton(button);
}

void TransducerSelectWidget::pickButton(QAbstractButton* button)
{
    if (button->text().isEmpty()) {
        button->setChecked(false);
        return;
    }
    if (selectedButton && selectedButton != button)
        selectedButton->setChecked(false);
    selectedButton = button;
    button->setChecked(true);
}

void TransducerSelectWidget::moveLabel(QAbstractButton* button)
{
    const QString text = button->text();
    if (!selectedButton) {
        if (text.isEmpty()) {
            button->setChecked(false);
            return;
        }
        selectedButton = button;
        button->setChecked(true);
        emit selectedConnector(text);
        selectionTimer->start();
        return;
    }

    QAbstractButton* marked = selectedButton;
    const QString label = marked->text();
    selectedButton = nullptr;
    marked->setChecked(false);
    button->setChecked(false);
    if (text == label)
        return;
    button->setText(label);
    marked->setText(text);
    restyle(button);
    restyle(marked);
    if (!text.isEmpty())
        return; // two labels changed places: the settings stay as they were

    for (const QString& word : positionWords) {
        if (!namedFor(button, word))
            continue;
        if (EnumPropertyInfo* position = setupEnum(QStringLiteral("Position"), "TransducerSetup" + label))
            position->setCurrentValueToDisplay(word);
    }
}

void TransducerSelectWidget::resetSelectedButton()
{
    if (!editMode && !isVisible())
        return;
    if (selectedButton) {
        selectedButton->setChecked(false);
        restyle(selectedButton);
    }
    selectedButton = nullptr;
}

void TransducerSelectWidget::on_close_btn_clicked()
{
    close();
    if (selectedButton)
        emit selectedTransducer(selectedButton->text(), selectedButton->objectName().split(QLatin1Char('_')).first());
}

void TransducerSelectWidget::positionChangedFromSettings(const QString& position, const QString& label)
{
    const int channel = label.toInt();
    positionToShow[channel - 1] = position;
    // A hidden plan shows nothing: it moves its labels when it is shown.
    if (!isVisible()) {
        receivedWhileHidden[channel - 1] = true;
        return;
    }
    positionFrames[channel - 1]->request();
}

// Moving a label is done as presses in edit mode, also in the picker.
void TransducerSelectWidget::showReceivedPosition(int channel)
{
    const bool picker = !editMode;
    editMode = true;
    updateTransducerPosition(positionToShow[channel - 1], QString::number(channel));
    if (picker)
        editMode = false;
}

void TransducerSelectWidget::updateTransducerPosition(const QString& position, const QString& label)
{
    if (position == notConnected) {
        clearLabel(label);
        return;
    }
    bool found = false;
    bool moving = false;
    for (QAbstractButton* button : ui->transducerButtons->buttons()) {
        if (button->text() != label)
            continue;
        if (!namedFor(button, position)) {
            transducerButtonClicked(button);
            moving = true;
            break;
        }
        found = true;
    }
    if (!moving && !found && !selectedButton) {
        placeLabel(position, label);
        return;
    }
    // The marked label goes to the first free place of the position, which writes the setting it already holds.
    for (QAbstractButton* button : ui->transducerButtons->buttons()) {
        if (button->text().isEmpty() && namedFor(button, position)) {
            transducerButtonClicked(button);
            return;
        }
    }
}

void TransducerSelectWidget::placeLabel(const QString& position, const QString& label)
{
    for (QAbstractButton* button : ui->transducerButtons->buttons()) {
        if (button->text().isEmpty() && namedFor(button, position)) {
            button->setText(label);
            button->setChecked(false);
            restyle(button);
            return;
        }
    }
}

void TransducerSelectWidget::clearLabel(const QString& label)
{
    for (QAbstractButton* button : ui->transducerButtons->buttons()) {
        if (button->text() == label) {
            button->setText(QString());
            button->setChecked(false);
            restyle(button);
        }
    }
}

void TransducerSelectWidget::showVesselPicture(const QString& vessel)
{
    ui->boat_image_label->setPixmap(VesselPictures::load(vessel, QStringLiteral("_plan_transducersetup.png")));
}

void TransducerSelectWidget::restyle(QAbstractButton* place)
{
    place->setStyleSheet(place->styleSheet());
}
