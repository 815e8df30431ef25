#ifndef ESTRANSDUCERSELECTSETUP_H
#define ESTRANSDUCERSELECTSETUP_H

#include "data/EsTransducerSetup.h"
#include "data/SetupSerializableClass.h"

// Groups the transducer setups of channel 1 and channel 2. Its class-defaults hook gives channel 2 the
// defaults of an aft transducer that is not approved as primary.
class ESTransducerSelectSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(EsTransducerSetup* TransducerSetup1 READ TransducerSetup1 CONSTANT)
    Q_PROPERTY(EsTransducerSetup* TransducerSetup2 READ TransducerSetup2 CONSTANT)
public:
    ESTransducerSelectSetup(QObject* parent, const QString& name);

    EsTransducerSetup* TransducerSetup1() const { return transducerSetup1; }
    EsTransducerSetup* TransducerSetup2() const { return transducerSetup2; }

    void setClassDefaults() override;

private:
    EsTransducerSetup* transducerSetup1;
    EsTransducerSetup* transducerSetup2;
};

#endif // ESTRANSDUCERSELECTSETUP_H
