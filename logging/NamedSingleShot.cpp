#include "logging/NamedSingleShot.h"

#include <QTimer>

void startNamedSingleShot(QObject* context, const QString& name, int msec, const std::function<void()>& action)
{
    auto* timer = new QTimer(context);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, action] {
        // Loses its name before the action runs, which may start a timer of the same name.
        timer->stop();
        timer->setObjectName(QString());
        timer->deleteLater();
        action();
    });
    timer->start(msec);
}
