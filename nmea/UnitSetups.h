#ifndef UNITSETUPS_H
#define UNITSETUPS_H

class DU_R210_Setup;
class ESKX70Setup;

// The two settings objects that hold a unit's network identity, as the management sentences reach them
// in the data root: the display's own setup and the junction-box setup.
namespace UnitSetups {
DU_R210_Setup* display();
ESKX70Setup* junctionBox();
}

#endif // UNITSETUPS_H
