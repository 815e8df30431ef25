#ifndef SYSTEMMENUWIDGETCONTAINER_H
#define SYSTEMMENUWIDGETCONTAINER_H

#include <QPoint>
#include <QSize>
#include <QVector>
#include <QWidget>

class DisplayButton;
class QLabel;
class QScrollArea;
class SystemSetupWidget;

// The system menu: copies of the system tiles, the paired system under "Paired:", the repeaters in a
// touch-scrolled column under "Repeaters:", and the display tile below the paired system, with a grey
// connector from the display tile to the displayed system's tile. The copies are rebuilt from the shared
// system list on every show and resize, and the displayed system's tile is then read from the global system
// index. It lays out its tiles itself, so the display scaler leaves its children (and the widgets two levels
// below them) alone. Indexes outside the list are ignored.
class SystemMenuWidgetContainer : public QWidget
{
    Q_OBJECT
public:
    explicit SystemMenuWidgetContainer(QWidget* parent = nullptr);
    ~SystemMenuWidgetContainer() override;

    // Makes tile index the selected current tile and unselects the display tile.
    void selectSystem(int index);
    // Selects the current tile again and unselects the display tile.
    void restoreSelectedSystem();
    void selectDisplayTile();

    SystemSetupWidget* getCurrentSystem() const { return current_system; }
    // Throws "No system selected!" when there is no current tile.
    int getCurrentSystemIndex() const;
    // The index of the current tile, -1 when there is none.
    int getSelectedSystem() const { return systems.indexOf(current_system); }
    SystemSetupWidget* getSystem(int index) const;
    int getSystemCount() const { return systems.size(); }

    void addSystem(const QString& type, const QString& name, const QString& id, const QString& ip, int state);
    // When the removed tile was selected, tile 0 becomes selected.
    void removeSystem(int index);

signals:
    void systemSelected(QString system_name, int system_index);
    void displaySelected();

private slots:
    void slotSystemSelected(SystemSetupWidget* system);
    void slotDisplaySelected();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupWidgets();
    void updateLayout();
    void rebuildSystemList();
    void layoutHeader();
    void layoutSystems();
    void deleteSystems();

    QLabel* paired_label = nullptr;
    QLabel* repeaters_label = nullptr;
    DisplayButton* display_button = nullptr;
    QSize tile_size{0, 0};
    QVector<SystemSetupWidget*> systems;
    SystemSetupWidget* current_system = nullptr;
    QScrollArea* scroll_area = nullptr;
    QWidget* scroll_contents = nullptr;
    QPoint last_line_end{0, 0};
};

#endif // SYSTEMMENUWIDGETCONTAINER_H
