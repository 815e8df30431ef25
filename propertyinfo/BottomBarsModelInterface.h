#ifndef BOTTOMBARSMODELINTERFACE_H
#define BOTTOMBARSMODELINTERFACE_H

#include "propertyinfo/AbstractModelInterface.h"

class BottomBarInfo;
class ButtonInfoContainer;

// The bottom-bar buttons of the runtime pages, handled as the information buttons are: step, pick from the
// value list, or type a value; protected settings ask for the service login first.
class BottomBarsModelInterface : public AbstractModelInterface
{
    Q_OBJECT
public:
    static BottomBarsModelInterface* instance();

    void registerBottomBarInfo(BottomBarInfo* info);
    ButtonInfoContainer* getButtonInfoContainer() const { return button_info_container; }

public slots:
    void buttonPressed(BottomBarInfo* bottom_bar_info);
    void buttonReleased(BottomBarInfo*);

private slots:
    void openLongPressDialog() override;

private:
    BottomBarsModelInterface();

    ButtonInfoContainer* button_info_container;
    BottomBarInfo* bottom_bar_info = nullptr;
};

#endif // BOTTOMBARSMODELINTERFACE_H
