#ifndef DEMOSYSTEMSELECT_H
#define DEMOSYSTEMSELECT_H

#include <QString>
#include <QWidget>

class SimulationDataManager;

namespace Ui {
class DemoSystemSelect;
}

// The demo chooser: the operator picks one of the systems of the product family and presses "Simulate",
// which starts the demo launcher "/opt/run_demo.sh" through "/bin/sh" with the unit's process id, the Qt
// version word and the system-type name. Without a chosen system "Simulate" switches the simulation data
// manager to replay, and with "Save data" checked to recording.
class DemoSystemSelect : public QWidget
{
    Q_OBJECT
public:
    explicit DemoSystemSelect(QWidget* parent = nullptr);
    ~DemoSystemSelect() override;

public slots:
    void pushButton_clicked_slot();

private slots:
    void on_vp21SelectedButton_clicked();
    void on_hdx200SelectedButton_clicked();
    void on_hdx100SelectedButton_clicked();
    void on_nx21SelectedButton_clicked();
    void on_nb1200SelectedButton_clicked();
    void on_eml_vp1_compact_SelectedButton_clicked();
    void on_eml_vp1_full_SelectedButton_clicked();
    void on_checkBox_toggled(bool checked);
    void on_pushButton_clicked();

private:
    void choose(const QString& systemType, const QString& qtVersion);

    QString systemTypeName;
    QString qtVersionWord;
    SimulationDataManager* simulationDataManager = nullptr;
    Ui::DemoSystemSelect* ui;
};

#endif // DEMOSYSTEMSELECT_H
