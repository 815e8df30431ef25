#ifndef SIMULATIONDATAMANAGER_H
#define SIMULATIONDATAMANAGER_H

#include <QList>
#include <QObject>
#include <QString>

class QTimer;
class SimulationDataFile;

// Owns the simulation data files and drives them all with one one-second step, in one mode at a time:
// recording appends what every file collected, replay delivers every file's next block. When a file reaches
// its end during replay, every file starts again from its beginning. The program uses the one instance().
class SimulationDataManager : public QObject
{
    Q_OBJECT
public:
    static SimulationDataManager* instance();

    // Enabled, in replay, its timer ("readWriteTimer", 1000 ms) running.
    explicit SimulationDataManager(QObject* parent = nullptr);
    ~SimulationDataManager() override;

    // Creates the file "sim_data/" + name and switches every file, and the manager, to replay. A name that
    // is not a plain file name is refused. A file deleted elsewhere (by its parent) leaves the manager.
    void createFile(QString name, bool binary, bool list, int number, QObject* parent);
    // The first file of that name, or null.
    SimulationDataFile* getFile(QString name) const;
    void setReading(bool reading);
    bool isReading() const;
    // Disabled, files ignore their data and replay, and the next step stops the timer; enabling starts
    // it again.
    void setEnabled(bool enabled);
    bool isEnabled() const;

private slots:
    void readWriteTimerTimeout();

private:
    void forgetFile(const SimulationDataFile* file);

    bool enabled = true;
    bool reading = true;
    QTimer* timer;
    QList<SimulationDataFile*> files;
    QList<QString> names;
};

#endif // SIMULATIONDATAMANAGER_H
