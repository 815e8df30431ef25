/*
 * Builds the input that the echo scope takes in and reads back what the widget made of it.
 * RawRecipe lays out one binary ping and infoText() the comma-separated line that goes with it; a
 * test hands both to the widget's buffer setters. SentRecords meanwhile collects the texts that
 * leave through the shared signal emitter, and EchoScopeProbe looks straight into the widget. The
 * probe keeps only a reference, so the widget must outlive it.
 */
#ifndef ECHOSCOPEFIXTURES_H
#define ECHOSCOPEFIXTURES_H

#include <QByteArray>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QVector>

#include "data/SerializableClass.h"
#include "diagnostics/EchoScopeWidget.h"
#include "nmea/SignalEmitter.h"

// Fixtures of the echo scope tests and of the later diagnostics tests.
namespace EchoScopeFixtures {

// A raw sample array as the echo hub hands it on: the 36-byte header, the samples, the 5 trailer bytes.
struct RawRecipe
{
    int code = 3;
    int pulseWidth = 500;
    int startingPosition = 0;
    int resolution = 20;
    int speed = 1500;
    QVector<quint16> samples;
    QByteArray trailer = QByteArray(5, '\x7e');
    // The sample count word; -1 writes the number of samples.
    int sampleCount = -1;

    // The length is 36 + 2 per sample + the trailer, so three samples with the default trailer
    // give 47 bytes. Header bytes that no put() call reaches stay zero.
    QByteArray bytes() const
    {
        QByteArray header(36, '\0');
        // Writes a 16-bit word, low byte first: 500 is 0x01F4 and becomes F4 01. Higher bits are
        // dropped, so a field above 65535 wraps.
        auto put = [&header](int offset, int value) {
            header[offset] = char(value & 0xff);
            header[offset + 1] = char((value >> 8) & 0xff);
        };
        put(10, code);
        put(12, pulseWidth);
        put(18, startingPosition);
        // A count of zero or more is written as given while the samples stay untouched, so a
        // header can announce 10 samples when only 3 follow.
        put(20, sampleCount < 0 ? samples.size() : sampleCount);
        put(22, resolution);
        put(24, speed);
        return header + sampleBytes(samples) + trailer;
    }

    // Two bytes per sample, low byte first, without header or trailer: 600 (0x0258) becomes 58 02.
    // The benchmark passes this bare form as filtered data.
    static QByteArray sampleBytes(const QVector<quint16>& values)
    {
        QByteArray bytes;
        bytes.reserve(values.size() * 2);
        for (quint16 value : values) {
            bytes.append(char(value & 0xff));
            bytes.append(char(value >> 8));
        }
        return bytes;
    }
};

// An information text as the hub passes it on: date, time, then the fifteen figures by position. Figures
// not given are written as 0.
inline QString infoText(const QMap<QString, QString>& figures)
{
    // The position in this list decides the field, after date and time: BestSnr is entry 6 and
    // lands in field 8, counted from 0. A key that is not listed here is ignored without a
    // warning, and its value never reaches the text.
    static const QStringList order = {"DepthBlwTransducer", "DepthBlwKeel", "DepthBlwSurface", "BufferRange",
                                      "CalculatedNoiseLevel", "TestNoiseLevel", "BestSnr", "BestRms", "BestIndex",
                                      "SnrPowCorrection", "MinSnr", "NoiseRmsForSnr", "CalculatedStartingIndex",
                                      "BottomIndex", "BottomDetectionWindowWidth"};
    QStringList fields = {QStringLiteral("13-12-2026"), QStringLiteral("01-45-00-000")};
    for (const QString& name : order)
        fields.append(figures.value(name, QStringLiteral("0")));
    return fields.join(QLatin1Char(','));
}

// Every record sent to the junction box.
class SentRecords : public QSignalSpy
{
public:
    // The spy sees only what is emitted after it is built, so create it before the action under
    // test.
    SentRecords() : QSignalSpy(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString) {}
    // Reading does not empty the spy: a second call returns the earlier records again, followed by
    // the newer ones.
    QStringList records() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : *this)
            texts.append(arguments.at(0).toString());
        return texts;
    }
};

} // namespace EchoScopeFixtures

// Reads and drives the scope's inner state for the tests.
class EchoScopeProbe
{
public:
    explicit EchoScopeProbe(EchoScopeWidget& widget) : w(widget) {}

    int displayedRangeCounts() const { return w.displayedRangeCounts; }
    // The count is stored first so that applyDisplayedRange() runs with the new value in place.
    void setDisplayedRangeCounts(int counts) { w.displayedRangeCounts = counts; w.applyDisplayedRange(); }
    int fullScaleCounts() const { return w.fullScaleCounts; }
    int channel() const { return w.channel; }
    // Sets the flag alone and draws nothing; call updateImage() afterwards to get a picture that
    // reflects it.
    void setShowOtherChannel(bool shown) { w.showOtherChannel = shown; }
    bool showGrid() const { return w.showGrid; }
    bool showInfoPanel() const { return w.showInfoPanel; }
    const QImage& image() const { return w.image; }
    // The buffer getters return references to the widget's own arrays, so copy one to compare it
    // before and after a change.
    const QByteArray& dataBuffer() const { return w.dataBuffer; }
    const QByteArray& filteredDataBuffer() const { return w.filteredDataBuffer; }
    const QByteArray& otherChannelDataBuffer() const { return w.otherChannelDataBuffer; }
    const QByteArray& otherChannelFilteredDataBuffer() const { return w.otherChannelFilteredDataBuffer; }
    QStringList infoPanelLines() const { return w.infoPanelLines(); }
    QString powerText() const { return w.powerText; }
    int samplingResolutionCm() const { return w.samplingResolutionCm; }
    float bottomDepth() const { return w.bottomDepth; }
    int bottomIndex() const { return w.bottomIndex; }
    int maxDepthTestIndex() const { return w.maxDepthTestIndex; }
    int calculatedNoiseLevel() const { return w.calculatedNoiseLevel; }
    float bestSnr() const { return w.bestSnr; }
    float minSnr() const { return w.minSnr; }
    int bestIndex() const { return w.bestIndex; }
    int bestWindowLevel() const { return w.bestWindowLevel; }
    int windowEnd() const { return w.windowEnd; }
    int peakIndex() const { return w.peakIndex; }
    QPoint peakPoint() const { return w.peakPoint; }
    QVector<int> recentPeaks() const { return w.recentPeaks; }
    QStringList horizontalLabels() const { return w.horizontalLabels; }
    int plotHeight() const { return w.plotHeight; }
    int plotWidth() const { return w.plotWidth; }
    int leftMargin() const { return w.leftMargin; }
    static quint16 snrToCounts(quint16 snr) { return EchoScopeWidget::snrToCounts(snr); }
    void setChannel(int ch) { w.setChannel(ch); }
    void changeChannelClicked() { w.changeChannelClicked(); }
    void updateImage() { w.updateImage(); }
    void drawInfoPanel(QPainter& painter) { w.drawInfoPanel(painter); }
    // The readings of the last redraw: text, colour and baseline position.
    QStringList readoutTexts() const
    {
        // Texts keep the order of the readouts, so an index found here also fits readoutColour()
        // and readoutPosition(), which need an index inside the list.
        QStringList texts;
        for (const auto& readout : w.readouts)
            texts.append(readout.text);
        return texts;
    }
    QColor readoutColour(int i) const { return w.readouts.at(i).colour; }
    QPoint readoutPosition(int i) const { return w.readouts.at(i).position; }

private:
    EchoScopeWidget& w;
};

#endif // ECHOSCOPEFIXTURES_H
