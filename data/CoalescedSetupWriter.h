#ifndef COALESCEDSETUPWRITER_H
#define COALESCEDSETUPWRITER_H

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

class PacedAction;
class SerializableClass;

// Saves settings files and sends single properties to the peer on behalf of received sentences and of the
// display's own settings (LocalSerializableClass), so that a flood of them neither stops the unit nor wears
// its storage. Each action (the save of one setup, the
// send of one of its properties) is done at once when it was not done in the last interval; asked again
// within the interval, it is done once when the interval ends, with the values the setup holds then. So
// at most two of each action happen in an interval and the last value always reaches the file and the
// peer. Whatever is held back is done at once by flush(), which runs before every ending of the program (the
// quit, also on SIGTERM, SIGINT or SIGHUP, and the restart: ProgramEnding::beforeEnding). Callers ask only when a value changed. GUI thread only.
class CoalescedSetupWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int defaultIntervalMs = 1000;

    static CoalescedSetupWriter* instance();

    // SerializableClass::saveToFile, at most once an interval.
    void save(SerializableClass* setup);
    // SerializableClass::serializeSinglePropertyByName, at most once an interval per property.
    void send(SerializableClass* setup, const QString& property);

    // Does everything held back now and starts every interval afresh.
    void flush();

    int intervalMs() const { return interval; }
    void setIntervalMs(int milliseconds);

private:
    explicit CoalescedSetupWriter(QObject* parent = nullptr);

    // An empty property stands for the save.
    using Action = QPair<SerializableClass*, QString>;
    struct Pace {
        QPointer<SerializableClass> setup;
        PacedAction* pacing = nullptr;
    };

    void request(SerializableClass* setup, const QString& property);
    static void perform(SerializableClass* setup, const QString& property);

    QHash<Action, Pace> paces;
    int interval = defaultIntervalMs;
};

#endif // COALESCEDSETUPWRITER_H
