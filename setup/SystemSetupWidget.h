#ifndef SYSTEMSETUPWIDGET_H
#define SYSTEMSETUPWIDGET_H

#include <QPixmap>
#include <QWidget>

// One system of the installation as a tile: its type ("ES", "VP1", "VP2"), name, identifier, address and
// state (0 paired, 1 repeater, 2 disconnected). It shows the image of its name, selection and state under a
// light frame with the name as caption; in the system tile grid a selected tile also gets a white frame.
// Every mouse release over the tile reports the tile.
class SystemSetupWidget : public QWidget
{
    Q_OBJECT
public:
    // Size and base size are (width, height); -1, -1 leaves the sizing to the owner.
    SystemSetupWidget(QWidget* parent, int width, int height, const QString& type, const QString& name,
                      const QString& id, const QString& ip, int state);
    // A copy without parent: same texts and state, not selected.
    explicit SystemSetupWidget(const SystemSetupWidget* tile);

    QString getType() const { return type; }
    QString getName() const { return name; }
    QString getId() const { return id; }
    QString getIp() const { return ip; }
    int getState() const { return state; }
    // Does not repaint: the caller does.
    void setState(int value) { state = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value);

    // ":/Resources/" + name + "_selected_" + state word + ".png" when selected, else the name's
    // "_not_selected_Disconnected.png", whatever the state.
    QPixmap getSystemPixmap() const;

signals:
    void signalSystemSelected(SystemSetupWidget* sys_setup_widget);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString type;
    QString name;
    QString id;
    QString ip;
    int state;
    bool selected = false;
};

#endif // SYSTEMSETUPWIDGET_H
