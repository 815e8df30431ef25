#ifndef BOTTOMBARINFO_H
#define BOTTOMBARINFO_H

#include "propertyinfo/AbstractButtonInfo.h"

// The info of a bottom-bar button of a runtime page: it shows a setting.
class BottomBarInfo : public AbstractButtonInfo
{
    Q_OBJECT
public:
    // Throws when the page's choice names nothing.
    BottomBarInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo, QObject* parent);

protected slots:
    void changePropertyInfo(QString) override;
    void buttonPressed(ButtonType button_type) override;
    void buttonReleased() override;

private:
    PropertyInfo* resolve() const;
};

#endif // BOTTOMBARINFO_H
