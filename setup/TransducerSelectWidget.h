#ifndef TRANSDUCERSELECTWIDGET_H
#define TRANSDUCERSELECTWIDGET_H

#include <QWidget>

namespace Ui {
class TransducerSelectWidget;
}

// The plan view of the vessel with a round connector button at each mounting place of a transducer.
class TransducerSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransducerSelectWidget(QWidget* parent = nullptr);
    ~TransducerSelectWidget() override;

protected:
    bool event(QEvent* event) override;

private:
    Ui::TransducerSelectWidget* ui;
};

#endif // TRANSDUCERSELECTWIDGET_H
