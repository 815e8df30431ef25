#ifndef NOISETESTRESULTSMODEL_H
#define NOISETESTRESULTSMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class ESTransducerSelectSetup;
class NoiseSelfTestContainer;
class NoiseSelfTestResults;
class PacedAction;

// The noise self-test results, one row per connected channel and tested frequency (channel 1 low, high,
// channel 2 low, high): minimum, average, maximum and peak noise in mV, external or internal. Rebuilt as a
// whole, later from the event loop, whenever a test time or a transducer's position or frequency changes: at
// most once a frame however fast they change, with the settings of that moment.
class NoiseTestResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit NoiseTestResultsModel(QObject* parent);

    void setNoiseSelfTestContainer(NoiseSelfTestContainer* container);
    void setTransducerSelectSetup(ESTransducerSelectSetup* select);
    // 1 shows the external noise, 0 the internal; a change resets the model.
    void setShowExternalNoise(int show);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Rows and sections outside the current rows give an invalid QVariant.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private slots:
    void updateValidResults();
    void holdUpdate();

private:
    const int columns = 4;
    int showExternalNoise = 1;
    NoiseSelfTestContainer* noiseSelfTestContainer = nullptr;
    ESTransducerSelectSetup* transducerSelectSetup = nullptr;
    QList<NoiseSelfTestResults*> results;
    QStringList rowLabels;
    PacedAction* updateFrame;
};

#endif // NOISETESTRESULTSMODEL_H
