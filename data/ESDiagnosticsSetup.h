/*
 * Declares a flat set of service settings that code can reach by name through Qt's property
 * system. Each setting has a property entry that ties its name to a getter, a setter and a signal,
 * and a class-info text under the same name that gives its kind, its limits or choices and often a
 * default. Choices are held as indexes into their enumList, counted from 0, so the order of a list
 * is part of its meaning. A new setting needs all of these parts plus a field, and the names have
 * to agree.
 */
#ifndef ESDIAGNOSTICSSETUP_H
#define ESDIAGNOSTICSSETUP_H

#include <QString>

#include "data/SetupSerializableClass.h"

// Service settings of the junction box: depth simulation, alarm test, the noise self-test trigger,
// bottom-detection and noise-detection tuning and the importance of file logging.
class ESDiagnosticsSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int SimulateDepth READ getSimulateDepth WRITE setSimulateDepth NOTIFY SimulateDepthChanged)
    Q_PROPERTY(int Source READ getSource WRITE setSource NOTIFY SourceChanged)
    Q_PROPERTY(double Depth READ getDepth WRITE setDepth NOTIFY DepthChanged)
    Q_PROPERTY(int TestAlarm READ getTestAlarm WRITE setTestAlarm NOTIFY TestAlarmChanged)
    Q_PROPERTY(double SimulationSpeed READ getSimulationSpeed WRITE setSimulationSpeed NOTIFY SimulationSpeedChanged)
    Q_PROPERTY(int NoiseSelfTest READ getNoiseSelfTest WRITE setNoiseSelfTest NOTIFY NoiseSelfTestChanged)
    Q_PROPERTY(int UseSelfTestResults READ getUseSelfTestResults WRITE setUseSelfTestResults NOTIFY UseSelfTestResultsChanged)
    Q_PROPERTY(int BottomDetectionMaxStartingIndexAtLowRange READ getBottomDetectionMaxStartingIndexAtLowRange WRITE setBottomDetectionMaxStartingIndexAtLowRange NOTIFY BottomDetectionMaxStartingIndexAtLowRangeChanged)
    Q_PROPERTY(double BottomDetectionWindowWidth READ getBottomDetectionWindowWidth WRITE setBottomDetectionWindowWidth NOTIFY BottomDetectionWindowWidthChanged)
    Q_PROPERTY(double BottomDetectionNoiseLimitingFactor READ getBottomDetectionNoiseLimitingFactor WRITE setBottomDetectionNoiseLimitingFactor NOTIFY BottomDetectionNoiseLimitingFactorChanged)
    Q_PROPERTY(int BottomDetectionSnrPowCorrection READ getBottomDetectionSnrPowCorrection WRITE setBottomDetectionSnrPowCorrection NOTIFY BottomDetectionSnrPowCorrectionChanged)
    Q_PROPERTY(double BottomDetectionSnrBottomCorrection READ getBottomDetectionSnrBottomCorrection WRITE setBottomDetectionSnrBottomCorrection NOTIFY BottomDetectionSnrBottomCorrectionChanged)
    Q_PROPERTY(double BottomDetectionStartIndexSnrCorrection READ getBottomDetectionStartIndexSnrCorrection WRITE setBottomDetectionStartIndexSnrCorrection NOTIFY BottomDetectionStartIndexSnrCorrectionChanged)
    Q_PROPERTY(int BottomDetectionKalmanFilter READ getBottomDetectionKalmanFilter WRITE setBottomDetectionKalmanFilter NOTIFY BottomDetectionKalmanFilterChanged)
    Q_PROPERTY(int BottomDetectionRefineResult READ getBottomDetectionRefineResult WRITE setBottomDetectionRefineResult NOTIFY BottomDetectionRefineResultChanged)
    Q_PROPERTY(int BottomDetectionRefineResult2 READ getBottomDetectionRefineResult2 WRITE setBottomDetectionRefineResult2 NOTIFY BottomDetectionRefineResult2Changed)
    Q_PROPERTY(int BottomDetectionRefineInShallow READ getBottomDetectionRefineInShallow WRITE setBottomDetectionRefineInShallow NOTIFY BottomDetectionRefineInShallowChanged)
    Q_PROPERTY(int BottomDetectionRefineUsingRawData READ getBottomDetectionRefineUsingRawData WRITE setBottomDetectionRefineUsingRawData NOTIFY BottomDetectionRefineUsingRawDataChanged)
    Q_PROPERTY(int BottomDetectionInterferenceReduction READ getBottomDetectionInterferenceReduction WRITE setBottomDetectionInterferenceReduction NOTIFY BottomDetectionInterferenceReductionChanged)
    Q_PROPERTY(int BottomDetectionAlternativeFilter READ getBottomDetectionAlternativeFilter WRITE setBottomDetectionAlternativeFilter NOTIFY BottomDetectionAlternativeFilterChanged)
    Q_PROPERTY(int BottomDetectionRefinementSensitivity READ getBottomDetectionRefinementSensitivity WRITE setBottomDetectionRefinementSensitivity NOTIFY BottomDetectionRefinementSensitivityChanged)
    Q_PROPERTY(double BottomDetectionMaxDepthTest READ getBottomDetectionMaxDepthTest WRITE setBottomDetectionMaxDepthTest NOTIFY BottomDetectionMaxDepthTestChanged)
    Q_PROPERTY(int BottomDetectionAboutToLoseBottomLimit READ getBottomDetectionAboutToLoseBottomLimit WRITE setBottomDetectionAboutToLoseBottomLimit NOTIFY BottomDetectionAboutToLoseBottomLimitChanged)
    Q_PROPERTY(int BottomDetectionLostBottomLimit READ getBottomDetectionLostBottomLimit WRITE setBottomDetectionLostBottomLimit NOTIFY BottomDetectionLostBottomLimitChanged)
    Q_PROPERTY(int BottomDetectionMinNumberOfNonZeroWindows READ getBottomDetectionMinNumberOfNonZeroWindows WRITE setBottomDetectionMinNumberOfNonZeroWindows NOTIFY BottomDetectionMinNumberOfNonZeroWindowsChanged)
    Q_PROPERTY(int BottomDetectionBlankingAsStartIndex READ getBottomDetectionBlankingAsStartIndex WRITE setBottomDetectionBlankingAsStartIndex NOTIFY BottomDetectionBlankingAsStartIndexChanged)
    Q_PROPERTY(int BottomDetectionAmplifyShallowestIndex READ getBottomDetectionAmplifyShallowestIndex WRITE setBottomDetectionAmplifyShallowestIndex NOTIFY BottomDetectionAmplifyShallowestIndexChanged)
    Q_PROPERTY(int DptMax READ getDptMax WRITE setDptMax NOTIFY DptMaxChanged)
    Q_PROPERTY(int NoiseDetectionDisplayNoiseRemoval READ getNoiseDetectionDisplayNoiseRemoval WRITE setNoiseDetectionDisplayNoiseRemoval NOTIFY NoiseDetectionDisplayNoiseRemovalChanged)
    Q_PROPERTY(int NoiseDetectionNumberOfLevels READ getNoiseDetectionNumberOfLevels WRITE setNoiseDetectionNumberOfLevels NOTIFY NoiseDetectionNumberOfLevelsChanged)
    Q_PROPERTY(int NoiseDetectionMinNumberOfLevels READ getNoiseDetectionMinNumberOfLevels WRITE setNoiseDetectionMinNumberOfLevels NOTIFY NoiseDetectionMinNumberOfLevelsChanged)
    Q_PROPERTY(int NoiseDetectionGroupWidth READ getNoiseDetectionGroupWidth WRITE setNoiseDetectionGroupWidth NOTIFY NoiseDetectionGroupWidthChanged)
    Q_PROPERTY(double NoiseDetectionMinPercentageOfGroups READ getNoiseDetectionMinPercentageOfGroups WRITE setNoiseDetectionMinPercentageOfGroups NOTIFY NoiseDetectionMinPercentageOfGroupsChanged)
    Q_PROPERTY(double NoiseDetectionMultiplyingFactor READ getNoiseDetectionMultiplyingFactor WRITE setNoiseDetectionMultiplyingFactor NOTIFY NoiseDetectionMultiplyingFactorChanged)
    Q_PROPERTY(int NoiseDetectionMaxNoiseLevel READ getNoiseDetectionMaxNoiseLevel WRITE setNoiseDetectionMaxNoiseLevel NOTIFY NoiseDetectionMaxNoiseLevelChanged)
    Q_PROPERTY(int NoiseDetectionUseDifferentTresholds READ getNoiseDetectionUseDifferentTresholds WRITE setNoiseDetectionUseDifferentTresholds NOTIFY NoiseDetectionUseDifferentTresholdsChanged)
    Q_PROPERTY(int NoiseDetectionCutOutBegining READ getNoiseDetectionCutOutBegining WRITE setNoiseDetectionCutOutBegining NOTIFY NoiseDetectionCutOutBeginingChanged)
    Q_PROPERTY(int NoiseDetectionMethod READ getNoiseDetectionMethod WRITE setNoiseDetectionMethod NOTIFY NoiseDetectionMethodChanged)
    Q_PROPERTY(int NoiseDetectionMinOfMaxWindow READ getNoiseDetectionMinOfMaxWindow WRITE setNoiseDetectionMinOfMaxWindow NOTIFY NoiseDetectionMinOfMaxWindowChanged)
    Q_PROPERTY(int FileLoggingImportance READ getFileLoggingImportance WRITE setFileLoggingImportance NOTIFY FileLoggingImportanceChanged)

    Q_CLASSINFO("SimulateDepth", "type=enum name=SimulateDepth nameToDisplay=Simulate_Depth showStatus=true enumList=off;Fixed;Changing;From_File defaultValue=3")
    Q_CLASSINFO("Source", "type=enum name=Source nameToDisplay=Source showStatus=true enumList=KX_70;Transciever*;External*")
    Q_CLASSINFO("Depth", "type=value name=Depth unit=m nameToDisplay=Depth showStatus=true measurement=depth changeable=true validator=float;1.0;6000.0")
    Q_CLASSINFO("TestAlarm", "type=enum name=TestAlarm nameToDisplay=Test_Alarm showStatus=true enumList=off;ON")
    Q_CLASSINFO("SimulationSpeed", "type=value name=SimulationSpeed nameToDisplay=Simulation_Speed showStatus=true measurement=other validator=float;0.0;50.0 defaultValue=1.0 unit=x")
    Q_CLASSINFO("NoiseSelfTest", "type=enum name=NoiseSelfTest nameToDisplay=Noise_Self_Test enumList=Start;Running")
    Q_CLASSINFO("UseSelfTestResults", "type=enum name=UseSelfTestResults nameToDisplay=Use_Self_Test_Results enumList=Yes;No defaultValue=1")
    Q_CLASSINFO("BottomDetectionMaxStartingIndexAtLowRange", "type=value name=BottomDetectionMaxStartingIndexAtLowRange measurement=other validator=int;1;2000 defaultValue=2000")
    Q_CLASSINFO("BottomDetectionWindowWidth", "type=value name=BottomDetectionWindowWidth measurement=other validator=float;0.1;10 defaultValue=1.1")
    Q_CLASSINFO("BottomDetectionNoiseLimitingFactor", "type=value name=BottomDetectionNoiseLimitingFactor measurement=other validator=float;0;10 defaultValue=1.0")
    Q_CLASSINFO("BottomDetectionSnrPowCorrection", "type=enum name=BottomDetectionSnrPowCorrection enumList=ON;off")
    Q_CLASSINFO("BottomDetectionSnrBottomCorrection", "type=value name=BottomDetectionSnrBottomCorrection measurement=other unit=dB validator=float;0;40 defaultValue=6.0")
    Q_CLASSINFO("BottomDetectionStartIndexSnrCorrection", "type=value name=BottomDetectionStartIndexSnrCorrection measurement=other unit=dB validator=float;0;80 defaultValue=9.0")
    Q_CLASSINFO("BottomDetectionKalmanFilter", "type=enum name=BottomDetectionKalmanFilter enumList=ON;off")
    Q_CLASSINFO("BottomDetectionRefineResult", "type=enum name=BottomDetectionRefineResult enumList=ON;off")
    Q_CLASSINFO("BottomDetectionRefineResult2", "type=enum name=BottomDetectionRefineResult2 enumList=ON;off")
    Q_CLASSINFO("BottomDetectionRefineInShallow", "type=enum name=BottomDetectionRefineInShallow enumList=Never;As_Deep")
    Q_CLASSINFO("BottomDetectionRefineUsingRawData", "type=enum name=BottomDetectionRefineUsingRawData enumList=off;Low_Sens;Med_Sens;High_Sens defaultValue=1")
    Q_CLASSINFO("BottomDetectionInterferenceReduction", "type=enum name=BottomDetectionInterferenceReduction enumList=ON;off")
    Q_CLASSINFO("BottomDetectionAlternativeFilter", "type=enum name=BottomDetectionAlternativeFilter enumList=ON;off")
    Q_CLASSINFO("BottomDetectionRefinementSensitivity", "type=enum name=BottomDetectionRefinementSensitivity enumList=Very_Low;Low;Medium;High;Very_High defaultValue=3")
    Q_CLASSINFO("BottomDetectionMaxDepthTest", "type=value name=BottomDetectionMaxDepthTest measurement=depth unit=m validator=float;0.0;10000.0 defaultValue=10000.0")
    Q_CLASSINFO("BottomDetectionAboutToLoseBottomLimit", "type=value name=BottomDetectionAboutToLoseBottomLimit measurement=other validator=int;0;20 defaultValue=4")
    Q_CLASSINFO("BottomDetectionLostBottomLimit", "type=value name=BottomDetectionLostBottomLimit measurement=other validator=int;4;20 defaultValue=14")
    Q_CLASSINFO("BottomDetectionMinNumberOfNonZeroWindows", "type=value name=BottomDetectionMinNumberOfNonZeroWindows measurement=other validator=int;1;12 defaultValue=6")
    Q_CLASSINFO("BottomDetectionBlankingAsStartIndex", "type=enum name=BottomDetectionBlankingAsStartIndex enumList=Always;Shallow_Range;Never defaultValue=1")
    Q_CLASSINFO("BottomDetectionAmplifyShallowestIndex", "type=enum name=BottomDetectionAmplifyShallowestIndex enumList=Always;Shallow_Range;Never defaultValue=1")
    Q_CLASSINFO("DptMax", "type=enum name=DptMax enumList=ABS_MAX;15_min;Current defaultValue=0")
    Q_CLASSINFO("NoiseDetectionDisplayNoiseRemoval", "type=enum name=NoiseDetectionDisplayNoiseRemoval enumList=ON;off defaultValue=0")
    Q_CLASSINFO("NoiseDetectionNumberOfLevels", "type=value name=NoiseDetectionNumberOfLevels measurement=other validator=int;1;10000 defaultValue=5000")
    Q_CLASSINFO("NoiseDetectionMinNumberOfLevels", "type=value name=NoiseDetectionMinNumberOfLevels measurement=other validator=int;1;5000 defaultValue=200")
    Q_CLASSINFO("NoiseDetectionGroupWidth", "type=value name=NoiseDetectionGroupWidth measurement=other validator=int;1;50 defaultValue=10")
    Q_CLASSINFO("NoiseDetectionMinPercentageOfGroups", "type=value name=NoiseDetectionMinPercentageOfGroups measurement=other validator=float;0.05;0.95 defaultValue=0.2")
    Q_CLASSINFO("NoiseDetectionMultiplyingFactor", "type=value name=NoiseDetectionMultiplyingFactor measurement=other validator=float;0.01;30.0 defaultValue=1.2")
    Q_CLASSINFO("NoiseDetectionMaxNoiseLevel", "type=value name=NoiseDetectionMaxNoiseLevel measurement=other validator=int;1;10000 defaultValue=1000")
    Q_CLASSINFO("NoiseDetectionUseDifferentTresholds", "type=enum name=NoiseDetectionUseDifferentTresholds enumList=Always;Bottom_Lost;Never defaultValue=2")
    Q_CLASSINFO("NoiseDetectionCutOutBegining", "type=enum name=NoiseDetectionCutOutBegining enumList=Always;Deep_Range;Never defaultValue=2")
    Q_CLASSINFO("NoiseDetectionMethod", "type=enum name=NoiseDetectionMethod enumList=MinOfMax;MinPerc")
    Q_CLASSINFO("NoiseDetectionMinOfMaxWindow", "type=value name=NoiseDetectionMinOfMaxWindow measurement=other validator=int;10;1250 defaultValue=400")
    Q_CLASSINFO("FileLoggingImportance", "type=enum name=FileLoggingImportance enumList=None;Low;Medium;High")

public:
    // The values of TestAlarm, indexes into "off;ON".
    enum TestAlarmValue { TestAlarmOff = 0, TestAlarmOn = 1 };

    // The placeholder name is meant for objects made without one. An object that is to be found by
    // name in the tree needs its real name passed here.
    explicit ESDiagnosticsSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // 0 is off, 1 Fixed, 2 Changing and 3 From_File. The declared default is 3, so a reset to
    // defaults selects From_File and not off.
    int getSimulateDepth() const;
    // Index 0 is KX_70, 1 Transciever* and 2 External*. The asterisks are part of the list's text
    // and have to be kept when an entry is compared by its text.
    int getSource() const;
    // In metres, with a declared range from 1.0 to 6000.0.
    double getDepth() const;
    // Compare with TestAlarmOff and TestAlarmOn. This list starts with off, whereas several lists
    // further down start with ON.
    int getTestAlarm() const;
    // A factor with the unit x: 1.0 is the default and 50.0 the declared maximum. The range
    // includes 0.0, so code that divides by the speed must handle zero.
    double getSimulationSpeed() const;
    // 0 carries the text Start and 1 the text Running.
    int getNoiseSelfTest() const;
    // 0 is Yes and 1 is No. The declared default is 1, so the self-test results are not used
    // unless someone chooses Yes.
    int getUseSelfTestResults() const;
    // The default of 2000 is also the upper end of the range, so a change from the default can
    // only lower it.
    int getBottomDetectionMaxStartingIndexAtLowRange() const;
    // Declared from 0.1 to 10 with a default of 1.1.
    double getBottomDetectionWindowWidth() const;
    // Ranges from 0 to 10 around a default of 1.0; zero is a permitted value, so it cannot serve
    // as a mark for "not set".
    double getBottomDetectionNoiseLimitingFactor() const;
    // The list reads "ON;off", which makes 0 the active state, the reverse of TestAlarm. Turning
    // the list round would invert the meaning of the numbers already held.
    int getBottomDetectionSnrPowCorrection() const;
    // In decibels, from 0 to 40 with a default of 6.0. As a level in dB it has to be converted
    // before it can multiply a linear amplitude or power.
    double getBottomDetectionSnrBottomCorrection() const;
    // In decibels like the bottom correction, but with a wider range, up to 80, and a default of
    // 9.0.
    double getBottomDetectionStartIndexSnrCorrection() const;
    int getBottomDetectionKalmanFilter() const;
    int getBottomDetectionRefineResult() const;
    int getBottomDetectionRefineResult2() const;
    // 0 is Never and 1 is As_Deep. In contrast to the two refine settings before it, 0 here means
    // that nothing is refined in shallow water.
    int getBottomDetectionRefineInShallow() const;
    // Four steps: 0 is off, then Low_Sens, Med_Sens and High_Sens. With the default of 1 the raw
    // data are used at low sensitivity, so here a value above 0 does mean active.
    int getBottomDetectionRefineUsingRawData() const;
    int getBottomDetectionInterferenceReduction() const;
    int getBottomDetectionAlternativeFilter() const;
    // Runs from 0, Very_Low, to 4, Very_High; the default of 3 is High. There is no off among the
    // choices.
    int getBottomDetectionRefinementSensitivity() const;
    // In metres. The default of 10000.0 equals the upper limit, so by default it sets the widest
    // range that can be entered.
    double getBottomDetectionMaxDepthTest() const;
    // Allowed from 0 to 20, with a default of 4.
    int getBottomDetectionAboutToLoseBottomLimit() const;
    // Allowed from 4 to 20, with a default of 14. The range overlaps that of the about-to-lose
    // limit, so the order of the two values does not follow from their ranges.
    int getBottomDetectionLostBottomLimit() const;
    // At least 1 and at most 12, with a default of 6.
    int getBottomDetectionMinNumberOfNonZeroWindows() const;
    // 0 is Always, 1 Shallow_Range and 2 Never. The default of 1 depends on the range in use, so
    // the number alone does not say whether blanking applies at a given moment.
    int getBottomDetectionBlankingAsStartIndex() const;
    int getBottomDetectionAmplifyShallowestIndex() const;
    // 0 is ABS_MAX, 1 is 15_min and 2 is Current. The number is a choice of method and not a
    // depth, despite the name.
    int getDptMax() const;
    int getNoiseDetectionDisplayNoiseRemoval() const;
    // Declared from 1 to 10000, default 5000.
    int getNoiseDetectionNumberOfLevels() const;
    // Declared from 1 to 5000, default 200. Its upper limit lies above many permitted values of
    // NoiseDetectionNumberOfLevels, so a minimum greater than the number of levels can be entered.
    int getNoiseDetectionMinNumberOfLevels() const;
    // Never 0 within the declared range of 1 to 50, but the field holds 0 until it is first
    // written; a division by it must wait for a real value.
    int getNoiseDetectionGroupWidth() const;
    // Called a percentage but held as a fraction: the range is 0.05 to 0.95 and the default of 0.2
    // means 20 percent.
    double getNoiseDetectionMinPercentageOfGroups() const;
    double getNoiseDetectionMultiplyingFactor() const;
    int getNoiseDetectionMaxNoiseLevel() const;
    // Counts down in strength: 0 is Always, 1 Bottom_Lost, and the default of 2 is Never.
    int getNoiseDetectionUseDifferentTresholds() const;
    // Same pattern with Deep_Range in the middle; the default of 2 leaves the beginning in.
    int getNoiseDetectionCutOutBegining() const;
    // 0 selects MinOfMax and 1 selects MinPerc. No default is declared, and the field starts at 0.
    int getNoiseDetectionMethod() const;
    // From 10 to 1250, default 400. By its name it goes with the MinOfMax method, but it keeps its
    // value whichever method is chosen.
    int getNoiseDetectionMinOfMaxWindow() const;
    // Rises from 0, None, to 3, High, so two levels can be compared as numbers.
    int getFileLoggingImportance() const;

    // The setters are named in the WRITE parts of the properties above, so setting a property by
    // name runs them and sends the signal just as a direct call does.
    void setSimulateDepth(int value);
    void setSource(int value);
    void setDepth(double value);
    void setTestAlarm(int value);
    void setSimulationSpeed(double value);
    // The one setter that stays silent when the value is unchanged. Code that waits for the signal
    // after writing the same state again would wait in vain.
    void setNoiseSelfTest(int value);
    void setUseSelfTestResults(int value);
    void setBottomDetectionMaxStartingIndexAtLowRange(int value);
    void setBottomDetectionWindowWidth(double value);
    void setBottomDetectionNoiseLimitingFactor(double value);
    void setBottomDetectionSnrPowCorrection(int value);
    void setBottomDetectionSnrBottomCorrection(double value);
    void setBottomDetectionStartIndexSnrCorrection(double value);
    void setBottomDetectionKalmanFilter(int value);
    void setBottomDetectionRefineResult(int value);
    void setBottomDetectionRefineResult2(int value);
    void setBottomDetectionRefineInShallow(int value);
    void setBottomDetectionRefineUsingRawData(int value);
    void setBottomDetectionInterferenceReduction(int value);
    void setBottomDetectionAlternativeFilter(int value);
    void setBottomDetectionRefinementSensitivity(int value);
    void setBottomDetectionMaxDepthTest(double value);
    void setBottomDetectionAboutToLoseBottomLimit(int value);
    void setBottomDetectionLostBottomLimit(int value);
    void setBottomDetectionMinNumberOfNonZeroWindows(int value);
    void setBottomDetectionBlankingAsStartIndex(int value);
    void setBottomDetectionAmplifyShallowestIndex(int value);
    void setDptMax(int value);
    void setNoiseDetectionDisplayNoiseRemoval(int value);
    void setNoiseDetectionNumberOfLevels(int value);
    void setNoiseDetectionMinNumberOfLevels(int value);
    void setNoiseDetectionGroupWidth(int value);
    void setNoiseDetectionMinPercentageOfGroups(double value);
    void setNoiseDetectionMultiplyingFactor(double value);
    void setNoiseDetectionMaxNoiseLevel(int value);
    void setNoiseDetectionUseDifferentTresholds(int value);
    void setNoiseDetectionCutOutBegining(int value);
    void setNoiseDetectionMethod(int value);
    void setNoiseDetectionMinOfMaxWindow(int value);
    void setFileLoggingImportance(int value);

signals:
    // Each signal carries the new value, and the getter returns the same value by the time a
    // directly connected slot runs. An arrival does not prove a change, because most setters also
    // announce repeats.
    void SimulateDepthChanged(int value);
    void SourceChanged(int value);
    void DepthChanged(double value);
    void TestAlarmChanged(int value);
    void SimulationSpeedChanged(double value);
    // Marks a real transition between Start and Running, so a listener can act on it without
    // remembering the previous state.
    void NoiseSelfTestChanged(int value);
    void UseSelfTestResultsChanged(int value);
    void BottomDetectionMaxStartingIndexAtLowRangeChanged(int value);
    void BottomDetectionWindowWidthChanged(double value);
    void BottomDetectionNoiseLimitingFactorChanged(double value);
    void BottomDetectionSnrPowCorrectionChanged(int value);
    void BottomDetectionSnrBottomCorrectionChanged(double value);
    void BottomDetectionStartIndexSnrCorrectionChanged(double value);
    void BottomDetectionKalmanFilterChanged(int value);
    void BottomDetectionRefineResultChanged(int value);
    void BottomDetectionRefineResult2Changed(int value);
    void BottomDetectionRefineInShallowChanged(int value);
    void BottomDetectionRefineUsingRawDataChanged(int value);
    void BottomDetectionInterferenceReductionChanged(int value);
    void BottomDetectionAlternativeFilterChanged(int value);
    void BottomDetectionRefinementSensitivityChanged(int value);
    void BottomDetectionMaxDepthTestChanged(double value);
    void BottomDetectionAboutToLoseBottomLimitChanged(int value);
    void BottomDetectionLostBottomLimitChanged(int value);
    void BottomDetectionMinNumberOfNonZeroWindowsChanged(int value);
    void BottomDetectionBlankingAsStartIndexChanged(int value);
    void BottomDetectionAmplifyShallowestIndexChanged(int value);
    void DptMaxChanged(int value);
    void NoiseDetectionDisplayNoiseRemovalChanged(int value);
    void NoiseDetectionNumberOfLevelsChanged(int value);
    void NoiseDetectionMinNumberOfLevelsChanged(int value);
    void NoiseDetectionGroupWidthChanged(int value);
    void NoiseDetectionMinPercentageOfGroupsChanged(double value);
    void NoiseDetectionMultiplyingFactorChanged(double value);
    void NoiseDetectionMaxNoiseLevelChanged(int value);
    void NoiseDetectionUseDifferentTresholdsChanged(int value);
    void NoiseDetectionCutOutBeginingChanged(int value);
    void NoiseDetectionMethodChanged(int value);
    void NoiseDetectionMinOfMaxWindowChanged(int value);
    void FileLoggingImportanceChanged(int value);

private:
    // The fields start at zero and not at the declared defaults, so a reading taken before
    // defaults or saved values are applied can differ: here 0 is off, while the default is
    // From_File.
    int simulateDepth = 0;
    int source = 0;
    // Starts below the declared minimum of 1.0 m, so 0.0 is a sign that no regular depth has been
    // written yet.
    double depth = 0.0;
    int testAlarm = 0;
    double simulationSpeed = 0.0;
    int noiseSelfTest = 0;
    // Starts as Yes, although the declared default is No.
    int useSelfTestResults = 0;
    int bottomDetectionMaxStartingIndexAtLowRange = 0;
    double bottomDetectionWindowWidth = 0.0;
    double bottomDetectionNoiseLimitingFactor = 0.0;
    // Zero is ON in this list, so the correction counts as active from the start; the same goes
    // for the other fields with an "ON;off" list.
    int bottomDetectionSnrPowCorrection = 0;
    double bottomDetectionSnrBottomCorrection = 0.0;
    double bottomDetectionStartIndexSnrCorrection = 0.0;
    int bottomDetectionKalmanFilter = 0;
    int bottomDetectionRefineResult = 0;
    int bottomDetectionRefineResult2 = 0;
    int bottomDetectionRefineInShallow = 0;
    int bottomDetectionRefineUsingRawData = 0;
    int bottomDetectionInterferenceReduction = 0;
    int bottomDetectionAlternativeFilter = 0;
    int bottomDetectionRefinementSensitivity = 0;
    // Until it is written this reads as a maximum depth of 0 m, far from the default of 10000.0.
    double bottomDetectionMaxDepthTest = 0.0;
    int bottomDetectionAboutToLoseBottomLimit = 0;
    int bottomDetectionLostBottomLimit = 0;
    int bottomDetectionMinNumberOfNonZeroWindows = 0;
    int bottomDetectionBlankingAsStartIndex = 0;
    int bottomDetectionAmplifyShallowestIndex = 0;
    int dptMax = 0;
    int noiseDetectionDisplayNoiseRemoval = 0;
    int noiseDetectionNumberOfLevels = 0;
    int noiseDetectionMinNumberOfLevels = 0;
    int noiseDetectionGroupWidth = 0;
    double noiseDetectionMinPercentageOfGroups = 0.0;
    // Starts at 0.0, outside the declared range of 0.01 to 30.0; a product taken with it before
    // the first write would be zero.
    double noiseDetectionMultiplyingFactor = 0.0;
    int noiseDetectionMaxNoiseLevel = 0;
    int noiseDetectionUseDifferentTresholds = 0;
    int noiseDetectionCutOutBegining = 0;
    int noiseDetectionMethod = 0;
    int noiseDetectionMinOfMaxWindow = 0;
    // Starts at None, the lowest importance.
    int fileLoggingImportance = 0;
};

#endif // ESDIAGNOSTICSSETUP_H
