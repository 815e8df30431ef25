#ifndef LATEROVERLAYS_H
#define LATEROVERLAYS_H

// While one exists (the main window builds its form), an overlay of the form that the first page does not show
// waits with its widgets until the window asks for them or the overlay is first used. Constructed while none
// exists, it builds at once.
class LaterOverlays
{
public:
    LaterOverlays() { ++active; }
    ~LaterOverlays() { --active; }
    LaterOverlays(const LaterOverlays&) = delete;
    LaterOverlays& operator=(const LaterOverlays&) = delete;

    static bool wait() { return active > 0; }

private:
    static int active;
};

#endif // LATEROVERLAYS_H
