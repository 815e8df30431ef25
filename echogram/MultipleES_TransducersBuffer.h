#ifndef MULTIPLEES_TRANSDUCERSBUFFER_H
#define MULTIPLEES_TRANSDUCERSBUFFER_H

#include <QObject>

// The hub of the echo data of all transducer channels; the data root owns the one instance.
class MultipleES_TransducersBuffer : public QObject
{
    Q_OBJECT
public:
    explicit MultipleES_TransducersBuffer(QObject* parent = nullptr);
    ~MultipleES_TransducersBuffer() override;
};

#endif // MULTIPLEES_TRANSDUCERSBUFFER_H
