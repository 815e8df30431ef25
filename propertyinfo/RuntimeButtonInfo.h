#ifndef RUNTIMEBUTTONINFO_H
#define RUNTIMEBUTTONINFO_H

#include "propertyinfo/AbstractButtonInfo.h"

// The info of an information button of a runtime page: it shows a runtime value or a setting.
class RuntimeButtonInfo : public AbstractButtonInfo
{
    Q_OBJECT
public:
    // Throws when the page's choice names nothing.
    RuntimeButtonInfo(RuntimeScreenButton* button, RuntimeEnumPropertyInfo* runtimeSetupInfo, QObject* parent);

protected slots:
    void changePropertyInfo(QString) override;
    void buttonPressed(ButtonType button_type) override;
    void buttonReleased() override;

private:
    PropertyInfo* resolve(AbstractDataInfoClass* root) const;
};

#endif // RUNTIMEBUTTONINFO_H
