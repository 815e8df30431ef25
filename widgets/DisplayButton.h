#ifndef DISPLAYBUTTON_H
#define DISPLAYBUTTON_H

#include <QWidget>

// A tile standing for one display unit in the system menus: the display image, selected or not, with the
// unit's model name over it. A click only reports itself; selecting is the owner's decision.
class DisplayButton : public QWidget
{
    Q_OBJECT
public:
    DisplayButton(QWidget* parent, QSize size);

    bool isSelected() const { return selected; }
    void setSelected(bool selected);

signals:
    void clicked();

public slots:
    void changeSelected();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected = false;
    int fontSize = 23;
    const QString displayName = QStringLiteral("DU-R210");
};

#endif // DISPLAYBUTTON_H
