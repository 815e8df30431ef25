#ifndef ESDATAINFOCLASS_H
#define ESDATAINFOCLASS_H

#include "propertyinfo/AbstractDataInfoClass.h"

// The echosounder's descriptor root, built over the data tree on the first instance() call and kept for
// the whole run.
class ESDataInfoClass : public AbstractDataInfoClass
{
    Q_OBJECT
public:
    static ESDataInfoClass* instance();

    void createDataInfos() override;

private:
    explicit ESDataInfoClass(QObject* parent);
};

#endif // ESDATAINFOCLASS_H
