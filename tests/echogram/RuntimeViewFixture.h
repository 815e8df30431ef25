#ifndef RUNTIMEVIEWFIXTURE_H
#define RUNTIMEVIEWFIXTURE_H

#include <QMetaObject>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "echogram/EchogramRenderer.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"

// A renderer that only counts what the view asks of it, so that no image comes back while a test looks
// at the view's own picture. With `longRenders` set, a full render runs until the renderer is asked to
// stop (at most 60 s), as a render on a busy system may.
class CountingRenderer : public EchogramRenderer
{
public:
    using EchogramRenderer::EchogramRenderer;

    void requestVerticalLine(EchosounderDataBuffer*) override { ++columns; }
    bool requestImageRendering(EchosounderDataBuffer* buffer, bool reset_attempts) override
    {
        ++fullRenders;
        if (longRenders)
            return EchogramRenderer::requestImageRendering(buffer, reset_attempts);
        return true;
    }
    void getImageFromInternalBuffer(EchosounderDataBuffer*) override
    {
        renderStarted = true;
        QDeadlineTimer deadline(60000);
        while (!isStopRequested() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    }

    static EchogramRenderer* create(MarksWidget* marks)
    {
        last = new CountingRenderer(marks);
        return last;
    }

    int columns = 0;
    int fullRenders = 0;
    static inline CountingRenderer* last = nullptr;
    static inline bool longRenders = false;
    static inline std::atomic<bool> renderStarted{false};
};

// The view with its state open to the test.
class ViewProbe : public SingleES_TransducerRuntimeWidget
{
public:
    using SingleES_TransducerRuntimeWidget::SingleES_TransducerRuntimeWidget;
    using SingleES_TransducerRuntimeWidget::alarmLineVisible;
    using SingleES_TransducerRuntimeWidget::alarmLineY;
    using SingleES_TransducerRuntimeWidget::depthFontPixelSize;
    using SingleES_TransducerRuntimeWidget::depthLabel;
    using SingleES_TransducerRuntimeWidget::depthLineColor;
    using SingleES_TransducerRuntimeWidget::depthMarks;
    using SingleES_TransducerRuntimeWidget::depthRange;
    using SingleES_TransducerRuntimeWidget::depthRangeInDefaultUnit;
    using SingleES_TransducerRuntimeWidget::depthTypeText;
    using SingleES_TransducerRuntimeWidget::image;
    using SingleES_TransducerRuntimeWidget::imageStart;
    using SingleES_TransducerRuntimeWidget::infoFontPixelSize;
    using SingleES_TransducerRuntimeWidget::infoLabel;
    using SingleES_TransducerRuntimeWidget::labelX;
    using SingleES_TransducerRuntimeWidget::marksWidget;
    using SingleES_TransducerRuntimeWidget::paletteIndex;
    using SingleES_TransducerRuntimeWidget::pixelOffset;
    using SingleES_TransducerRuntimeWidget::renderer;
    using SingleES_TransducerRuntimeWidget::renderThread;
    using SingleES_TransducerRuntimeWidget::timeMarks;
    using SingleES_TransducerRuntimeWidget::timeRangeMinutes;
    using SingleES_TransducerRuntimeWidget::timeRangeText;
    using SingleES_TransducerRuntimeWidget::transducerDraft;

    CountingRenderer* counter() const { return static_cast<CountingRenderer*>(renderer); }
    // A read-out value of a channel-0 view as its descriptor gives it, value 0 or 1 of its kind: "depth" (12.3 or
    // 12.4 m, valid), "validity" (12.3 m, valid or not), "position" (Fwd, Aft), "frequency" (200, 50 kHz) or
    // "primary" (yes, no).
    void receiveReadoutValue(const QString& kind, int which)
    {
        if (kind == "depth" || kind == "validity") {
            const bool valid = kind == "depth" || which == 0;
            ESDataClass::instance()->getRuntime()->setPropertyValid("DepthTransducerCh1", valid);
            setDepthValue(kind == "depth" && which == 1 ? "12.4" : "12.3");
        } else if (kind == "position") {
            changeTransducerPositionTxt(which == 0 ? "Fwd" : "Aft");
        } else if (kind == "frequency") {
            changeTransducerFreqTxt(which == 0 ? "200" : "50");
        } else {
            setIsPrimaryChannel(which);
        }
    }
    // The frame in which received settings are shown ends now: what it held back is shown.
    void endFrame()
    {
        QTimer* frame = findChild<QTimer*>("echogramViewFrameTimer");
        QVERIFY(frame);
        frame->stop();
        QMetaObject::invokeMethod(frame, "timeout");
    }
};

#endif // RUNTIMEVIEWFIXTURE_H
