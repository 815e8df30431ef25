/*
 * Plays the pattern with a single-shot timer: a start emits the first state and times element 0,
 * then each timeout flips the state and times the next element, wrapping at the end. With an odd
 * number of elements, on and off swap places each round.
 */
#include "core/BeepGenerator.h"

#include <QTimer>

BeepGenerator::BeepGenerator(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
    , pattern{1000, 1500, 1000, 1500, 1000, 4000}
{
    timer->setObjectName(QStringLiteral("beepTimer"));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &BeepGenerator::beepTimerTimeout);
}

BeepGenerator::~BeepGenerator()
{
    timer->stop();
}

void BeepGenerator::setPattern(const QList<int>& newPattern)
{
    if (newPattern == pattern)
        return;
    pattern = newPattern;
    // Playback is not restarted here: until the next start, timeouts go on from the current
    // position, already reading the new list.
    patternChanged = true;
}

void BeepGenerator::startBeepFuction(bool starting_state)
{
    if (running && !patternChanged)
        return;
    if (pattern.isEmpty()) {
        // Cleared here too, since this path returns before the reset below.
        patternChanged = false;
        stopBeepFuction();
        return;
    }
    state = starting_state;
    running = true;
    patternChanged = false;
    position = 0;
    timer->start(pattern.at(0));
    emit beepStateChanged(starting_state);
}

void BeepGenerator::stopBeepFuction()
{
    if (!running)
        return;
    timer->stop();
    running = false;
    state = false;
    emit beepStateChanged(false);
}

void BeepGenerator::beepTimerTimeout()
{
    if (pattern.isEmpty()) {
        stopBeepFuction();
        return;
    }
    state = !state;
    emit beepStateChanged(state);
    // A shorter pattern may have been installed since the position was set.
    ++position;
    if (position >= pattern.size())
        position = 0;
    timer->start(pattern.at(position));
}
