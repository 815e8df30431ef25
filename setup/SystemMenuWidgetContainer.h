#ifndef SYSTEMMENUWIDGETCONTAINER_H
#define SYSTEMMENUWIDGETCONTAINER_H

#include <QWidget>

// The system menu: the tiles from which the displayed system is chosen, and the display tile. It lays out its
// tiles itself, so the display scaler leaves its children (and the widgets two levels below them) alone.
class SystemMenuWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Marks tile index (of the shared system list) as the chosen system.
    void selectSystem(int index) { selected_system = index; }
    // Marks the displayed system's tile as chosen again.
    void restoreSelectedSystem();
    int getSelectedSystem() const { return selected_system; }

signals:
    void systemSelected(QString system_name, int system_index);
    void displaySelected();

private:
    int selected_system = 0;
};

#endif // SYSTEMMENUWIDGETCONTAINER_H
