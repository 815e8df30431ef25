/*
 * Offers the network interfaces that are up and reports the chosen name, then closes. The same
 * window can turn into a loading notice, a change that nothing here reverses.
 */
#include "widgets/NetworkSelectWidget.h"

#include <QNetworkInterface>

#include "ui_NetworkSelectWidget.h"
#include "widgets/TextFitting.h"

namespace {
constexpr int loadingMargin = 10;
}

NetworkSelectWidget::NetworkSelectWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::NetworkSelectWidget)
    , loadingText(QStringLiteral("Loading..."))
{
    ui->setupUi(this);
    // The two lines of the prompt, and a long loading text, show whole in the label's fixed rectangle.
    TextFitter::keepWhole(ui->label);
    // With customised hints and only the title asked for, the title bar gets no close button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        if (networkInterface.flags().testFlag(QNetworkInterface::IsUp))
            ui->comboBox->addItem(networkInterface.humanReadableName());
    }
}

NetworkSelectWidget::~NetworkSelectWidget()
{
    delete ui;
}

void NetworkSelectWidget::setLoadingText(const QString& text)
{
    loadingText = text;
}

void NetworkSelectWidget::showLoadingText()
{
    setWindowTitle(tr("Trelvik Span Series"));
    ui->comboBox->setEnabled(false);
    ui->pushButton->setEnabled(false);
    ui->comboBox->hide();
    ui->pushButton->hide();
    // Leaves the margin on both sides: a width of 400 gives a label of 380.
    ui->label->setGeometry(loadingMargin, loadingMargin, width() - 2 * loadingMargin,
                           height() - 2 * loadingMargin);
    ui->label->setWordWrap(true);
    ui->label->setAlignment(Qt::AlignCenter);
    ui->label->setText(loadingText);
    ui->label->setStyleSheet(QStringLiteral("font-size: 25px"));
    repaint();
}

void NetworkSelectWidget::on_pushButton_clicked()
{
    // The notice is painted before the signal, because directly connected slots run inside the
    // emit and may block. The hidden combo box still holds its choice.
    showLoadingText();
    emit networkName(ui->comboBox->currentText());
    close();
}
