#include "setup/SimulationControlWidget.h"

#include <QPainter>
#include <QSizePolicy>
#include <QStyle>
#include <QStyleOption>
#include <QtGlobal>

#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESSetup.h"
#include "data/ESTestScreenSetup.h"
#include "ui_SimulationControlWidget.h"
#include "widgets/TextFitting.h"

namespace {
const double slowestSpeed = 1.0;
const double fastestSpeed = 50.0;
const int loggingOn = 0;
const int loggingOff = 1;
} // namespace

SimulationControlWidget::SimulationControlWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SimulationControlWidget)
    , diagnostics_setup(ESDataClass::instance()->getSetup()->getDiagnosticsSetup())
    , test_screen_setup(ESDataClass::instance()->getSetup()->getTestScreenSetup())
{
    ui->setupUi(this);
    // The strip is narrower than its controls' texts at the form's font: each control takes a share of the width
    // after the room its text needs, rather than an equal one, so that every text is fitted to one readable size.
    const int textPadding = 14;
    for (QWidget* control : std::initializer_list<QWidget*>{ui->lbl_speed, ui->btn_1x, ui->btn_50x, ui->btn_speedUp,
                                                            ui->btn_slowDown, ui->btn_logOnOff}) {
        const QString text = control->property("text").toString();
        QSizePolicy policy = control->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        policy.setHorizontalStretch(qMin(255, control->fontMetrics().horizontalAdvance(text) + textPadding));
        control->setSizePolicy(policy);
    }
    // Setting titles and page captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    connect(diagnostics_setup, &ESDiagnosticsSetup::SimulationSpeedChanged, this,
            &SimulationControlWidget::updateSpeedText);
    connect(test_screen_setup, &ESTestScreenSetup::LoggingToDiskChanged, this,
            &SimulationControlWidget::updateLoggingText);
}

SimulationControlWidget::~SimulationControlWidget()
{
    delete ui;
}

void SimulationControlWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void SimulationControlWidget::on_btn_1x_clicked()
{
    setSpeed(slowestSpeed);
}

void SimulationControlWidget::on_btn_50x_clicked()
{
    setSpeed(fastestSpeed);
}

void SimulationControlWidget::on_btn_speedUp_clicked()
{
    setSpeed(qMin(2 * diagnostics_setup->getSimulationSpeed(), fastestSpeed));
}

void SimulationControlWidget::on_btn_slowDown_clicked()
{
    setSpeed(qMax(diagnostics_setup->getSimulationSpeed() / 2, slowestSpeed));
}

// The new speed passes through single precision, as the junction box keeps it.
void SimulationControlWidget::setSpeed(double speed)
{
    const float single = static_cast<float>(speed);
    diagnostics_setup->setSimulationSpeed(static_cast<double>(single));
    diagnostics_setup->serializeSinglePropertyByName(QStringLiteral("SimulationSpeed"));
}

void SimulationControlWidget::on_btn_logOnOff_clicked()
{
    test_screen_setup->setLoggingToDisk(test_screen_setup->getLoggingToDisk() == loggingOn ? loggingOff : loggingOn);
    test_screen_setup->serializeSinglePropertyByName(QStringLiteral("LoggingToDisk"));
}

void SimulationControlWidget::updateSpeedText(double speed)
{
    ui->lbl_speed->setText(QString::number(speed, 'f', 1));
}

void SimulationControlWidget::updateLoggingText(int logging)
{
    ui->btn_logOnOff->setText(logging == loggingOn ? QStringLiteral("Log ON") : QStringLiteral("Log OFF"));
}
