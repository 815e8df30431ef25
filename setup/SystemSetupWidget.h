#ifndef SYSTEMSETUPWIDGET_H
#define SYSTEMSETUPWIDGET_H

#include <QWidget>

// One system of the installation as a tile: its type ("ES", "VP1", "VP2"), name, identifier, address and
// state (0 paired, 1 repeater, 2 disconnected).
class SystemSetupWidget : public QWidget
{
    Q_OBJECT
public:
    SystemSetupWidget(QWidget* parent, const QString& type, const QString& name, const QString& id,
                      const QString& ip, int state);

    QString getType() const { return type; }
    QString getName() const { return name; }
    QString getId() const { return id; }
    QString getIp() const { return ip; }
    int getState() const { return state; }
    void setState(int value) { state = value; }
    bool isSelected() const { return selected; }
    void setSelected(bool value) { selected = value; }

signals:
    void signalSystemSelected(SystemSetupWidget* system);

private:
    QString type;
    QString name;
    QString id;
    QString ip;
    int state;
    bool selected = false;
};

#endif // SYSTEMSETUPWIDGET_H
