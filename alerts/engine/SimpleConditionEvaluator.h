#ifndef SIMPLECONDITIONEVALUATOR_H
#define SIMPLECONDITIONEVALUATOR_H

#include "alerts/engine/AlertConditionEvaluator.h"

// A condition that is either normal or not, as its owner says. Always connected to its alert type.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class SimpleConditionEvaluator : public AlertConditionEvaluator
{
    Q_OBJECT
public:
    SimpleConditionEvaluator(const QString& alertName, const QString& source, QObject* parent = nullptr);

public slots:
    // A change emits clearAlert (normal) or raiseAlert (not normal); the same state again emits nothing.
    void setConditionStateNormal(bool is_normal);
};

#endif // SIMPLECONDITIONEVALUATOR_H
