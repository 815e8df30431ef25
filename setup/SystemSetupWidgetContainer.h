#ifndef SYSTEMSETUPWIDGETCONTAINER_H
#define SYSTEMSETUPWIDGETCONTAINER_H

#include <QVector>
#include <QWidget>

class DisplayButton;
class SystemSetupWidget;

// The system tiles of the system setup page, placed in a 3 x 3 grid around the display tile that stands for
// this unit, with a connector from the display tile to every paired (solid) and repeater (dotted) system.
// The tiles of every container are kept in one list shared by the whole program; a destroyed container takes
// its tiles out of it. It lays out its tiles itself, so the display scaler leaves its children alone.
// Indexes outside the list are ignored.
class SystemSetupWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemSetupWidgetContainer(QWidget* parent = nullptr);
    ~SystemSetupWidgetContainer() override;

    static QVector<SystemSetupWidget*> getSystemWidgets() { return system_widgets; }
    static int getSystemCount() { return system_widgets.size(); }
    // The first selected tile, or null.
    static SystemSetupWidget* getSelectedSystem();
    // Selects tile index and unselects every other one.
    static void selectSystem(int index);
    static void setSystemState(int index, int state);

    void addSystem(const QString& type, const QString& name, const QString& id, const QString& ip, int state);
    // When the removed tile was selected, tile 0 becomes selected.
    void removeSystem(int index);

signals:
    void systemSelected(int index);

private slots:
    void slotSystemSelected(SystemSetupWidget* system);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void appendTile(SystemSetupWidget* tile);
    void layoutTiles();

    DisplayButton* display_button;

    static QVector<SystemSetupWidget*> system_widgets;
};

#endif // SYSTEMSETUPWIDGETCONTAINER_H
