/*
 * Keeps the operator's choice of demo system until the push button acts on it. The system buttons
 * just store two words through choose, and on_pushButton_clicked decides from the check box and
 * the stored name what to do. A new choice replaces the former one, and no slot clears it.
 */
#include "diagnostics/DemoSystemSelect.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include "core/CommandRunner.h"
#include "core/PlatformLayer.h"
#include "diagnostics/SimulationDataManager.h"
#include "ui_DemoSystemSelect.h"

DemoSystemSelect::DemoSystemSelect(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DemoSystemSelect)
{
    ui->setupUi(this);
    simulationDataManager = SimulationDataManager::instance();
    ui->selectedSystem_btn->hide();
    ui->selectedSystem_lbl->hide();
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    ui->checkBox->setEnabled(false);
    ui->checkBox->hide();
}

DemoSystemSelect::~DemoSystemSelect()
{
    // This frees the struct of widget pointers; the widgets themselves are children of this object
    // and are deleted by Qt.
    delete ui;
}

void DemoSystemSelect::pushButton_clicked_slot()
{
    on_pushButton_clicked();
}

// setupUi connects slots named on_<object>_<signal> by the form's object names, so renaming one
// side alone breaks the connection without a compile error.
void DemoSystemSelect::on_vp21SelectedButton_clicked()
{
    choose(QStringLiteral("PX_R330"), QStringLiteral("Qt4"));
}

void DemoSystemSelect::on_hdx200SelectedButton_clicked()
{
    choose(QStringLiteral("HDX200_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_hdx100SelectedButton_clicked()
{
    choose(QStringLiteral("HDX100_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_nx21SelectedButton_clicked()
{
    choose(QStringLiteral("NAVBOX2000_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_nb1200SelectedButton_clicked()
{
    choose(QStringLiteral("NAVBOX1000_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_eml_vp1_compact_SelectedButton_clicked()
{
    choose(QStringLiteral("EML_VP1_Compact_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_eml_vp1_full_SelectedButton_clicked()
{
    choose(QStringLiteral("EML_VP1_Full_omniview"), QStringLiteral("Qt5"));
}

void DemoSystemSelect::on_checkBox_toggled(bool checked)
{
    qDebug() << "Save data toggled: " << checked;
}

void DemoSystemSelect::on_pushButton_clicked()
{
    // The check box is tested first, so it takes precedence over a chosen system.
    if (ui->checkBox->isChecked()) {
        simulationDataManager->setReading(false);
        return;
    }
    if (systemTypeName.isEmpty()) {
        simulationDataManager->setReading(true);
        return;
    }
    // An argument list, never a shell command line: the chosen words stay single arguments.
    const QStringList arguments{PlatformLayer::path(QStringLiteral("/opt/run_demo.sh")),
                                QString::number(QCoreApplication::applicationPid()), qtVersionWord,
                                systemTypeName};
    // A failed start is just logged; the choice stays stored, so another press tries again.
    if (!PlatformLayer::commandRunner()->startDetached(QStringLiteral("/bin/sh"), arguments))
        qDebug() << "Failed to run";
}

void DemoSystemSelect::choose(const QString& systemType, const QString& qtVersion)
{
    // Both words are set together, so the version passed to the script belongs to the chosen
    // system.
    systemTypeName = systemType;
    qtVersionWord = qtVersion;
}
