#ifndef BUILDWHENPLACED_H
#define BUILDWHENPLACED_H

// While one exists, a screen of the main window's form that is constructed without parent (the runtime pages)
// builds its widgets only once it is given its parent: the form sets the screen's style sheet and then moves it
// into the screen stack, and Qt would polish every widget already built again for each of the two. Built in
// place, below the window's sheets, they are polished once. The setup menu, constructed so too, waits longer:
// until the window asks for it. A screen constructed without parent while none exists builds at once.
class BuildWhenPlaced
{
public:
    BuildWhenPlaced() { ++active; }
    ~BuildWhenPlaced() { --active; }
    BuildWhenPlaced(const BuildWhenPlaced&) = delete;
    BuildWhenPlaced& operator=(const BuildWhenPlaced&) = delete;

    // Whether a screen constructed now with this parent builds at once.
    static bool buildsNow(const void* parent) { return parent || active == 0; }

private:
    static int active;
};

#endif // BUILDWHENPLACED_H
