/*
 * Groups the four presets under one object, creating them once in the constructor and handing them
 * out by pointer. The properties are CONSTANT because the pointers are never reassigned; a changed
 * value is announced by the preset's own signals, not by the container.
 */
#ifndef LOCALDIMMINGSETUPCONTAINER_H
#define LOCALDIMMINGSETUPCONTAINER_H

#include "data/LocalDimmingSetup.h"
#include "data/LocalSerializableClass.h"

// The four dimming presets of the display: day, twilight, night and backlight off.
class LocalDimmingSetupContainer : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(LocalDimmingSetup* DayDimmingSetup READ getDayDimmingSetup CONSTANT)
    Q_PROPERTY(LocalDimmingSetup* TwilightDimmingSetup READ getTwilightDimmingSetup CONSTANT)
    Q_PROPERTY(LocalDimmingSetup* NightDimmingSetup READ getNightDimmingSetup CONSTANT)
    Q_PROPERTY(LocalDimmingSetup* OffDimmingSetup READ getOffDimmingSetup CONSTANT)

public:
    explicit LocalDimmingSetupContainer(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // Callers get a borrowed pointer to the live preset and must not delete it; writing through it
    // changes the preset itself.
    LocalDimmingSetup* getDayDimmingSetup() const { return day; }
    LocalDimmingSetup* getTwilightDimmingSetup() const { return twilight; }
    LocalDimmingSetup* getNightDimmingSetup() const { return night; }
    LocalDimmingSetup* getOffDimmingSetup() const { return off; }

private:
    LocalDimmingSetup* day;
    LocalDimmingSetup* twilight;
    LocalDimmingSetup* night;
    LocalDimmingSetup* off;
};

#endif // LOCALDIMMINGSETUPCONTAINER_H
