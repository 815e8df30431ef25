#ifndef BEEPGENERATOR_H
#define BEEPGENERATOR_H

#include <QList>
#include <QObject>

class QTimer;

// Plays an on/off pattern for the alarm buzzer: element i of the pattern is how long, in milliseconds,
// the output keeps the state it takes at the i-th change. Drives no hardware; beepStateChanged does.
class BeepGenerator : public QObject
{
    Q_OBJECT
public:
    explicit BeepGenerator(QObject* parent = nullptr);
    ~BeepGenerator() override;

    // A different list replaces the pattern; the next start plays it from its first element.
    void setPattern(const QList<int>& pattern);
    QList<int> getPattern() const { return pattern; }
    bool isRunning() const { return running; }

signals:
    void beepStateChanged(bool new_state);

public slots:
    // Does nothing while the pattern that was started still plays. An empty pattern stops the output.
    void startBeepFuction(bool starting_state);
    void stopBeepFuction();

private slots:
    void beepTimerTimeout();

private:
    QTimer* timer;
    bool state = false;
    bool running = false;
    int position = 0;
    QList<int> pattern;
    bool patternChanged = false;
};

#endif // BEEPGENERATOR_H
