#ifndef ALERTCONDITIONEVALUATOR_H
#define ALERTCONDITIONEVALUATOR_H

#include <QObject>
#include <QString>

// Decides when the condition of one alert begins and ends, and reports it with the evaluator's source
// text; it can also change the alert's text.
class AlertConditionEvaluator : public QObject
{
    Q_OBJECT
public:
    AlertConditionEvaluator(const QString& alertName, const QString& source, QObject* parent = nullptr);

    QString getAlertName() const { return alertName; }
    QString getSource() const { return source; }
    bool isConditionNormal() const { return conditionNormal; }

    // Emits setAlertText when the text differs from the last one sent.
    void updateAlertText(const QString& text);

signals:
    void raiseAlert(QString source);
    void clearAlert(QString source);
    void setAlertText(QString text);

protected:
    QString alertName;
    QString source;
    bool conditionNormal = true;
    QString alertText;
};

#endif // ALERTCONDITIONEVALUATOR_H
