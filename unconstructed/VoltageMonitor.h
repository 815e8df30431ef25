#ifndef VOLTAGEMONITOR_H
#define VOLTAGEMONITOR_H

#include <QObject>

class SimpleConditionEvaluator;
class ESRuntime;
class QTimer;
class SupplyVoltageReader;

// Every 2000 ms, from 12 s after construction: reads the three supply rails, publishes them as "Cu3V3",
// "Cu5V" and "Cu24V" of the runtime data, and watches the 24 V rail: three readings below 11.5 V make the
// supply bad ("KX70 Voltage" alert), three above 12.0 V make it good again.
class VoltageMonitor : public QObject
{
    Q_OBJECT
public:
    // The evaluator may be null: the rails are then only published.
    VoltageMonitor(SupplyVoltageReader* reader, ESRuntime* runtime, SimpleConditionEvaluator* evaluator,
                   QObject* parent = nullptr);

    float getLast24V() const { return last24V; }
    float getLast5V() const { return last5V; }
    float getLast3V3() const { return last3V3; }
    bool isSupplyOk() const { return supplyOk; }

protected:
    virtual void reportSupplyState();
    virtual void afterReadingsPublished() {}
    virtual void afterSupplyChecked() {}

private slots:
    void measureReportAndCheck();

private:
    void checkSupply();

    QTimer* timer;
    SupplyVoltageReader* reader;
    ESRuntime* runtime;
    SimpleConditionEvaluator* evaluator;
    float last24V = 24.0f;
    float last5V = 5.0f;
    float last3V3 = 3.3f;
    int lowCount = 0;
    int highCount = 0;
    int confirmations = 3;
    bool supplyOk = true;
};

#endif // VOLTAGEMONITOR_H
