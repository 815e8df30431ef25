#ifndef SYSTEMSETUPWIDGETCONTAINER_H
#define SYSTEMSETUPWIDGETCONTAINER_H

#include <QVector>
#include <QWidget>

class SystemSetupWidget;

// The system tiles of the system setup page. The tiles of every container are kept in one list shared by the
// whole program; a destroyed container takes its tiles out of it. It lays out its tiles itself, so the display
// scaler leaves its children alone.
class SystemSetupWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSetupWidgetContainer(QWidget* parent = nullptr);
    ~SystemSetupWidgetContainer() override;

    static QVector<SystemSetupWidget*> getSystemWidgets() { return system_widgets; }
    // The first selected tile, or null.
    static SystemSetupWidget* getSelectedSystem();
    // Selects tile index and unselects every other one.
    static void selectSystem(int index);

signals:
    void systemSelected(int index);

private slots:
    void slotSystemSelected(SystemSetupWidget* system);

private:
    static QVector<SystemSetupWidget*> system_widgets;
};

#endif // SYSTEMSETUPWIDGETCONTAINER_H
