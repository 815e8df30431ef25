/*
 * Keeps a list of simulation files and calls each of them once per timer tick, to read in replay
 * or to write in recording. Mode and enabled state are passed on to every file and also kept here,
 * where the tick looks at them. Receivers of a file's signals run inside the tick and may change
 * the mode or delete files, so the tick works on a guarded copy of the list.
 */
#include "diagnostics/SimulationDataManager.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include "diagnostics/SimulationDataFile.h"

namespace {
const int stepMs = 1000;

// Files may be deleted by a receiver during a step: only those still alive are reached.
QList<QPointer<SimulationDataFile>> guarded(const QList<SimulationDataFile*>& files)
{
    QList<QPointer<SimulationDataFile>> result;
    for (SimulationDataFile* file : files)
        result.append(file);
    return result;
}
} // namespace

SimulationDataManager* SimulationDataManager::instance()
{
    static SimulationDataManager* const single = new SimulationDataManager;
    return single;
}

SimulationDataManager::SimulationDataManager(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setObjectName(QStringLiteral("readWriteTimer"));
    timer->setInterval(stepMs);
    connect(timer, &QTimer::timeout, this, &SimulationDataManager::readWriteTimerTimeout);
    timer->start();
}

SimulationDataManager::~SimulationDataManager()
{
    if (timer->isActive())
        timer->stop();
    delete timer;
    // A file may own another: deleting the one deletes the other, which then is not deleted again.
    const QList<QPointer<SimulationDataFile>> owned = guarded(files);
    // Emptied before the deletions, because each one still triggers forgetFile, which then finds
    // nothing to remove.
    files.clear();
    names.clear();
    for (const QPointer<SimulationDataFile>& file : owned)
        delete file.data();
}

void SimulationDataManager::createFile(QString name, bool binary, bool list, int number, QObject* parent)
{
    if (!SimulationDataFile::isPlainFileName(name)) {
        qDebug().noquote() << "Simulation data file name refused:" << name;
        return;
    }
    auto* file = new SimulationDataFile(name, binary, list, number, parent);
    files.append(file);
    names.append(name);
    // Handled at once, in the middle of a step: all files go back to their beginning, including
    // those the step has not reached yet.
    connect(file, &SimulationDataFile::endOfFileReached, this, [this] {
        if (reading)
            setReading(true);
    });
    // Only the address is compared: the file is gone when this runs.
    connect(file, &QObject::destroyed, this, [this, file] { forgetFile(file); });
    // This resets the existing files too: a recording in progress ends, and what they have not yet
    // written is dropped.
    setReading(true);
}

SimulationDataFile* SimulationDataManager::getFile(QString name) const
{
    if (!SimulationDataFile::isPlainFileName(name))
        return nullptr;
    // Both lists run in parallel, so an index into one holds for the other; every change must be
    // made to both.
    const int index = names.indexOf(name);
    return index < 0 ? nullptr : files.at(index);
}

// An unchanged mode is passed on as well: the end-of-file handler relies on this to rewind all
// files during replay.
void SimulationDataManager::setReading(bool reading)
{
    for (SimulationDataFile* file : files)
        file->setReading(reading);
    this->reading = reading;
}

bool SimulationDataManager::isReading() const
{
    return reading;
}

void SimulationDataManager::setEnabled(bool enabled)
{
    for (SimulationDataFile* file : files)
        file->setEnabled(enabled);
    this->enabled = enabled;
    if (enabled && !timer->isActive())
        timer->start();
}

bool SimulationDataManager::isEnabled() const
{
    return enabled;
}

void SimulationDataManager::readWriteTimerTimeout()
{
    if (!enabled) {
        timer->stop();
        return;
    }
    // Taken once for the whole step. If a receiver switches to recording midway, the remaining
    // files still get readData, which returns at once because they no longer read.
    const bool replay = reading;
    for (const QPointer<SimulationDataFile>& file : guarded(files)) {
        if (!file)
            continue;
        if (replay)
            file->readData();
        else
            file->writeData();
    }
}

void SimulationDataManager::forgetFile(const SimulationDataFile* file)
{
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i) == file) {
            files.removeAt(i);
            names.removeAt(i);
            return;
        }
    }
}
