#ifndef EVIROMENTALTESTSCREEN_H
#define EVIROMENTALTESTSCREEN_H

#include <QWidget>

namespace Ui {
class EviromentalTestScreen;
}

// The setup page of the environmental test: depth limits, LED indication, loading of the test settings and
// the three NMEA mirror switches. Its buttons are bound by the setup menu; a unit with one NMEA output
// pair keeps the second and third mirror switches disabled.
class EviromentalTestScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EviromentalTestScreen(QWidget* parent = nullptr);
    ~EviromentalTestScreen() override;

private:
    Ui::EviromentalTestScreen* ui;
};

#endif // EVIROMENTALTESTSCREEN_H
