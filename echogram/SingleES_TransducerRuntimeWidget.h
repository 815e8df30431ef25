#ifndef SINGLEES_TRANSDUCERRUNTIMEWIDGET_H
#define SINGLEES_TRANSDUCERRUNTIMEWIDGET_H

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QThread>
#include <QVector>

#include "echogram/AbstractEchogramDrawingWidget.h"
#include "widgets/enum_ColorPalette.h"

class DepthMarks;
class EchogramRenderer;
class ESOptionsSetup;
class EsTransducerSetup;
class OutlinedTextLabel;
class PacedAction;
class QTimer;
class TimeMarks;

// One transducer channel's live echogram on a runtime page: the scrolling image (newest ping at the right
// edge) that its renderer draws on a thread of its own, the depth and time scales, the red shallow-alarm
// line, and two read-outs in the top-left corner: the depth in the chosen reference, and the transducer
// position, frequency and reference. Turns the settings of its page, its transducer and the alerts into
// the renderer's parameters and decides when to ask for a new column or a complete re-render.
class SingleES_TransducerRuntimeWidget : public AbstractEchogramDrawingWidget
{
    Q_OBJECT
public:
    SingleES_TransducerRuntimeWidget(QString page, int channel, QWidget* parent = nullptr);
    ~SingleES_TransducerRuntimeWidget() override;

    // Attaches the channel's buffer of the shown time range and asks for a re-render.
    void setChannel(int channel) override;
    // Design width of the frame line, applied at the next resize.
    void setFrameLineWidth(int width) { frameLineWidth = width; }

    // Makes the renderer of every view constructed afterwards; null gives the plain renderer.
    using RendererFactory = EchogramRenderer* (*)(MarksWidget* marks);
    static void setRendererFactory(RendererFactory factory);

signals:
    void echogramPressed(int channel);
    void canvasWidthChanged(int v);
    void canvasHeightChanged(int v);
    void depthRangeInDefaultUnitChanged(float v);
    void timeScaleInMinutesChanged(int v);
    void pixelOffsetChanged(int v);
    void depthLineWidthChanged(int v);
    void adjacentDepthDistLimitChanged(int v);
    void inactiveColorChanged(QColor v);
    void depthLineColorChanged(QColor v);
    void colorTableChanged(QVector<QRgb> v);
    void sizeChanged(QSize v);

public slots:
    void renderedImageReady(QImage image);
    // The picture moved left by `shift` columns, `strip` laid over its right edge.
    void renderedColumnsReady(QImage strip, int shift);
    virtual void setDepthValue(QString value);
    void markWidgetUpdated();
    void themeColorChanged(enum_ColorPalette color_enum);
    void moveDepthInfoLables();
    void setIsPrimaryChannel(int v);
    void slotColorChanged(QString color);
    void slotChangeDepthRange(int range_enum_index) override;
    void slotChangeTimeRange(QString s_new_range);
    void changeFontSize(QString font_size);
    void slotOtherChDptChanged();
    void slotChangeAutoFunctionsOn(int v);
    void setSnrCalibrationState(int v);
    void changeDepthType(QString depth_type);
    void changeOffset(QString offset_val);
    void changeDraft(QString draft_val);
    void changeTransducerPositionTxt(QString val);
    void changeTransducerFreqTxt(QString val);
    void processNewData(int channel_number, int biggest_updated_range_in_minutes = 1440);
    void alarmShallowChanged(QString value);
    void increaseBrightnessLevel();
    // Places the read-outs again, in their fonts, clear of the alert panel's images.
    void placeReadouts();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void createRenderer();
    void requestRendering(bool resetAttempts);
    void rescaleImageToTimeRange(int minutes);
    // From the range the picture is drawn at to `metres`.
    void rescaleImageToDepthRange(double metres);
    void shiftImageToPixelOffset(int p);
    // `image` with its columns in order (imageStart 0).
    void orderImage();
    // The received range, reference and depth taken into the view's values, without showing them; true when
    // there is something to show.
    bool takeDepthRange(int range_enum_index);
    bool takeDepthType(const QString& depth_type);
    void takeDepthValue(const QString& value);
    // What the frame shows: the depth settings when they were received, then the read-outs.
    void showReceived();
    // Shows what the received range, unit, draft, offset and reference have changed: the picture moved at once
    // and re-rendered, the scale. What is shown already is left as it is. True when the view is to be repainted
    // (the picture or the alarm line moved).
    bool showDepthSettings();
    // Shows the depth, its validity's colours and the caption as the view's values give them; a label is drawn
    // or laid out again only when what it shows changes.
    void showReadouts();
    // Position, frequency and reference, as the caption reads them.
    QString captionText() const;
    void setDepthValid(bool valid);
    void updateInfoText();
    void applyFontSizes();
    // The depth in its own font, or the largest smaller one in which it keeps whole inside the view.
    void fitDepthFont(const QFont& full);
    // The caption in its own font, or the largest smaller one in which it keeps clear of the depth figures.
    void fitInfoFont(const QFont& full);
    void updateUnitButtonPosition();
    void setLabelsColor(const QString& colorName);
    void refreshLabelsColor();
    void refreshUnitButtonPosition();
    void moveLabels();
    // The top of the read-outs: 0, or, where the main window's alert images would cover them there, the row
    // just below those images.
    int readoutsTop() const;
    // trunc((alarm reference + alarm depth) / depth range x view height).
    void computeAlarmLineY();
    QColor inactiveColor() const;
    bool isRuntimeDepthValid(int channelNumber) const;

    double lastDepth = 0.0;
    double transducerDraft = 0.0;
    QString depthType = QStringLiteral("Blw Transducer");
    QTimer* longPressTimer;
    int depthFontPixelSize = 52;
    int infoFontPixelSize = 19;
    QString primaryMarker;
    bool autoFunctionsOn = false;
    bool otherChannelDepthValid = false;
    bool snrCalibrationRunning = false;
    // No range has been applied since the view was made: it still shows the drawing base's range.
    bool firstRangePending = true;
    TimeMarks* timeMarks = nullptr;
    DepthMarks* depthMarks = nullptr;
    bool timeMarksShown = true;
    bool depthMarksShown = true;
    int paletteIndex = 0;
    int frameLineWidth = 0;
    QColor themeColor = QColor(82, 255, 96);
    QString themeColorName = QStringLiteral("Bright_Green");
    bool ownsUnitButton;
    QString infoText;
    QString depthTypeText;
    QString positionText;
    QString frequencyText;
    OutlinedTextLabel* depthLabel = nullptr;
    OutlinedTextLabel* infoLabel = nullptr;
    int labelX = 5;
    QThread renderThread;
    EchogramRenderer* renderer = nullptr;
    // The render thread did not start: the renderer and the marks are this widget's, on the GUI thread.
    bool rendersOnGuiThread = false;
    // A flood of received values is shown at most about once a frame, the last of them always.
    PacedAction* receivedFrame = nullptr;
    // A range or reference was received since the last frame.
    bool depthSettingsPending = false;
    // The caption with its marks as the information line shows it.
    QString shownCaption;
    // The alarm line as last painted.
    bool paintedAlarmLineVisible = false;
    int paintedAlarmLineY = 0;
    // The range in metres that the shown picture and the renderer are at.
    double pictureRangeMetres = 0.0;
    // `image` is circular: the picture's left edge is its column imageStart.
    int imageStart = 0;
    // What a framed view is painted into before it goes on screen, kept from paint to paint.
    QImage offscreen;

private:
    ESOptionsSetup* options;
    EsTransducerSetup* transducerSetups[2];
};

#endif // SINGLEES_TRANSDUCERRUNTIMEWIDGET_H
