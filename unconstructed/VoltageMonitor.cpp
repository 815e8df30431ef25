/*
 * A repeating timer drives one measuring pass: the rails are read and kept, published to the
 * runtime data, and then the 24 V reading is judged and its state reported. Derived monitors hook
 * in after publishing and after the check, before the report. Without an evaluator both judging
 * and reporting are skipped, so the supply state stays good.
 */
#include "unconstructed/VoltageMonitor.h"

#include <QTimer>

#include "alerts/engine/SimpleConditionEvaluator.h"
#include "core/SupplyVoltageReader.h"
#include "data/ESRuntime.h"

VoltageMonitor::VoltageMonitor(SupplyVoltageReader* reader, ESRuntime* runtime, SimpleConditionEvaluator* evaluator,
                               QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
    , reader(reader)
    , runtime(runtime)
    , evaluator(evaluator)
{
    timer->setObjectName(QStringLiteral("voltageMonitorTimer"));
    timer->setInterval(2000);
    connect(timer, &QTimer::timeout, this, &VoltageMonitor::measureReportAndCheck);
    auto* startDelay = new QTimer(this);
    startDelay->setObjectName(QStringLiteral("voltageMonitorStartDelay"));
    startDelay->setSingleShot(true);
    connect(startDelay, &QTimer::timeout, timer, QOverload<>::of(&QTimer::start));
    // The repeating timer starts after 10 s and first fires one interval later, hence 12 s.
    startDelay->start(10000);
}

void VoltageMonitor::measureReportAndCheck()
{
    reader->update();
    last3V3 = reader->read3V3();
    last5V = reader->read5V();
    last24V = reader->read24V();

    runtime->setCu3V3(last3V3);
    runtime->setCu5V(last5V);
    runtime->setCu24V(last24V);
    runtime->setPropertyValid(QStringLiteral("Cu3V3"), true);
    runtime->setPropertyValid(QStringLiteral("Cu5V"), true);
    runtime->setPropertyValid(QStringLiteral("Cu24V"), true);
    afterReadingsPublished();

    if (evaluator)
        checkSupply();
    afterSupplyChecked();
    if (evaluator)
        reportSupplyState();
}

void VoltageMonitor::checkSupply()
{
    // Readings from 11.5 to 12.0 V change neither counter: 11.4, 11.8, 11.4, 11.4 still turns the
    // supply bad at the fourth, while one reading above 12.0 V restarts the low count.
    if (last24V < 11.5f) {
        highCount = 0;
        if (++lowCount >= confirmations) {
            supplyOk = false;
            lowCount = 0;
        }
    } else if (last24V > 12.0f) {
        lowCount = 0;
        if (++highCount >= confirmations) {
            supplyOk = true;
            highCount = 0;
        }
    }
}

void VoltageMonitor::reportSupplyState()
{
    if (supplyOk) {
        evaluator->setConditionStateNormal(true);
        return;
    }
    // The text is set first, so it is in place when the condition leaves normal.
    evaluator->updateAlertText(QStringLiteral("KX70 Voltage"));
    evaluator->setConditionStateNormal(false);
}
