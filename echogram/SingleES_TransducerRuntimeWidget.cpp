#include "echogram/SingleES_TransducerRuntimeWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "core/ThreadStart.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/RangeValueFromEnumCalculator.h"
#include "data/SnrCalibrationSetup.h"
#include "echogram/DepthMarks.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/EchogramRenderer.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/TimeMarks.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomLayout.h"
#include "widgets/OutlinedTextLabel.h"
#include "widgets/RuntimeWidget.h"
#include "widgets/TextFitting.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

const int notConnectedPosition = 4;
const QColor invalidDepthColor(255, 158, 0);
const QColor labelBackground(25, 25, 25, 190);
// The runtime pages begin this far below the top of the design, under the header: the unit button's offsets
// below the information line count from there.
const int runtimePagesDesignTop = 34;

SingleES_TransducerRuntimeWidget::RendererFactory rendererFactory = nullptr;

// The main window's services are reached through its meta-object: a top-level window without them
// (a preview, a view on its own) is left alone.
template <typename Call>
void callMainWindow(QWidget* window, const char* signature, Call call)
{
    if (window && window->metaObject()->indexOfMethod(signature) >= 0)
        call(window);
}

template <typename Receiver, typename Slot>
void connectDescriptor(PropertyInfo* info, Receiver* receiver, Slot slot)
{
    if (info)
        QObject::connect(info, &PropertyInfo::valueChanged, receiver, slot);
}

} // namespace

void SingleES_TransducerRuntimeWidget::setRendererFactory(RendererFactory factory)
{
    rendererFactory = factory;
}

SingleES_TransducerRuntimeWidget::SingleES_TransducerRuntimeWidget(QString page, int channel_index, QWidget* parent)
    : AbstractEchogramDrawingWidget(parent)
    , ownsUnitButton(!(page == QLatin1String("C") && channel_index == 1))
{
    ESDataClass* data = ESDataClass::instance();
    ESSetupSetup* setupSetup = data->getSetup()->getSetupSetup();
    options = setupSetup->OptionsSetup();
    transducerSetups[0] = setupSetup->TransducerSelectSetup()->TransducerSetup1();
    transducerSetups[1] = setupSetup->TransducerSelectSetup()->TransducerSetup2();
    const QString n = QString::number(channel_index + 1);
    const QString other = QString::number((channel_index + 1) % 2 + 1);
    const QString pageGroup = QStringLiteral("RuntimeScreenSetup") + page;
    const QString transducerGroup = QStringLiteral("TransducerSetup") + n;
    EsTransducerSetup* own = channel_index == 0 || channel_index == 1 ? transducerSetups[channel_index] : nullptr;
    EsTransducerSetup* otherSetup = transducerSetups[other.toInt() - 1];

    connect(data->getTransducersBuffer(), &MultipleES_TransducersBuffer::sigES_NewData, this,
            &SingleES_TransducerRuntimeWidget::processNewData);
    if (own)
        connect(own, &EsTransducerSetup::RangeChanged, this, &SingleES_TransducerRuntimeWidget::slotChangeDepthRange);
    connect(otherSetup, &EsTransducerSetup::RangeChanged, this,
                &SingleES_TransducerRuntimeWidget::slotChangeDepthRange);
    connect(options, &ESOptionsSetup::AutoFunctionsChanged, this,
            &SingleES_TransducerRuntimeWidget::slotChangeAutoFunctionsOn);
    connect(data->getSetup()->getSnrCalibSetup(), &SnrCalibrationSetup::StatusChanged, this,
            &SingleES_TransducerRuntimeWidget::setSnrCalibrationState);
    if (own)
        connect(own, &EsTransducerSetup::ApprovedPrimaryChanged, this,
                &SingleES_TransducerRuntimeWidget::setIsPrimaryChannel);
    ESDataInfoClass* infos = ESDataInfoClass::instance();
    const QString setup;
    const QString local = QStringLiteral("ls");
    connectDescriptor(infos->getSetupPropertyInfo(local, "DepthValue", pageGroup), this,
                      &SingleES_TransducerRuntimeWidget::changeDepthType);
    connectDescriptor(infos->getSetupPropertyInfo(setup, "Draft", transducerGroup), this,
                      &SingleES_TransducerRuntimeWidget::changeDraft);
    connectDescriptor(infos->getSetupPropertyInfo(setup, "Offset", transducerGroup), this,
                      &SingleES_TransducerRuntimeWidget::changeOffset);
    connectDescriptor(infos->getSetupPropertyInfo(setup, "Position", transducerGroup), this,
                      &SingleES_TransducerRuntimeWidget::changeTransducerPositionTxt);
    connectDescriptor(infos->getSetupPropertyInfo(setup, "SensorFrequency", transducerGroup), this,
                      &SingleES_TransducerRuntimeWidget::changeTransducerFreqTxt);
    connectDescriptor(infos->getSetupPropertyInfo(setup, "AlarmShallow", "AlertSetup"), this,
                      &SingleES_TransducerRuntimeWidget::alarmShallowChanged);
    connectDescriptor(infos->getSetupPropertyInfo(local, "EchoColour", pageGroup), this,
                      &SingleES_TransducerRuntimeWidget::slotColorChanged);
    connectDescriptor(infos->getSetupPropertyInfo(local, "PicSpeed", pageGroup), this,
                      &SingleES_TransducerRuntimeWidget::slotChangeTimeRange);
    connectDescriptor(infos->getRuntimePropertyInfo("DepthTransducerCh" + other), this,
                      &SingleES_TransducerRuntimeWidget::slotOtherChDptChanged);
    connectDescriptor(infos->getRuntimePropertyInfo("DepthTransducerCh" + n), this,
                      &SingleES_TransducerRuntimeWidget::setDepthValue);

    timeMarks = new TimeMarks(this, width(), height());
    timeMarks->setTimeScale(double(timeRangeMinutes));
    timeMarks->setThemeColor(themeColor);

    depthMarks = new DepthMarks(this, this);
    depthMarks->setDepthRange(depthRangeInDefaultUnit);
    depthMarks->setThemeColor(themeColor);

    depthLabel = new OutlinedTextLabel(this);
    depthLabel->setObjectName(QStringLiteral("depthLabel"));
    depthLabel->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    depthLabel->setAttribute(Qt::WA_TranslucentBackground);
    depthLabel->setOutlineColor(Qt::black);
    depthLabel->setOutlineWidth(2);
    depthLabel->setBackgroundColor(labelBackground);
    depthLabel->show();
    infoLabel = new OutlinedTextLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    infoLabel->setAttribute(Qt::WA_TranslucentBackground);
    infoLabel->setOutlineWidth(0);
    infoLabel->setBackgroundColor(labelBackground);
    infoLabel->show();
    connect(depthLabel, &OutlinedTextLabel::sizeAdjusted, this, &SingleES_TransducerRuntimeWidget::moveDepthInfoLables);
    pictureRangeMetres = depthRangeInDefaultUnit;
    receivedFrame = new PacedAction([this] { showReceived(); }, PacedAction::frameIntervalMs,
                                    QStringLiteral("echogramViewFrameTimer"), this);

    applyFontSizes();

    marksWidget = new MarksWidget(channel_index, timeRangeMinutes * 60, QSize(600, 500), 60);
    marksWidget->setLiveMarksEnabled(true);
    connect(marksWidget, &MarksWidget::widgetUpdated, this, &SingleES_TransducerRuntimeWidget::markWidgetUpdated);
    if (ESRuntimeScreenSetup* pageSetup = data->getLocalSetup()->getRuntimeScreenSetup(page)) {
        connect(pageSetup, &ESRuntimeScreenSetup::ShowMarksChanged, marksWidget, &MarksWidget::changeMarkVisibility);
        connect(pageSetup, &ESRuntimeScreenSetup::MarkTypeToShowChanged, marksWidget,
                &MarksWidget::changeShownMarkType);
    }

    longPressTimer = new QTimer(this);
    longPressTimer->setObjectName(QStringLiteral("longPressTimer"));
    longPressTimer->setSingleShot(true);
    longPressTimer->setInterval(1500);
    connect(longPressTimer, &QTimer::timeout, this, &SingleES_TransducerRuntimeWidget::increaseBrightnessLevel);
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            &SingleES_TransducerRuntimeWidget::themeColorChanged);

    setDepthValid(false);
    // Shown as made, without opening a frame: the first value received is shown at once.
    showReadouts();
    createRenderer();
}

SingleES_TransducerRuntimeWidget::~SingleES_TransducerRuntimeWidget()
{
    // A full render can take long on a busy system: it is asked to stop, and the thread
    // is waited for until it has ended, since a running thread must never be destroyed. The renderer and
    // the event marks are deleted on that thread as it finishes, or here when it never ran.
    renderer->requestStop();
    renderThread.quit();
    renderThread.wait();
    if (rendersOnGuiThread) {
        delete renderer;
        delete marksWidget;
    }
    delete timeMarks;
}

void SingleES_TransducerRuntimeWidget::createRenderer()
{
    renderer = rendererFactory ? rendererFactory(marksWidget) : new EchogramRenderer(marksWidget);
    renderer->setCanvasWidth(canvasWidth);
    renderer->setCanvasHeight(canvasHeight);
    renderer->setDepthRangeInDefaultUnit(float(depthRangeInDefaultUnit));
    renderer->setTimeScaleInMinutes(timeRangeMinutes);
    renderer->setPixelOffset(pixelOffset);
    renderer->setDepthLineWidth(depthLineWidth);
    renderer->setAdjacentDepthDistLimit(adjacentDepthDistLimit);
    renderer->setInactiveColor(colorPalettes->getInactiveColor(paletteIndex));
    renderer->setColorTable(colorPalettes->getColorTable(paletteIndex));
    renderer->setDepthLineColor(depthLineColor);
    renderer->setWidgetSize(size());

    // The renderer holds the echo buffer's lock, which the GUI thread takes to add each ping, for a whole
    // column-add or full render: its thread keeps the GUI thread's scheduling class all along, so that the
    // GUI thread never waits on a thread the scheduler may starve. (At idle priority a render on a busy
    // processor got hardly any time while the GUI thread waited for it, for seconds.)
    // Without its thread the renderer stays on the GUI thread, where every request comes to it in turn.
    if (ThreadStart::start(&renderThread, QStringLiteral("Echogram renderer"), QThread::LowPriority,
                           QStringLiteral("the echogram is drawn on the GUI thread"))) {
        renderer->moveToThread(&renderThread);
        marksWidget->moveToThread(&renderThread);
        connect(&renderThread, &QThread::finished, renderer, &QObject::deleteLater);
        connect(&renderThread, &QThread::finished, marksWidget, &QObject::deleteLater);
    } else {
        rendersOnGuiThread = true;
    }

    connect(renderer, &EchogramRenderer::renderedImage, this, &SingleES_TransducerRuntimeWidget::renderedImageReady);
    connect(renderer, &EchogramRenderer::renderedColumns, this,
            &SingleES_TransducerRuntimeWidget::renderedColumnsReady);
    connect(this, &SingleES_TransducerRuntimeWidget::canvasWidthChanged, renderer, &EchogramRenderer::setCanvasWidth);
    connect(this, &SingleES_TransducerRuntimeWidget::canvasHeightChanged, renderer, &EchogramRenderer::setCanvasHeight);
    connect(this, &SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnitChanged, renderer,
            &EchogramRenderer::setDepthRangeInDefaultUnit);
    connect(this, &SingleES_TransducerRuntimeWidget::timeScaleInMinutesChanged, renderer,
            &EchogramRenderer::setTimeScaleInMinutes);
    connect(this, &SingleES_TransducerRuntimeWidget::pixelOffsetChanged, renderer, &EchogramRenderer::setPixelOffset);
    connect(this, &SingleES_TransducerRuntimeWidget::depthLineWidthChanged, renderer,
            &EchogramRenderer::setDepthLineWidth);
    connect(this, &SingleES_TransducerRuntimeWidget::adjacentDepthDistLimitChanged, renderer,
            &EchogramRenderer::setAdjacentDepthDistLimit);
    connect(this, &SingleES_TransducerRuntimeWidget::inactiveColorChanged, renderer,
            &EchogramRenderer::setInactiveColor);
    connect(this, &SingleES_TransducerRuntimeWidget::depthLineColorChanged, renderer,
            &EchogramRenderer::setDepthLineColor);
    connect(this, &SingleES_TransducerRuntimeWidget::colorTableChanged, renderer, &EchogramRenderer::setColorTable);
    connect(this, &SingleES_TransducerRuntimeWidget::sizeChanged, renderer, &EchogramRenderer::setWidgetSize);
}

void SingleES_TransducerRuntimeWidget::setChannel(int channel_index)
{
    AbstractEchogramDrawingWidget::setChannel(channel_index);
    requestRendering(true);
}

void SingleES_TransducerRuntimeWidget::requestRendering(bool resetAttempts)
{
    if (!isVisible())
        return;
    renderer->requestImageRendering(dataBuffer, resetAttempts);
}

void SingleES_TransducerRuntimeWidget::renderedImageReady(QImage rendered)
{
    image = rendered;
    imageStart = 0;
    update();
}

void SingleES_TransducerRuntimeWidget::renderedColumnsReady(QImage strip, int shift)
{
    // Columns drawn for a picture of another height (the view has been resized since) wait for the whole
    // picture that follows.
    const int w = image.width();
    if (image.isNull() || strip.height() != image.height() || strip.width() > w || shift < 0)
        return;
    imageStart = (imageStart + shift) % w;
    const int first = (imageStart + w - strip.width()) % w;
    const int before = qMin(strip.width(), w - first);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(source, source + before, target + first);
        std::copy(source + before, source + strip.width(), target);
    }
    update();
}

void SingleES_TransducerRuntimeWidget::orderImage()
{
    if (imageStart == 0 || image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    QImage ordered(w, h, image.format());
    if (!ordered.isNull()) {
        QPainter painter(&ordered);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image, imageStart, 0, w - imageStart, h);
        painter.drawImage(w - imageStart, 0, image, 0, 0, imageStart, h);
    }
    image = ordered;
    imageStart = 0;
}

void SingleES_TransducerRuntimeWidget::markWidgetUpdated()
{
    requestRendering(true);
}

void SingleES_TransducerRuntimeWidget::increaseBrightnessLevel()
{
    callMainWindow(window(), "raiseBrightnessToAlarmLevel()", [](QWidget* screen) {
        QMetaObject::invokeMethod(screen, "raiseBrightnessToAlarmLevel");
    });
}

void SingleES_TransducerRuntimeWidget::processNewData(int channel_number, int biggest_updated_range_in_minutes)
{
    if (!SystemInformation::instance()->isHdx100 && channel_number != channel)
        return;
    // Without an attached buffer there is no column to draw either.
    if (isVisible() && timeRangeMinutes <= biggest_updated_range_in_minutes && dataBuffer)
        renderer->requestVerticalLine(dataBuffer);
    else
        timeMarks->updateAndMoveTimeMarks();
}

QColor SingleES_TransducerRuntimeWidget::inactiveColor() const
{
    return colorPalettes->getInactiveColor(paletteIndex);
}

void SingleES_TransducerRuntimeWidget::slotChangeTimeRange(QString s_new_range)
{
    const QStringList parts = s_new_range.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    int minutes = parts.at(0).toInt();
    if (parts.at(1).contains(QLatin1String("hr")))
        minutes *= 60;
    // No time axis and no buffer exist for a range of no minutes.
    if (minutes <= 0)
        return;
    if (isVisible())
        rescaleImageToTimeRange(minutes);
    timeRangeMinutes = minutes;
    emit timeScaleInMinutesChanged(minutes);
    timeRangeText = s_new_range;
    timeMarks->setTimeScale(double(minutes));
    timeMarks->resizeTimeMarks(width(), height());
    setChannel(channel);
    update();
}

void SingleES_TransducerRuntimeWidget::rescaleImageToTimeRange(int minutes)
{
    orderImage();
    const float r = float(minutes) / float(timeRangeMinutes);
    const int w = image.width();
    const int h = image.height();
    if (r < 1.0f) {
        const int columns = int(w * r);
        const int start = int(w * (1.0f - r));
        image = image.copy(start, 0, columns, h).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return;
    }
    const int band = int(w * (1.0f - 1.0f / r));
    image = image.scaled(int(w / r), h, Qt::IgnoreAspectRatio, Qt::FastTransformation).copy(-band, 0, w, h);
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, band, h), inactiveColor());
}

void SingleES_TransducerRuntimeWidget::rescaleImageToDepthRange(double metres)
{
    const float r = float(metres / pictureRangeMetres);
    // One depth in two units (30 ft and 5 fm) comes out of their factors a few units of the last place apart:
    // at the picture's scale it is the same range, and the picture stays as it is.
    if (r == 1.0f)
        return;
    orderImage();
    const int w = image.width();
    const int h = image.height();
    // Rows of 32 bits are moved by hand; another picture (with a colour table, say) goes through QImage.
    const bool wholeRows = image.depth() == 32;
    if (r < 1.0f) {
        const int rows = int(h * r);
        if (!wholeRows || rows <= 0 || rows >= h) {
            image = image.copy(0, 0, w, rows).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            return;
        }
        // The top rows read where they lie, not copied out first.
        QImage top(image.constBits(), w, rows, image.bytesPerLine(), image.format());
        top.setDevicePixelRatio(image.devicePixelRatio());
        image = top.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return;
    }
    const int squeezed = int(h / r);
    const QImage scaled = image.scaled(w, squeezed, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!wholeRows || scaled.isNull() || scaled.depth() != 32) {
        image = scaled.copy(0, 0, w, h);
    } else {
        // The squeezed picture on top and black below it, as a copy at the full height gives it, without
        // clearing the rows the picture covers first.
        image = QImage(w, h, scaled.format());
        if (!image.isNull()) {
            image.setDevicePixelRatio(scaled.devicePixelRatio());
            std::memcpy(image.bits(), scaled.constBits(), size_t(scaled.bytesPerLine()) * size_t(squeezed));
            QImage below(image.scanLine(squeezed), w, h - squeezed, image.bytesPerLine(), image.format());
            below.fill(0);
        }
    }
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.fillRect(QRect(0, squeezed, w, int(h * (1.0f - 1.0f / r))), inactiveColor());
}

void SingleES_TransducerRuntimeWidget::shiftImageToPixelOffset(int p)
{
    orderImage();
    const int w = image.width();
    const int h = image.height();
    const int s = h * (p - pixelOffset) / canvasHeight;
    image = image.copy(0, -s, w, h);
    if (image.isNull())
        return;
    QPainter painter(&image);
    if (s >= 1)
        painter.fillRect(QRect(0, 0, w, s), inactiveColor());
    else if (s <= -1)
        painter.fillRect(QRect(0, h + s, w, -s), inactiveColor());
}

void SingleES_TransducerRuntimeWidget::slotColorChanged(QString color)
{
    static const QStringList schemes{"Brown", "Orange", "Yellow", "Grey"};
    const int index = schemes.indexOf(color);
    if (index >= 0) {
        paletteIndex = index;
        depthLineColor = index == 0 ? QColor(Qt::black) : QColor(Qt::gray);
    }
    emit depthLineColorChanged(depthLineColor);
    emit inactiveColorChanged(colorPalettes->getInactiveColor(paletteIndex));
    emit colorTableChanged(colorPalettes->getColorTable(paletteIndex));
    requestRendering(true);
}

void SingleES_TransducerRuntimeWidget::themeColorChanged(enum_ColorPalette color_enum)
{
    themeColor = CustomColorDefinitions::getColor(color_enum);
    themeColorName = CustomColorDefinitions::getColorName(ThemeColorSingleton::instance()->getColorEnum());
    setProperty(ThemeColorSingleton::themeProperty, themeColorName);
    style()->unpolish(qApp);
    style()->polish(qApp);
    if (depthValid)
        setLabelsColor(themeColorName);
    depthMarks->setThemeColor(themeColor);
    timeMarks->setThemeColor(themeColor);
    requestRendering(true);
}

void SingleES_TransducerRuntimeWidget::computeAlarmLineY()
{
    // A range of no depth would put the line nowhere.
    if (depthRange <= 0.0)
        return;
    alarmLineY = int((alarmReferenceDepth + alarmShallowValue) / depthRange * height());
}

void SingleES_TransducerRuntimeWidget::paintEvent(QPaintEvent* event)
{
    if (frameShape() == QFrame::NoFrame)
        offscreen = QImage();
    else if (offscreen.size() != size())
        offscreen = QImage(size(), QImage::Format_RGB32);
    // Without its offscreen image (not made when the allocator cannot give it) the view is drawn on itself.
    const bool framed = !offscreen.isNull();
    QPainter painter;
    if (framed) {
        painter.begin(&offscreen);
    } else {
        painter.begin(this);
        painter.setClipRect(event->rect());
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Where no echogram lies yet (none rendered, or the view has just been widened over the information
    // column), the view is black: nothing stacked below it shows through beside its depth scale.
    for (const QRect& bare : QRegion(rect()) - QRegion(QRect(QPoint(0, 0), image.size())))
        painter.fillRect(bare, Qt::black);
    // The circular picture in its two pieces, the left edge first.
    painter.drawImage(0, 0, image, imageStart, 0, image.width() - imageStart, image.height());
    if (imageStart > 0)
        painter.drawImage(image.width() - imageStart, 0, image, 0, 0, imageStart, image.height());
    if (depthMarksShown)
        depthMarks->drawMarkLines(&painter);
    if (timeMarksShown)
        timeMarks->showTimeMarks(&painter);
    if (alarmLineVisible) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(0, alarmLineY, width(), alarmLineY);
    }
    paintedAlarmLineVisible = alarmLineVisible;
    paintedAlarmLineY = alarmLineY;
    painter.end();
    if (framed) {
        QPainter framePainter(this);
        framePainter.drawImage(contentsRect(), offscreen);
    }
    // A view without a frame has none to draw: the frame's paint would only make a painter and a style option
    // for nothing with every frame of the echogram.
    if (frameShape() != QFrame::NoFrame)
        QFrame::paintEvent(event);
}

void SingleES_TransducerRuntimeWidget::resizeEvent(QResizeEvent* event)
{
    emit sizeChanged(event->size());
    // The renderer draws at the view's size: a shown view gets its picture drawn anew at the new one.
    if (event->size() != event->oldSize())
        requestRendering(true);
    setLineWidth(int(frameLineWidth * CustomLayout::getScaleFactor() * RuntimeWidget::getScaleFactor()));
    computeAlarmLineY();
    timeMarks->resizeTimeMarks(width(), height());
    timeMarksShown = !parentWidget() || geometry().bottom() == parentWidget()->geometry().bottom();
    timeMarks->setLabelsVisible(timeMarksShown);
    depthMarksShown = true;
    depthMarks->setLabelsVisible(true);
    depthMarks->resizeDepthMarks();
    applyFontSizes();
    // The main window's layout places the unit button at its design place when it places everything anew (a
    // resize of the window, a row inserted above the pages), possibly after this view: it is placed again
    // once that is done.
    if (ownsUnitButton)
        QMetaObject::invokeMethod(this, &SingleES_TransducerRuntimeWidget::refreshUnitButtonPosition,
                                  Qt::QueuedConnection);
}

void SingleES_TransducerRuntimeWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    applyFontSizes();
    requestRendering(false);
    if (ownsUnitButton)
        updateUnitButtonPosition();
    if (!size().isEmpty() && !image.isNull()) {
        orderImage();
        image = image.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
}

void SingleES_TransducerRuntimeWidget::mousePressEvent(QMouseEvent* event)
{
    longPressTimer->start();
    emit echogramPressed(channel);
    event->ignore();
}

void SingleES_TransducerRuntimeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    longPressTimer->stop();
    QFrame::mouseReleaseEvent(event);
}

// Depth side: range, reference, read-outs, alarm line, info line, fonts.

void SingleES_TransducerRuntimeWidget::slotChangeDepthRange(int range_enum_index)
{
    if (takeDepthRange(range_enum_index))
        receivedFrame->request();
}

bool SingleES_TransducerRuntimeWidget::takeDepthRange(int range_enum_index)
{
    int index = range_enum_index;
    if (transducerSetups[0]->Position() != notConnectedPosition &&
        transducerSetups[1]->Position() != notConnectedPosition)
        index = qMax(transducerSetups[0]->Range(), transducerSetups[1]->Range());
    checkIfUnitChanged();
    if (index == rangeIndex && rangeApplied)
        return false;
    rangeIndex = index;
    rangePendingAfterUnitChange = false;
    // While the auto functions hunt for the bottom and no channel has a depth the echogram keeps its range;
    // the first range of all is applied all the same, or the scale would show the drawing base's range.
    if (!firstRangePending && !depthValid && !otherChannelDepthValid && autoFunctionsOn && !snrCalibrationRunning) {
        rangeApplied = false;
        return false;
    }
    rangeApplied = true;
    const int unit = depthUnit;
    RangeValueFromEnumCalculator* ranges = RangeValueFromEnumCalculator::instance();
    const double metres = ranges->getRangeValueInMeters(index, unit);
    const double shown = ranges->getRangeValue(index, unit);
    // An index outside the range list has no depth: the scale stays as it is.
    if (metres <= 0.0 || shown <= 0.0)
        return false;
    firstRangePending = false;
    depthRangeInDefaultUnit = metres;
    depthRange = shown;
    depthSettingsPending = true;
    // The reference applied again at the new range (the alarm line's row depends on it).
    takeDepthType(depthType);
    return true;
}

void SingleES_TransducerRuntimeWidget::changeDepthType(QString depth_type)
{
    if (takeDepthType(depth_type))
        receivedFrame->request();
}

bool SingleES_TransducerRuntimeWidget::takeDepthType(const QString& depth_type)
{
    if (!draftKnown || !offsetKnown)
        return false;
    depthType = depth_type;
    if (depth_type == QLatin1String("Blw Transducer")) {
        depthCorrection = 0.0;
        alarmReferenceDepth = int(transducerOffset);
        depthTypeText = QStringLiteral("DBT");
    } else if (depth_type == QLatin1String("Blw Surface")) {
        depthCorrection = transducerDraft - transducerOffset;
        alarmReferenceDepth = int(transducerDraft);
        depthTypeText = QStringLiteral("DBS");
    } else {
        depthCorrection = -transducerOffset;
        alarmReferenceDepth = 0;
        depthTypeText = QStringLiteral("DBK");
    }
    // The depth and the alarm depth are read again in the new reference now, not when the frame shows them: a
    // depth or alarm depth received after the reference within the frame is kept as it came.
    takeDepthValue(QString::number(lastDepth, 'f', 1));
    alarmShallowChanged(QString::number(alarmShallowValue, 'g', 2));
    depthSettingsPending = true;
    return true;
}

void SingleES_TransducerRuntimeWidget::showReceived()
{
    const bool pictureChanged = depthSettingsPending && showDepthSettings();
    depthSettingsPending = false;
    showReadouts();
    // Repainted after the read-outs have their new texts: once for both.
    if (pictureChanged)
        update();
}

bool SingleES_TransducerRuntimeWidget::showDepthSettings()
{
    // After a change of unit the draft, the offset and the range arrive one by one: the picture, whose offset and
    // alarm line are reckoned from the range, waits for the range in the new unit and changes once.
    if (rangePendingAfterUnitChange)
        return false;
    // The rows above the echo in the picture as it stands, and in the renderer's images.
    const int sentOffset = pixelOffset;
    int drawnOffset = pixelOffset;
    const bool rangeChanged = !(depthRangeInDefaultUnit == pictureRangeMetres);
    if (rangeChanged) {
        // The old picture at the new scale until the re-render arrives; its rows above the echo scale with it.
        if (isVisible())
            rescaleImageToDepthRange(depthRangeInDefaultUnit);
        drawnOffset = int(pixelOffset * pictureRangeMetres / depthRangeInDefaultUnit);
        pictureRangeMetres = depthRangeInDefaultUnit;
        emit depthRangeInDefaultUnitChanged(float(depthRangeInDefaultUnit));
    }
    if (!(depthMarks->depthRange() == depthRange))
        depthMarks->setDepthRangeAtWidgetSize(depthRange);
    bool offsetChanged = false;
    // After a change of unit the reference waits for the draft and the offset in the new unit. The caption
    // naming the reference and the depth in it are shown with the read-outs, after this.
    if (draftKnown && offsetKnown) {
        const int p = int(canvasHeight * depthCorrection / depthRange);
        if (p != drawnOffset && isVisible()) {
            pixelOffset = drawnOffset;
            shiftImageToPixelOffset(p);
        }
        pixelOffset = p;
        offsetChanged = p != sentOffset;
        if (offsetChanged)
            emit pixelOffsetChanged(p);
    }
    if (rangeChanged || offsetChanged)
        requestRendering(true);
    const bool alarmLineMoved = alarmLineVisible != paintedAlarmLineVisible
        || (alarmLineVisible && alarmLineY != paintedAlarmLineY);
    return rangeChanged || offsetChanged || alarmLineMoved;
}

void SingleES_TransducerRuntimeWidget::changeDraft(QString draft_val)
{
    checkIfUnitChanged();
    transducerDraft = draft_val.toDouble();
    draftKnown = true;
    if (takeDepthType(depthType))
        receivedFrame->request();
}

void SingleES_TransducerRuntimeWidget::changeOffset(QString offset_val)
{
    checkIfUnitChanged();
    transducerOffset = offset_val.toDouble();
    offsetKnown = true;
    if (takeDepthType(depthType))
        receivedFrame->request();
}

bool SingleES_TransducerRuntimeWidget::isRuntimeDepthValid(int channelNumber) const
{
    return ESDataClass::instance()->getRuntime()->isPropertyValid(QStringLiteral("DepthTransducerCh") +
                                                                  QString::number(channelNumber));
}

void SingleES_TransducerRuntimeWidget::setDepthValue(QString value)
{
    takeDepthValue(value);
    receivedFrame->request();
}

void SingleES_TransducerRuntimeWidget::takeDepthValue(const QString& value)
{
    if (isRuntimeDepthValid(channel + 1)) {
        if (!depthValid)
            setDepthValid(true);
        lastDepth = value.toDouble();
    } else if (depthValid) {
        setDepthValid(false);
    }
}

void SingleES_TransducerRuntimeWidget::setDepthValid(bool valid)
{
    // The colours, the figures and the caption follow with the read-outs.
    if (valid && !depthValid) {
        depthValid = true;
        takeDepthRange(rangeIndex);
    }
    depthValid = valid;
}

void SingleES_TransducerRuntimeWidget::showReadouts()
{
    // Each part is drawn or laid out again only where it changes.
    const QColor colour = depthValid ? CustomColorDefinitions::getColorFromColorName(themeColorName)
                                     : invalidDepthColor;
    depthLabel->setTextColor(colour);
    infoLabel->setTextColor(colour);
    depthLabel->setText(depthValid ? QString::number(lastDepth + depthCorrection, 'f', lastDepth < 100.0 ? 1 : 0)
                                   : QStringLiteral("-.-"));
    if (captionText() + primaryMarker != shownCaption)
        updateInfoText();
}

void SingleES_TransducerRuntimeWidget::slotOtherChDptChanged()
{
    const bool valid = isRuntimeDepthValid((channel + 1) % 2 + 1);
    if (valid && !otherChannelDepthValid) {
        otherChannelDepthValid = true;
        slotChangeDepthRange(rangeIndex);
    } else {
        otherChannelDepthValid = valid;
    }
}

void SingleES_TransducerRuntimeWidget::slotChangeAutoFunctionsOn(int v)
{
    const bool on = v == 0;
    if (autoFunctionsOn && !on) {
        autoFunctionsOn = false;
        slotChangeDepthRange(rangeIndex);
    } else {
        autoFunctionsOn = on;
    }
}

void SingleES_TransducerRuntimeWidget::setSnrCalibrationState(int v)
{
    snrCalibrationRunning = v != 0 && v != 5;
}

void SingleES_TransducerRuntimeWidget::alarmShallowChanged(QString value)
{
    alarmShallowValue = value.toDouble();
    computeAlarmLineY();
    alarmLineVisible = alarmShallowValue >= 0.01;
}

void SingleES_TransducerRuntimeWidget::setIsPrimaryChannel(int v)
{
    primaryMarker = v == 0 ? QStringLiteral("\n(P)") : QString();
    receivedFrame->request();
}

void SingleES_TransducerRuntimeWidget::changeTransducerPositionTxt(QString val)
{
    positionText = QStringLiteral("<i>") + val.toUpper() + QStringLiteral("</i>");
    receivedFrame->request();
}

void SingleES_TransducerRuntimeWidget::changeTransducerFreqTxt(QString val)
{
    frequencyText = val + QStringLiteral("<i>kHz</i>");
    receivedFrame->request();
}

QString SingleES_TransducerRuntimeWidget::captionText() const
{
    return positionText + QLatin1Char('/') + frequencyText + QLatin1Char('/') + depthTypeText;
}

void SingleES_TransducerRuntimeWidget::updateInfoText()
{
    infoText = captionText();
    shownCaption = infoText + primaryMarker;
    infoLabel->setText(shownCaption);
    infoLabel->adjustSizeToText(infoLabel->text());
    applyFontSizes();
}

void SingleES_TransducerRuntimeWidget::setLabelsColor(const QString& colorName)
{
    const QColor color = CustomColorDefinitions::getColorFromColorName(colorName);
    depthLabel->setTextColor(color);
    infoLabel->setTextColor(color);
}

void SingleES_TransducerRuntimeWidget::refreshLabelsColor()
{
    if (depthValid)
        setLabelsColor(themeColorName);
}

void SingleES_TransducerRuntimeWidget::refreshUnitButtonPosition()
{
    if (ownsUnitButton && isVisible())
        updateUnitButtonPosition();
}

void SingleES_TransducerRuntimeWidget::changeFontSize(QString font_size)
{
    depthLabel->setVisible(true);
    infoLabel->setVisible(true);
    struct Preset
    {
        const char* name;
        int depth;
        int info;
        int x;
    };
    static const Preset presets[] = {
        {"Small", 40, 15, 30}, {"Large", 52, 18, 22}, {"Very Large", 64, 21, 15}, {"Extra Large", 98, 24, 5}};
    for (const Preset& preset : presets) {
        if (font_size == QLatin1String(preset.name)) {
            depthFontPixelSize = preset.depth;
            infoFontPixelSize = preset.info;
            labelX = preset.x;
        }
    }
    depthLabel->adjustSizeToText(QStringLiteral("XXX.X"));
    applyFontSizes();
}

void SingleES_TransducerRuntimeWidget::applyFontSizes()
{
    const double f = CustomLayout::getScaleFactor() * RuntimeWidget::getScaleFactor();
    QFont depthFont = depthLabel->QWidget::font();
    depthFont.setPixelSize(qMax(int(depthFontPixelSize * f), 1));
    QFont infoFont = depthLabel->QWidget::font();
    infoFont.setPixelSize(qMax(int(infoFontPixelSize * f), 1));
    infoFont.setItalic(true);
    fitDepthFont(depthFont);
    infoLabel->setTextFont(infoFont);
    infoLabel->adjustSizeToText(QString());
    moveLabels();
    fitInfoFont(infoFont);
    if (isVisible() && ownsUnitButton)
        updateUnitButtonPosition();
}

void SingleES_TransducerRuntimeWidget::fitDepthFont(const QFont& full)
{
    // Page C's halves are narrower than the largest figures: the depth keeps whole inside its view. A hidden
    // view is fitted when it is shown, laid out.
    const auto fits = [&](const QFont& candidate) {
        depthLabel->setTextFont(candidate);
        depthLabel->adjustSizeToText(QString());
        return !isVisible() || labelX + depthLabel->width() <= width();
    };
    const QFont font = TextFitting::largestFittingFont(full, fits);
    if (font != full)
        fits(font);
}

void SingleES_TransducerRuntimeWidget::fitInfoFont(const QFont& full)
{
    // In a narrow view (page C's halves, the setup preview) the caption would run into the depth scale's
    // figures at the view's right edge.
    const auto clear = [&](const QFont& candidate) {
        infoLabel->setTextFont(candidate);
        infoLabel->adjustSizeToText(QString());
        const QRect caption = infoLabel->geometry();
        for (const QLabel* figure : depthMarks->getRightLabels())
            if (!figure->isHidden() && figure->geometry().intersects(caption))
                return false;
        return true;
    };
    const QFont font = TextFitting::largestFittingFont(full, clear);
    if (font != full)
        clear(font);
}

void SingleES_TransducerRuntimeWidget::placeReadouts()
{
    applyFontSizes();
}

void SingleES_TransducerRuntimeWidget::moveLabels()
{
    const int top = readoutsTop();
    depthLabel->move(labelX, top);
    infoLabel->move(labelX, top + depthLabel->height());
}

int SingleES_TransducerRuntimeWidget::readoutsTop() const
{
    QRect images;
    callMainWindow(window(), "alertImagesArea()", [&images](QWidget* screen) {
        QMetaObject::invokeMethod(screen, "alertImagesArea", Q_RETURN_ARG(QRect, images));
    });
    if (images.isEmpty())
        return 0;
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    const QRect readouts(origin + QPoint(labelX, 0),
                         QSize(qMax(depthLabel->width(), infoLabel->width()), depthLabel->height() + infoLabel->height()));
    if (!readouts.intersects(images))
        return 0;
    return images.bottom() + 1 - origin.y();
}

void SingleES_TransducerRuntimeWidget::moveDepthInfoLables()
{
    moveLabels();
    if (isVisible() && ownsUnitButton)
        updateUnitButtonPosition();
}

void SingleES_TransducerRuntimeWidget::updateUnitButtonPosition()
{
    // The button lies on the main window's layout: it is placed from where the information line lies in the
    // window, so that it follows the view wherever the pages lie (below the simulation strip's row, say).
    const double k = infoLabel->isVisible() ? infoFontPixelSize * 2.5 + 35 : 35;
    const double factorY = CustomLayout::getScaleFactorY();
    const QPoint info = infoLabel->mapTo(window(), QPoint(0, 0));
    const int x = info.x() - 10;
    const int y = int(info.y() + RuntimeWidget::getScaleFactorY() * factorY * k - runtimePagesDesignTop * factorY);
    callMainWindow(window(), "moveUnitButton(QPoint)", [x, y](QWidget* screen) {
        QMetaObject::invokeMethod(screen, "moveUnitButton", Q_ARG(QPoint, QPoint(x, y)));
    });
}
