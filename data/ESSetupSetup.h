/*
 * Joins two setup branches under one node and exposes them as constant properties.
 */
#ifndef ESSETUPSETUP_H
#define ESSETUPSETUP_H

#include "data/ESOptionsSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/SetupSerializableClass.h"

// Groups the general echosounder options and the transducer setups of the junction box.
class ESSetupSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(ESOptionsSetup* OptionsSetup READ OptionsSetup CONSTANT)
    Q_PROPERTY(ESTransducerSelectSetup* TransducerSelectSetup READ TransducerSelectSetup CONSTANT)
public:
    // The object names given to the two children matter: ESSetup finds OptionsSetup by that name
    // when it resets values at start.
    ESSetupSetup(QObject* parent, const QString& name);

    ESOptionsSetup* OptionsSetup() const { return optionsSetup; }
    ESTransducerSelectSetup* TransducerSelectSetup() const { return transducerSelectSetup; }

private:
    // Created in the constructor and freed through the QObject parent, so there is no destructor
    // here.
    ESOptionsSetup* optionsSetup;
    ESTransducerSelectSetup* transducerSelectSetup;
};

#endif // ESSETUPSETUP_H
