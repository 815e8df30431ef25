#include "TransducerSelectWidget.h"

#include <QEvent>

#include "ui_TransducerSelectWidget.h"

TransducerSelectWidget::TransducerSelectWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TransducerSelectWidget)
{
    ui->setupUi(this);
}

TransducerSelectWidget::~TransducerSelectWidget()
{
    delete ui;
}

// The setup form replaces the picker's own black style sheet by its blue one right after construction, before
// the picker is first polished. The style engine keeps the sheet it read for the connector buttons while the form
// was built until the picker is repolished, so the buttons would stay black: the first polish applies the sheet
// again.
bool TransducerSelectWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        setStyleSheet(styleSheet());
    return QWidget::event(event);
}
