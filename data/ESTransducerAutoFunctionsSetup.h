/*
 * Exposes the parameters as Qt properties with their metadata beside them: depths in metres, pulse
 * widths in microseconds and power in per cent. The read methods bear the property's own name, as
 * in Depth1(), and return the plain field. Fields start at zero, and a metadata default such as
 * 1000 for Depth2 shows up only after it has been written through a setter. The validator ranges
 * are text for code that reads the metadata and are not applied by the setters.
 */
#ifndef ESTRANSDUCERAUTOFUNCTIONSSETUP_H
#define ESTRANSDUCERAUTOFUNCTIONSSETUP_H

#include "data/SetupSerializableClass.h"

// Auto-function parameters of one group of transducer frequencies: the pulse width between two depths and
// below 20 m, and the transmit power per depth band. Every setter stores and announces each write.
class ESTransducerAutoFunctionsSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double Depth1 READ Depth1 WRITE setDepth1 NOTIFY Depth1Changed)
    Q_CLASSINFO("Depth1", "type=value name=Depth1 unit=m defaultValue=10 validator=float;0;5000 measurement=depth changeable=false")
    Q_PROPERTY(double Depth2 READ Depth2 WRITE setDepth2 NOTIFY Depth2Changed)
    Q_CLASSINFO("Depth2", "type=value name=Depth2 unit=m defaultValue=1000 validator=float;0;5000 measurement=depth changeable=false")
    Q_PROPERTY(double DepthResolution READ DepthResolution WRITE setDepthResolution NOTIFY DepthResolutionChanged)
    Q_CLASSINFO("DepthResolution", "type=value name=DepthResolution unit=m defaultValue=20 validator=float;1;100 measurement=depth changeable=false")
    Q_PROPERTY(int PulseWidthAtLessThan20m READ PulseWidthAtLessThan20m WRITE setPulseWidthAtLessThan20m NOTIFY PulseWidthAtLessThan20mChanged)
    Q_CLASSINFO("PulseWidthAtLessThan20m", "type=value name=PulseWidthAtLessThan20m unit=us defaultValue=200 validator=int;0;20000")
    Q_PROPERTY(int PulseWidth1 READ PulseWidth1 WRITE setPulseWidth1 NOTIFY PulseWidth1Changed)
    Q_CLASSINFO("PulseWidth1", "type=value name=PulseWidth1 unit=us defaultValue=300 validator=int;0;20000")
    Q_PROPERTY(int PulseWidth2 READ PulseWidth2 WRITE setPulseWidth2 NOTIFY PulseWidth2Changed)
    Q_CLASSINFO("PulseWidth2", "type=value name=PulseWidth2 unit=us defaultValue=3000 validator=int;0;20000")
    Q_PROPERTY(int PulseWidthResolution READ PulseWidthResolution WRITE setPulseWidthResolution NOTIFY PulseWidthResolutionChanged)
    Q_CLASSINFO("PulseWidthResolution", "type=value name=PulseWidthResolution unit=us defaultValue=100 validator=int;1;1000")
    Q_PROPERTY(int PowerAtLessThan20m READ PowerAtLessThan20m WRITE setPowerAtLessThan20m NOTIFY PowerAtLessThan20mChanged)
    Q_CLASSINFO("PowerAtLessThan20m", "type=value name=PowerAtLessThan20m nameToDisplay=Power_At_Less_Than_20m defaultValue=20 unit=% measurement=other changeable=false validator=int;1;100")
    Q_PROPERTY(int PowerAt20m READ PowerAt20m WRITE setPowerAt20m NOTIFY PowerAt20mChanged)
    Q_CLASSINFO("PowerAt20m", "type=value name=PowerAt20m nameToDisplay=Power_At_20m defaultValue=50 unit=% measurement=other changeable=false validator=int;1;100")
    Q_PROPERTY(int PowerAt50m READ PowerAt50m WRITE setPowerAt50m NOTIFY PowerAt50mChanged)
    Q_CLASSINFO("PowerAt50m", "type=value name=PowerAt50m nameToDisplay=Power_At_50m defaultValue=90 unit=% measurement=other changeable=false validator=int;1;100")
    Q_PROPERTY(int PowerAtMoreThan50m READ PowerAtMoreThan50m WRITE setPowerAtMoreThan50m NOTIFY PowerAtMoreThan50mChanged)
    Q_CLASSINFO("PowerAtMoreThan50m", "type=value name=PowerAtMoreThan50m nameToDisplay=Power_At_More_Than_50m defaultValue=100 unit=% measurement=other changeable=false validator=int;1;100")
public:
    // Neither argument has a default, so whoever creates a group has to choose its parent and name
    // explicitly.
    ESTransducerAutoFunctionsSetup(QObject* parent, const QString& name);

    // Declared range 0 to 5000 m, default 10. Depth2 shares the range and defaults to 1000.
    double Depth1() const { return depth1; }
    double Depth2() const { return depth2; }
    // Declared range 1 to 100 m, default 20. The default depths are 990 m apart, which is 49 steps
    // of 20 m with 10 m left over, so code that walks the span has to handle a last short step.
    double DepthResolution() const { return depthResolution; }
    // The 20 m limit exists only in the name; changing Depth1 does not move it.
    int PulseWidthAtLessThan20m() const { return pulseWidthAtLessThan20m; }
    int PulseWidth1() const { return pulseWidth1; }
    int PulseWidth2() const { return pulseWidth2; }
    // Declared range 1 to 1000 us, default 100. The default widths of 300 and 3000 us lie exactly
    // 27 such steps apart.
    int PulseWidthResolution() const { return pulseWidthResolution; }
    // The declared defaults of the four power values rise with depth: 20, 50, 90 and 100 per cent.
    // Nothing here keeps them in that order. The declared range starts at 1, so 0 is not a valid
    // power.
    int PowerAtLessThan20m() const { return powerAtLessThan20m; }
    int PowerAt20m() const { return powerAt20m; }
    int PowerAt50m() const { return powerAt50m; }
    int PowerAtMoreThan50m() const { return powerAtMoreThan50m; }

    void setDepth1(double value);
    void setDepth2(double value);
    void setDepthResolution(double value);
    void setPulseWidthAtLessThan20m(int value);
    void setPulseWidth1(int value);
    void setPulseWidth2(int value);
    void setPulseWidthResolution(int value);
    void setPowerAtLessThan20m(int value);
    void setPowerAt20m(int value);
    void setPowerAt50m(int value);
    void setPowerAtMoreThan50m(int value);

signals:
    // Writing the whole group sends eleven signals, one per setter, so a listener that
    // recalculates on each of them does the work eleven times.
    void Depth1Changed(double value);
    void Depth2Changed(double value);
    void DepthResolutionChanged(double value);
    void PulseWidthAtLessThan20mChanged(int value);
    void PulseWidth1Changed(int value);
    void PulseWidth2Changed(int value);
    void PulseWidthResolutionChanged(int value);
    void PowerAtLessThan20mChanged(int value);
    void PowerAt20mChanged(int value);
    void PowerAt50mChanged(int value);
    void PowerAtMoreThan50mChanged(int value);

private:
    double depth1 = 0.0;
    double depth2 = 0.0;
    // Zero until first written, which is below the declared minimum of 1. This and
    // pulseWidthResolution need a write before they can serve as divisors.
    double depthResolution = 0.0;
    int pulseWidthAtLessThan20m = 0;
    int pulseWidth1 = 0;
    int pulseWidth2 = 0;
    int pulseWidthResolution = 0;
    int powerAtLessThan20m = 0;
    int powerAt20m = 0;
    int powerAt50m = 0;
    int powerAtMoreThan50m = 0;
};

#endif // ESTRANSDUCERAUTOFUNCTIONSSETUP_H
