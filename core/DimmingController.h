#ifndef DIMMINGCONTROLLER_H
#define DIMMINGCONTROLLER_H

#include <QObject>

// The backlight level, 0 to 255. The level slots only store the level; writeBrightness puts it on the
// board's backlight ("LINUX" units only).
class DimmingController : public QObject
{
    Q_OBJECT
public:
    explicit DimmingController(QObject* parent = nullptr);

    bool init();
    // Writes the level in decimal and a line feed to "/sys/class/backlight/backlight/brightness".
    void writeBrightness();

public slots:
    int brightness() const { return level; }
    void setBrightness(int dimming);
    void increaseBrightness(int delta = 1);
    void decreaseBrightness(int delta = 1);

private:
    int level = 0;
};

#endif // DIMMINGCONTROLLER_H
