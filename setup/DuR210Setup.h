#ifndef DUR210SETUP_H
#define DUR210SETUP_H

#include <QWidget>

class QStackedWidget;

// The setup of this display unit: its pages lie on "stackedWidget".
class DuR210Setup : public QWidget
{
    Q_OBJECT
public:
    explicit DuR210Setup(QWidget* parent = nullptr);

    QStackedWidget* getStackedWidget() const { return stackedWidget; }

private:
    QStackedWidget* stackedWidget;
};

#endif // DUR210SETUP_H
