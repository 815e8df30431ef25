#ifndef RUNTIMEWIDGETES_H
#define RUNTIMEWIDGETES_H

#include <QWidget>

// The layout of one runtime page: its echogram views and read-outs.
class RuntimeWidgetES : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

#endif // RUNTIMEWIDGETES_H
