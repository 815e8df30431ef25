/*
 * Drives one line by writing short texts to its sysfs files, with paths mapped through the
 * platform layer. The setters and writeValue() first check for a "LINUX" unit, then export the
 * line if needed, because its directory exists only after the export. A failed write is logged,
 * not returned to their caller.
 */
#include "core/GpioLine.h"

#include <QDebug>
#include <QFile>

#include "core/PlatformLayer.h"
#include "core/SystemInformation.h"

namespace {
bool onBoard()
{
    return SystemInformation::instance()->isLinux;
}
}

GpioLine::GpioLine(const QString& number, const QString& name, int)
    : number(number)
    , name(name)
{
    // Constructing a line on the unit therefore already exports it and writes its edge file.
    setEdge(QStringLiteral("both"));
}

QString GpioLine::linePath(const QString& file) const
{
    return PlatformLayer::path(QStringLiteral("/sys/class/gpio/gpio") + number + QLatin1Char('/') + file);
}

QString GpioLine::valuePath() const
{
    return linePath(QStringLiteral("value"));
}

bool GpioLine::writeFile(const QString& path, const QString& text) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0) {
        qDebug().noquote() << "GpioLine - cannot write " + path;
        return false;
    }
    return true;
}

void GpioLine::exportLine()
{
    if (!onBoard() || exported)
        return;
    // Stays false when the write is reported as failed, so the next operation tries the export
    // again.
    exported = writeFile(PlatformLayer::path(QStringLiteral("/sys/class/gpio/export")), number);
}

void GpioLine::setDirection(int output)
{
    if (!onBoard())
        return;
    exportLine();
    writeFile(linePath(QStringLiteral("direction")), output ? QStringLiteral("out") : QStringLiteral("in"));
}

void GpioLine::setEdge(const QString& newEdge)
{
    if (!onBoard())
        return;
    exportLine();
    // getEdge() keeps the previous edge after a reported failure.
    if (writeFile(linePath(QStringLiteral("edge")), newEdge))
        edge = newEdge;
}

void GpioLine::writeValue(bool high)
{
    if (!onBoard())
        return;
    exportLine();
    if (writeFile(valuePath(), high ? QStringLiteral("1") : QStringLiteral("0")))
        value = high ? 1 : 0;
}

bool GpioLine::readValue() const
{
    if (!onBoard())
        return false;
    QFile file(valuePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The kernel ends the value with a line feed, so "1\n" must be trimmed before comparing.
    return file.readAll().trimmed() == "1";
}
