#ifndef BUTTONINFOCONTAINER_H
#define BUTTONINFOCONTAINER_H

#include <QObject>

#include "propertyinfo/BottomBarInfo.h"
#include "propertyinfo/RuntimeButtonInfo.h"

// Keeps the button infos of a runtime model, each as a dynamic property named after the info's setup name.
class ButtonInfoContainer : public QObject
{
    Q_OBJECT
public:
    explicit ButtonInfoContainer(QObject* parent = nullptr);
};

#endif // BUTTONINFOCONTAINER_H
