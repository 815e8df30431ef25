#ifndef ABSTRACTECHOGRAMDRAWINGWIDGET_H
#define ABSTRACTECHOGRAMDRAWINGWIDGET_H

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QString>

class EchogramColorPalettes;
class EchosounderDataBuffer;
class ESOptionsSetup;
class MarksWidget;

// What every widget showing one channel's echogram shares: the 600 x 500 canvas, the channel and time
// range with the echo buffer attached for them, the colour schemes, the depth range and reference, the
// shallow-alarm line and the images. Each subclass applies a new depth range its own way.
class AbstractEchogramDrawingWidget : public QFrame
{
    Q_OBJECT
public:
    explicit AbstractEchogramDrawingWidget(QWidget* parent = nullptr);
    ~AbstractEchogramDrawingWidget() override;

    // Attaches the buffer of the channel and of the current time range; none when the hub has none.
    virtual void setChannel(int channel);
    int getChannel() const { return channel; }
    EchosounderDataBuffer* getDataBuffer() const { return dataBuffer; }

public slots:
    virtual void slotChangeDepthRange(int range_enum_index) = 0;

protected slots:
    // True when the depth unit setting differs from the one the stored depths are in; the draft, offset
    // and range then count as unknown until they arrive again in the new unit. A unit beyond the
    // setting's options is taken as metres.
    bool checkIfUnitChanged();

protected:
    double alarmShallowValue = 50.0;
    int alarmLineY = 100;
    double transducerOffset = 0.0;
    double depthCorrection = 0.0;
    int pixelOffset = 0;
    int alarmReferenceDepth = 0;
    EchosounderDataBuffer* dataBuffer = nullptr;
    int canvasHeight = 500;
    int canvasWidth = 600;
    QString timeRangeText = QStringLiteral("10 min");
    int timeRangeMinutes = 10;
    int channel = -1;
    EchogramColorPalettes* colorPalettes;
    bool alarmLineVisible = true;
    MarksWidget* marksWidget = nullptr;
    QColor depthLineColor = Qt::black;
    int depthLineWidth = 3;
    QImage image;
    QImage columnImage;
    QImage workImage;
    double depthRangeInDefaultUnit = 500.0;
    double depthRange = 500.0;
    int rangeIndex = -1;
    int depthUnit = 0;
    bool depthValid = false;
    int adjacentDepthDistLimit = 300;
    bool draftKnown = true;
    bool offsetKnown = true;
    bool rangeApplied = true;
    // The unit has changed and the range has not been taken in the new one since.
    bool rangePendingAfterUnitChange = false;

private:
    ESOptionsSetup* optionsSetup = nullptr;
};

#endif // ABSTRACTECHOGRAMDRAWINGWIDGET_H
