#ifndef ECHOSCOPEWIDGET_H
#define ECHOSCOPEWIDGET_H

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "diagnostics/AxisScale.h"

class QPainter;
class QTimer;
class ExtendedRuntimeScreenButton;
class EsTransducerSetup;
class ESOtherLocalSettings;
class ESOptionsSetup;
class ESTestScreenSetup;
class SnrCalibrationSetup;
class EchoScopeSetup;
class ESDiagnosticsSetup;

// The echo scope: the latest ping of the shown transducer channel drawn as amplitude (mV) over depth, with
// the bottom detection's markers, the SNR threshold curve and graded readings, and a column of buttons for
// the channel, the data shown, the signal range, the reception and the transducer and SNR settings.
//
// Raw sample array:  [0..9 -][10 code][12 pulse us][14..17 -][18 start][20 count][22 res cm][24 speed m/s]
//                    [26..35 -][36 .. size-6: samples, 16-bit LE][5 trailer bytes]
class EchoScopeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EchoScopeWidget(QWidget* parent = nullptr);
    ~EchoScopeWidget() override;

    // Places the buttons and sizes the plot image for the widget's current size.
    void layoutButtons();

signals:
    void goBack();
    void scopeDisplayed(bool shown);

public slots:
    void setDataBuffer(QByteArray dataBuffer, QString info, int channel);
    void setFilteredDataBuffer(QByteArray dataBuffer, QString info, int channel);
    void setDisplayed_Y_range(double displayed_Y_range);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void changeChannelClicked();
    void setChannel(int ch);
    void updateConnectionsToTransducerSettings();
    void changeShownOptions();
    void scheduleImageUpdate();
    void updateImage();
    void autoFunctionsChangedSlot(int v);
    void updateSnrButtons(int channel);
    void showOtherChButtonClicked();
    void changeDataTypeClicked();
    void calibrateSnrClicked();

private:
    // One graded or plain reading of the plot, as drawn.
    struct Readout
    {
        QString text;
        QColor colour;
        QPoint position;
    };

    ExtendedRuntimeScreenButton* makeButton(const char* name, const QString& title, const QString& value,
                                            bool singleButton);
    // Captions and the option value at their design pixel sizes times the screen's scale.
    void applyButtonFonts();
    void applyDisplayedRange();
    void buildButtonGroups();
    void drawInfoPanel(QPainter& painter);
    QStringList infoPanelLines() const;
    void saveDisplayedRange();
    void toggleAutoSignalRange();
    void togglePaused();
    void onSensorFrequencyChanged(int channelNumber);
    void setDisplayedRangeCounts(qint64 counts);

    void parseHeader(const QByteArray& header, bool isShownChannel);
    void resetInfoTexts();
    void autoRangeStep();

    void drawTrace(QPainter& painter, const QByteArray& samples, int first, int last, const QPen& pen,
                   bool findPeak);
    void drawVerticalTicks(QPainter& painter);
    void drawHorizontalTicks(float range, QPainter& painter);
    QStringList horizontalTickLabels(float range) const;
    void drawBestWindow(QPainter& painter, int index, int level, int first, int last);
    static quint16 snrToCounts(quint16 snr);
    // y of a level in counts on the plot, divided by `divisor` after the scaling.
    int levelToY(qint64 counts, qint64 divisor = 1) const;
    int sampleToX(qint64 index) const;
    void drawReadouts(QPainter& painter);

    EsTransducerSetup* transducerSetup(int ch) const;
    // The scope and diagnostics setups, looked up once.
    void findScopeSetups();

    // Display state.
    float millivoltsPerCount = 0.0773f;
    int channel = 0;
    int dataType = 0;
    bool showOtherChannel = false;
    bool paused = false;
    bool autoSignalRange = false;
    int shownOptions = 2;
    bool twoFrequencies = false;
    int displayedRangeCounts = 0;
    int fullScaleCounts = 1;
    AxisScale yAxis;
    bool showGrid = true;
    bool showInfoPanel = true;
    int recentPeaksLimit = 5;
    QVector<int> recentPeaks;
    int plotDivisions[2] = {15, 15};
    QImage image;
    QTimer* updateTimer = nullptr;
    QTimer* rangeSaveTimer = nullptr;
    bool settingsBound = false;

    // Samples and per-ping values.
    QByteArray dataBuffer;
    QByteArray filteredDataBuffer;
    QByteArray otherChannelDataBuffer;
    QByteArray otherChannelFilteredDataBuffer;
    QString frequencyText;
    QString pulseWidthText;
    QString powerText;
    QString gainText;
    QString startingPositionText;
    QString sampleCountText;
    QString samplingResolutionText;
    QString ultrasonicSpeedText;
    int samplingResolutionCm = 0;
    int calculatedNoiseLevel = 0;
    int testNoiseLevel = 0;
    float bestSnr = 0.0f;
    float minSnr = 0.0f;
    float snrPowCorrection = 0.0f;
    float noiseRmsForSnr = 0.0f;
    int calculatedStartingIndex = 0;
    int bottomIndex = 0;
    int bottomDetectionWindowWidth = 0;
    int bestIndex = 0;
    float bottomDepth = 0.0f;
    int bestWindowLevel = 0;
    int maxDepthTestIndex = 2500;
    int tvgCurvePoints = 50;
    QVector<quint16> tvgCurve;

    // Plot state of the last redraw.
    int plotHeight = 0;
    int plotWidth = 0;
    int leftMargin = 0;
    int bottomMargin = 0;
    int windowEnd = 0;
    QPoint peakPoint;
    int peakIndex = 0;
    QList<Readout> readouts;
    QStringList horizontalLabels;

    // Settings.
    ESOtherLocalSettings* otherLocalSettings = nullptr;
    ESOptionsSetup* optionsSetup = nullptr;
    ESTestScreenSetup* testScreenSetup = nullptr;
    SnrCalibrationSetup* snrCalibrationSetup = nullptr;
    EchoScopeSetup* scopeSetup = nullptr;
    ESDiagnosticsSetup* diagnosticsSetup = nullptr;

    // Buttons.
    ExtendedRuntimeScreenButton* channelButton = nullptr;
    ExtendedRuntimeScreenButton* defaultSensorSettingsButton = nullptr;
    ExtendedRuntimeScreenButton* signalRangeButton = nullptr;
    ExtendedRuntimeScreenButton* autoSignalRangeButton = nullptr;
    ExtendedRuntimeScreenButton* otherChannelButton = nullptr;
    ExtendedRuntimeScreenButton* dataTypeButton = nullptr;
    ExtendedRuntimeScreenButton* showOptionsButton = nullptr;
    ExtendedRuntimeScreenButton* receiveDataButton = nullptr;
    ExtendedRuntimeScreenButton* depthRangeButton = nullptr;
    ExtendedRuntimeScreenButton* gainButton = nullptr;
    ExtendedRuntimeScreenButton* powerButton = nullptr;
    ExtendedRuntimeScreenButton* pulseWidthButton = nullptr;
    ExtendedRuntimeScreenButton* blankingDistanceButton = nullptr;
    ExtendedRuntimeScreenButton* lowFreqSnrButton = nullptr;
    ExtendedRuntimeScreenButton* highFreqSnrButton = nullptr;
    ExtendedRuntimeScreenButton* calibrateSnrButton = nullptr;
    QList<ExtendedRuntimeScreenButton*> transducerButtons;
    QList<ExtendedRuntimeScreenButton*> displayButtons;
    QList<ExtendedRuntimeScreenButton*> snrButtons;

    // The tests read the scope's state through this one class.
    friend class EchoScopeProbe;
};

#endif // ECHOSCOPEWIDGET_H
