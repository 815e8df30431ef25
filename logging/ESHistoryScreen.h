#ifndef ESHISTORYSCREEN_H
#define ESHISTORYSCREEN_H

#include <QWidget>

// The depth history screen of the echosounder setup: graph and table of the chosen channel.
class ESHistoryScreen : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#endif // ESHISTORYSCREEN_H
