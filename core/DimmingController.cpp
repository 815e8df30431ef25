/*
 * Holds the backlight level in memory, where the setters keep it within 0 to 255; nothing reaches
 * the hardware until writeBrightness is called.
 */
#include "core/DimmingController.h"

#include <QDebug>
#include <QFile>
#include <QtGlobal>

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

DimmingController::DimmingController(QObject* parent)
    : QObject(parent)
{
}

bool DimmingController::init()
{
    level = 128;
    return true;
}

void DimmingController::setBrightness(int dimming)
{
    level = qBound(0, dimming, 255);
}

void DimmingController::increaseBrightness(int delta)
{
    // The bounds are applied in setBrightness: from 250, a delta of 10 gives 260, stored as 255.
    setBrightness(level + delta);
}

void DimmingController::decreaseBrightness(int delta)
{
    setBrightness(level - delta);
}

void DimmingController::writeBrightness()
{
    // On other units the level is kept but not written.
    if (!SystemInformation::instance()->isLinux)
        return;
    const QString path = PlatformLayer::path(QStringLiteral("/sys/class/backlight/backlight/brightness"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(level) + '\n') < 0)
        qDebug().noquote() << "DimmingController::writeBrightness() - cannot write " + path;
}
