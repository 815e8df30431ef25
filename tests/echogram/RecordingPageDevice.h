#ifndef RECORDINGPAGEDEVICE_H
#define RECORDINGPAGEDEVICE_H

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>

// What was painted: each line and text in the painter's own coordinates (before its transform) and on
// the page (after it), with the page number and the pen colour in force.
struct RecordedLine
{
    QLineF logical;
    QLineF onPage;
    int page;
    QColor colour;
};

struct RecordedText
{
    QString text;
    QPointF logical;
    QPointF onPage;
    int page;
    QColor colour;
    int pixelSize;
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            transform = state.transform();
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyFont)
            font = state.font();
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            this->lines << RecordedLine{lines[i], transform.map(lines[i]), page, pen.color()};
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts << RecordedText{item.text(), p, transform.map(p), page, pen.color(), font.pixelSize()};
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        images << transform.mapRect(r);
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { images << transform.mapRect(r); }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}

    QTransform transform;
    QPen pen;
    QFont font;
    int page = 0;
    QList<RecordedLine> lines;
    QList<RecordedText> texts;
    QList<QRectF> images;
};

// Height in device pixels of the printable area of the print job's PDF pages.
inline int printPageHeight()
{
    QPrinter reference(QPrinter::ScreenResolution);
    reference.setOutputFileName(QStringLiteral("reference.pdf"));
    return int(reference.pageRect(QPrinter::DevicePixel).height());
}

// A page device with the layout and resolution of the print job's PDF printer that records instead of
// writing a file.
class RecordingPageDevice : public QPdfWriter
{
public:
    explicit RecordingPageDevice(const QString& unusedFile = QStringLiteral("unused.pdf"))
        : QPdfWriter(unusedFile)
    {
        QPrinter reference(QPrinter::ScreenResolution);
        reference.setOutputFileName(unusedFile);
        setResolution(reference.resolution());
        setPageLayout(reference.pageLayout());
    }
    bool newPage() override
    {
        ++engine.page;
        return true;
    }
    QList<RecordedText> textsOn(int page) const
    {
        QList<RecordedText> result;
        for (const RecordedText& t : engine.texts)
            if (t.page == page)
                result << t;
        return result;
    }
    QStringList textList() const
    {
        QStringList result;
        for (const RecordedText& t : engine.texts)
            result << t.text;
        return result;
    }
    mutable RecordingEngine engine;

protected:
    QPaintEngine* paintEngine() const override { return &engine; }
};

#endif // RECORDINGPAGEDEVICE_H
