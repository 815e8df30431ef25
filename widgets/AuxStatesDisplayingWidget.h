#ifndef AUXSTATESDISPLAYINGWIDGET_H
#define AUXSTATESDISPLAYINGWIDGET_H

#include <QPixmap>
#include <QWidget>

namespace Ui {
class AuxStatesDisplayingWidget;
}

// Lamps of the four auxiliary lines (outputs 1, 2, 3 relay and input 4), following bits 0 to 3 of the
// received AuxStates of the communication information. All lamps are on until the first state arrives.
class AuxStatesDisplayingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AuxStatesDisplayingWidget(QWidget* parent = nullptr);
    ~AuxStatesDisplayingWidget() override;

public slots:
    void auxStatesReceived(int aux_states);

private:
    QPixmap ledOff;
    QPixmap ledOn;
    Ui::AuxStatesDisplayingWidget* ui;
};

#endif // AUXSTATESDISPLAYINGWIDGET_H
