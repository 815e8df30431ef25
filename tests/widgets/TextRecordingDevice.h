/*
 * A QPainter opened on the device gets its engine from paintEngine() and sends every drawing call
 * there. The engine accepts them all but keeps only the text items, which texts() hands out as a
 * copy. Nothing clears the list, so a device painted twice holds the texts of both passes, in
 * drawing order.
 */
#ifndef TEXTRECORDINGDEVICE_H
#define TEXTRECORDINGDEVICE_H

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>

// A paint device that draws nothing and records each text drawn on it with the font used, so that tests
// can check pixel sizes of fonts without depending on which fonts the machine has.
class TextRecordingDevice : public QPaintDevice
{
public:
    struct DrawnText {
        QString text;
        QFont font;
    };

    explicit TextRecordingDevice(QSize size)
        : size(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &engine; }
    QList<DrawnText> texts() const { return engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        // 25.4 mm per inch at 96 dots per inch, in integers: 800 px gives 800 * 254 / 960 = 211
        // mm. This must agree with the 96 dpi below, at which a 12 pt font measures 16 px.
        case PdmWidthMM: return size.width() * 254 / 960;
        case PdmHeightMM: return size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append({item.text(), item.font()}); }
        Type type() const override { return QPaintEngine::User; }
        QList<DrawnText> texts;
    };

    QSize size;
    // Mutable because paintEngine() is const but has to return a non-const pointer, through which
    // painting adds texts.
    mutable Engine engine;
};

#endif // TEXTRECORDINGDEVICE_H
