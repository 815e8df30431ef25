#ifndef HDXSYSTEM_H
#define HDXSYSTEM_H

#include "app/CentralBaseClass.h"

class ESFileLogging;
class HistoryLoggerContainer;
class PacedAction;
class PrintableEchogramWidgetContainer;

// The central object of the echosounder control unit. After the shared wiring it adds file logging with the
// raw echo-data logger on its own thread, the depth-history loggers and the printable echogram, feeds the
// binary echo input into the echo buffers and those into the logger, the history and the echo scope, and
// keeps the setup screens' choices consistent with the transducers and the alert limits. It also decides
// the buzzer pattern of the present alerts and which multicast groups the operator may not choose.
class HdxSystem : public CentralBaseClass
{
    Q_OBJECT

public:
    explicit HdxSystem(QObject* parent = nullptr);

    using CentralBaseClass::constructCentralBaseClass;
    void processSystemArguments(QString argument) override;
    void constructCentralBaseClass(QString intrfaceName) override;
    void connectHistoryScreen() override;
    void connectScopeFeed() override;
    int getBuzzerObject() override;
    void getAlarmBuzzerState(bool& sound, bool& threeBeeps, bool& twoBeeps) override;
    void connectAlertSettings() override;
    void alertIdForType(QString type) override;
    void onKX70CommsStateChanged(bool connected) override;

    bool isSimulationControlRequested() const { return simulationControl; }
    HistoryLoggerContainer* getHistoryLoggerContainer() const { return historyLoggers; }
    PrintableEchogramWidgetContainer* getPrintableEchogramContainer() const { return printableEchogram; }
    ESFileLogging* getFileLogging() const { return fileLogging; }

public slots:
    QList<int> getInvalidGroupIndexes() override;
    void runtimeScreenFontSizeChanged(int v);
    void simulationStateChanged(int v);
    void setCurrentUtcDateTime(QString date_time) override;
    void newDisplayConnectedSlot(QString sfi);
    // Announces both transducers' ranges again, for those that show them in the depth unit.
    void updateRangesAfterUnitChange();
    void systemOperationModeChanged(int mode) override;
    void transducerPartNoChanged(int part_no, int channel);
    void transducerMaxRangeChanged(int max_range_index, int channel);
    void transducerFrequencyChanged(int freq_index, int channel);
    void transducer_Low_or_High_FrequencyChanged(int freq_index, int channel);
    void transducerMaxPowerPercentageChanged(int percentage, int channel);
    void transducerSamplingResolutionChanged_ChangeValidatorOnly(int resolution, int channel);
    void deepWaterRangeChanged(int v);
    void shallowWaterRangeChanged(int v);

private:
    void connectFileLogging();
    void connectHistoryLogging();
    void connectPrinting();
    void connectTransducer(int channel);

    // A flood of received depth units announces the ranges once a frame ("rangeAnnouncementFrameTimer"): the
    // first at once, the last one always.
    PacedAction* rangeAnnouncement = nullptr;
    HistoryLoggerContainer* historyLoggers = nullptr;
    PrintableEchogramWidgetContainer* printableEchogram = nullptr;
    ESFileLogging* fileLogging = nullptr;
    bool simulationControl = false;
};

#endif // HDXSYSTEM_H
