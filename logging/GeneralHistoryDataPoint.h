/*
 * Holds the figures of one ping as plain members, each with a getter and a setter that a
 * Q_PROPERTY ties to its name. Code that has only a QObject pointer can thus list, read and fill
 * them through Qt's meta-object, which keeps them in declaration order, and can look up unit and
 * flags in the Q_CLASSINFO entry of the same name. Property, class info and accessors therefore
 * have to be renamed together. Nothing is computed, range-checked or signalled here.
 */
#ifndef GENERALHISTORYDATAPOINT_H
#define GENERALHISTORYDATAPOINT_H

#include "logging/HistorySerializableClass.h"

// The fifteen figures of one ping, in the order of its information text: depths below transducer, keel and
// surface (m), the depth range that the samples span (m), noise levels, SNR and bottom-detection figures.
class GeneralHistoryDataPoint : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double DepthBlwTransducer READ DepthBlwTransducer WRITE setDepthBlwTransducer)
    Q_PROPERTY(double DepthBlwKeel READ DepthBlwKeel WRITE setDepthBlwKeel)
    Q_PROPERTY(double DepthBlwSurface READ DepthBlwSurface WRITE setDepthBlwSurface)
    Q_PROPERTY(int BufferRange READ BufferRange WRITE setBufferRange)
    Q_PROPERTY(int CalculatedNoiseLevel READ CalculatedNoiseLevel WRITE setCalculatedNoiseLevel)
    Q_PROPERTY(int TestNoiseLevel READ TestNoiseLevel WRITE setTestNoiseLevel)
    Q_PROPERTY(double BestSnr READ BestSnr WRITE setBestSnr)
    Q_PROPERTY(double BestRms READ BestRms WRITE setBestRms)
    Q_PROPERTY(int BestIndex READ BestIndex WRITE setBestIndex)
    Q_PROPERTY(double SnrPowCorrection READ SnrPowCorrection WRITE setSnrPowCorrection)
    Q_PROPERTY(double MinSnr READ MinSnr WRITE setMinSnr)
    Q_PROPERTY(double NoiseRmsForSnr READ NoiseRmsForSnr WRITE setNoiseRmsForSnr)
    Q_PROPERTY(int CalculatedStartingIndex READ CalculatedStartingIndex WRITE setCalculatedStartingIndex)
    Q_PROPERTY(int BottomIndex READ BottomIndex WRITE setBottomIndex)
    Q_PROPERTY(int BottomDetectionWindowWidth READ BottomDetectionWindowWidth WRITE setBottomDetectionWindowWidth)
    Q_CLASSINFO("DepthBlwTransducer", "type=value name=DepthBlwTransducer unit=m measurement=depth isNumeric=true changeable=true")
    Q_CLASSINFO("DepthBlwKeel", "type=value name=DepthBlwKeel unit=m measurement=depth isNumeric=true changeable=true")
    Q_CLASSINFO("DepthBlwSurface", "type=value name=DepthBlwSurface unit=m measurement=depth isNumeric=true changeable=true")
    Q_CLASSINFO("BufferRange", "type=value name=BufferRange unit=m measurement=depth isNumeric=true changeable=true defaultValue=99999999")
    Q_CLASSINFO("CalculatedNoiseLevel", "type=value name=CalculatedNoiseLevel unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("TestNoiseLevel", "type=value name=TestNoiseLevel unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("BestSnr", "type=value name=BestSnr unit=dB measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("BestRms", "type=value name=BestRms unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("BestIndex", "type=value name=BestIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("SnrPowCorrection", "type=value name=SnrPowCorrection unit=dB measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("MinSnr", "type=value name=MinSnr unit=dB measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("NoiseRmsForSnr", "type=value name=NoiseRmsForSnr unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("CalculatedStartingIndex", "type=value name=CalculatedStartingIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("BottomIndex", "type=value name=BottomIndex unit=_ measurement=other isNumeric=true changeable=false")
    Q_CLASSINFO("BottomDetectionWindowWidth", "type=value name=BottomDetectionWindowWidth unit=_ measurement=other isNumeric=true changeable=false")

public:
    // Being a QObject, a point cannot be copied and is passed on by pointer; explicit keeps a bare
    // QObject pointer from turning into a point unnoticed.
    explicit GeneralHistoryDataPoint(QObject* parent = nullptr);

    // property("DepthBlwTransducer") ends up in this getter through the code moc generates, so a
    // new name or return type here needs the same change in the Q_PROPERTY line.
    double DepthBlwTransducer() const { return m_DepthBlwTransducer; }
    double DepthBlwKeel() const { return m_DepthBlwKeel; }
    double DepthBlwSurface() const { return m_DepthBlwSurface; }
    int BufferRange() const { return m_BufferRange; }
    int CalculatedNoiseLevel() const { return m_CalculatedNoiseLevel; }
    int TestNoiseLevel() const { return m_TestNoiseLevel; }
    double BestSnr() const { return m_BestSnr; }
    double BestRms() const { return m_BestRms; }
    int BestIndex() const { return m_BestIndex; }
    double SnrPowCorrection() const { return m_SnrPowCorrection; }
    double MinSnr() const { return m_MinSnr; }
    double NoiseRmsForSnr() const { return m_NoiseRmsForSnr; }
    int CalculatedStartingIndex() const { return m_CalculatedStartingIndex; }
    int BottomIndex() const { return m_BottomIndex; }
    int BottomDetectionWindowWidth() const { return m_BottomDetectionWindowWidth; }

    // The setters emit nothing and the properties have no NOTIFY signal, so whoever shows a value
    // must read it again after a change. A misspelt name given to setProperty does not reach a
    // setter: Qt returns false and adds a dynamic property instead.
    void setDepthBlwTransducer(double value) { m_DepthBlwTransducer = value; }
    void setDepthBlwKeel(double value) { m_DepthBlwKeel = value; }
    void setDepthBlwSurface(double value) { m_DepthBlwSurface = value; }
    // Whole metres only: a direct call with 12.7 stores 12, because the conversion to int cuts off
    // the fraction.
    void setBufferRange(int value) { m_BufferRange = value; }
    // The class info says changeable=false for this figure, but to Qt that is mere text; the
    // setter still writes.
    void setCalculatedNoiseLevel(int value) { m_CalculatedNoiseLevel = value; }
    void setTestNoiseLevel(int value) { m_TestNoiseLevel = value; }
    void setBestSnr(double value) { m_BestSnr = value; }
    void setBestRms(double value) { m_BestRms = value; }
    // Takes any int, negative ones included; a caller that uses the index on a sample buffer has
    // to check it against that buffer.
    void setBestIndex(int value) { m_BestIndex = value; }
    void setSnrPowCorrection(double value) { m_SnrPowCorrection = value; }
    void setMinSnr(double value) { m_MinSnr = value; }
    void setNoiseRmsForSnr(double value) { m_NoiseRmsForSnr = value; }
    void setCalculatedStartingIndex(int value) { m_CalculatedStartingIndex = value; }
    void setBottomIndex(int value) { m_BottomIndex = value; }
    void setBottomDetectionWindowWidth(int value) { m_BottomDetectionWindowWidth = value; }

private:
    // The initialisers make a fresh point read 0 in every figure, so a depth never set looks the
    // same as a measured 0.0 m.
    double m_DepthBlwTransducer = 0.0;
    double m_DepthBlwKeel = 0.0;
    double m_DepthBlwSurface = 0.0;
    // Starts at 0 too: the defaultValue in the class info does not set the member by itself.
    int m_BufferRange = 0;
    int m_CalculatedNoiseLevel = 0;
    int m_TestNoiseLevel = 0;
    double m_BestSnr = 0.0;
    double m_BestRms = 0.0;
    // 0 is also a valid first index, so it does not tell whether an index was ever stored.
    int m_BestIndex = 0;
    double m_SnrPowCorrection = 0.0;
    double m_MinSnr = 0.0;
    double m_NoiseRmsForSnr = 0.0;
    int m_CalculatedStartingIndex = 0;
    int m_BottomIndex = 0;
    int m_BottomDetectionWindowWidth = 0;
};

#endif // GENERALHISTORYDATAPOINT_H
