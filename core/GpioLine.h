#ifndef GPIOLINE_H
#define GPIOLINE_H

#include <QString>

// One general-purpose I/O line of the board, reached on a "LINUX" unit through the kernel's sysfs files
// "/sys/class/gpio/export" and "/sys/class/gpio/gpio<number>/{direction,edge,value}" below the platform
// layer's root. On any other unit its operations touch nothing.
class GpioLine
{
public:
    GpioLine(const QString& number, const QString& name, int unused = 0);
    virtual ~GpioLine() = default;

    QString getNumber() const { return number; }
    QString getName() const { return name; }
    QString getEdge() const { return edge; }
    bool isActive() const { return active; }

    // 1 makes the line an output, 0 an input.
    void setDirection(int output);
    // "none", "rising", "falling" or "both".
    void setEdge(const QString& newEdge);
    void writeValue(bool high);
    // False when the value cannot be read.
    bool readValue() const;
    void exportLine();

    // The status line of the logging device (ESLoggingDeviceController::setStatusLed), in order: lamp dark,
    // device full, lamp lit. No line of this board is one: they touch nothing.
    virtual void gpioSignalLoggingDeviceAbsent() {}
    virtual void gpioSignalLoggingDeviceFull() {}
    virtual void gpioSignalLoggingDeviceOk() {}

    QString valuePath() const;

private:
    QString linePath(const QString& file) const;
    bool writeFile(const QString& path, const QString& text) const;

    QString number;
    QString name;
    QString edge;
    int value = 0;
    bool exported = false;
    bool active = true;
};

#endif // GPIOLINE_H
