/*
 * Stores the junction box's service settings and tells listeners about writes. A value enters
 * through a setter, is kept in its field and goes out again as the argument of the matching
 * signal. With one exception the setters announce every call, changed or not; the noise self-test
 * trigger drops repeats. The limits and choice lists in the header are not consulted here, so a
 * caller that needs a value within its range has to check it beforehand.
 */
#include "data/ESDiagnosticsSetup.h"

// The body applies no defaults: the fields keep the zeros from the header until something writes
// them. SimulateDepth, for example, holds 0 after these initialisers although its declared default
// is 3.
ESDiagnosticsSetup::ESDiagnosticsSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

// Gives the index of the choice, not its text; 2 stands for Changing.
int ESDiagnosticsSetup::getSimulateDepth() const
{
    return simulateDepth;
}

int ESDiagnosticsSetup::getSource() const
{
    return source;
}

// Returns the value exactly as it was set, in metres, with no conversion to a display unit.
double ESDiagnosticsSetup::getDepth() const
{
    return depth;
}

int ESDiagnosticsSetup::getTestAlarm() const
{
    return testAlarm;
}

double ESDiagnosticsSetup::getSimulationSpeed() const
{
    return simulationSpeed;
}

int ESDiagnosticsSetup::getNoiseSelfTest() const
{
    return noiseSelfTest;
}

// Test this against 0 for Yes. Using the number as a truth value would turn the answer round,
// since No is 1.
int ESDiagnosticsSetup::getUseSelfTestResults() const
{
    return useSelfTestResults;
}

int ESDiagnosticsSetup::getBottomDetectionMaxStartingIndexAtLowRange() const
{
    return bottomDetectionMaxStartingIndexAtLowRange;
}

double ESDiagnosticsSetup::getBottomDetectionWindowWidth() const
{
    return bottomDetectionWindowWidth;
}

double ESDiagnosticsSetup::getBottomDetectionNoiseLimitingFactor() const
{
    return bottomDetectionNoiseLimitingFactor;
}

// 0 means ON here, so code that asks whether the correction is active has to compare with 0.
int ESDiagnosticsSetup::getBottomDetectionSnrPowCorrection() const
{
    return bottomDetectionSnrPowCorrection;
}

double ESDiagnosticsSetup::getBottomDetectionSnrBottomCorrection() const
{
    return bottomDetectionSnrBottomCorrection;
}

double ESDiagnosticsSetup::getBottomDetectionStartIndexSnrCorrection() const
{
    return bottomDetectionStartIndexSnrCorrection;
}

int ESDiagnosticsSetup::getBottomDetectionKalmanFilter() const
{
    return bottomDetectionKalmanFilter;
}

int ESDiagnosticsSetup::getBottomDetectionRefineResult() const
{
    return bottomDetectionRefineResult;
}

// Held apart from BottomDetectionRefineResult; setting one leaves the other as it was.
int ESDiagnosticsSetup::getBottomDetectionRefineResult2() const
{
    return bottomDetectionRefineResult2;
}

int ESDiagnosticsSetup::getBottomDetectionRefineInShallow() const
{
    return bottomDetectionRefineInShallow;
}

int ESDiagnosticsSetup::getBottomDetectionRefineUsingRawData() const
{
    return bottomDetectionRefineUsingRawData;
}

int ESDiagnosticsSetup::getBottomDetectionInterferenceReduction() const
{
    return bottomDetectionInterferenceReduction;
}

int ESDiagnosticsSetup::getBottomDetectionAlternativeFilter() const
{
    return bottomDetectionAlternativeFilter;
}

int ESDiagnosticsSetup::getBottomDetectionRefinementSensitivity() const
{
    return bottomDetectionRefinementSensitivity;
}

double ESDiagnosticsSetup::getBottomDetectionMaxDepthTest() const
{
    return bottomDetectionMaxDepthTest;
}

int ESDiagnosticsSetup::getBottomDetectionAboutToLoseBottomLimit() const
{
    return bottomDetectionAboutToLoseBottomLimit;
}

// Returned without regard to the about-to-lose limit, which is a separate setting.
int ESDiagnosticsSetup::getBottomDetectionLostBottomLimit() const
{
    return bottomDetectionLostBottomLimit;
}

int ESDiagnosticsSetup::getBottomDetectionMinNumberOfNonZeroWindows() const
{
    return bottomDetectionMinNumberOfNonZeroWindows;
}

int ESDiagnosticsSetup::getBottomDetectionBlankingAsStartIndex() const
{
    return bottomDetectionBlankingAsStartIndex;
}

int ESDiagnosticsSetup::getBottomDetectionAmplifyShallowestIndex() const
{
    return bottomDetectionAmplifyShallowestIndex;
}

int ESDiagnosticsSetup::getDptMax() const
{
    return dptMax;
}

int ESDiagnosticsSetup::getNoiseDetectionDisplayNoiseRemoval() const
{
    return noiseDetectionDisplayNoiseRemoval;
}

int ESDiagnosticsSetup::getNoiseDetectionNumberOfLevels() const
{
    return noiseDetectionNumberOfLevels;
}

int ESDiagnosticsSetup::getNoiseDetectionMinNumberOfLevels() const
{
    return noiseDetectionMinNumberOfLevels;
}

int ESDiagnosticsSetup::getNoiseDetectionGroupWidth() const
{
    return noiseDetectionGroupWidth;
}

// A fraction of one: 0.2 stands for 20 percent, so it can multiply a number of groups directly
// without a division by 100.
double ESDiagnosticsSetup::getNoiseDetectionMinPercentageOfGroups() const
{
    return noiseDetectionMinPercentageOfGroups;
}

double ESDiagnosticsSetup::getNoiseDetectionMultiplyingFactor() const
{
    return noiseDetectionMultiplyingFactor;
}

int ESDiagnosticsSetup::getNoiseDetectionMaxNoiseLevel() const
{
    return noiseDetectionMaxNoiseLevel;
}

int ESDiagnosticsSetup::getNoiseDetectionUseDifferentTresholds() const
{
    return noiseDetectionUseDifferentTresholds;
}

int ESDiagnosticsSetup::getNoiseDetectionCutOutBegining() const
{
    return noiseDetectionCutOutBegining;
}

int ESDiagnosticsSetup::getNoiseDetectionMethod() const
{
    return noiseDetectionMethod;
}

int ESDiagnosticsSetup::getNoiseDetectionMinOfMaxWindow() const
{
    return noiseDetectionMinOfMaxWindow;
}

int ESDiagnosticsSetup::getFileLoggingImportance() const
{
    return fileLoggingImportance;
}

void ESDiagnosticsSetup::setSimulateDepth(int value)
{
    // Stored before the signal is sent, because directly connected slots run inside the emit and
    // may call the getter. The other setters rely on the same order; swapping the two lines would
    // show such slots the previous value.
    simulateDepth = value;
    emit SimulateDepthChanged(value);
}

void ESDiagnosticsSetup::setSource(int value)
{
    source = value;
    emit SourceChanged(value);
}

// Takes the number as it comes. A depth of 0.5 is stored and announced although the declared range
// starts at 1.0.
void ESDiagnosticsSetup::setDepth(double value)
{
    depth = value;
    emit DepthChanged(value);
}

// Setting ON twice sends the signal twice, so a listener must cope with an alarm test that is
// already on.
void ESDiagnosticsSetup::setTestAlarm(int value)
{
    testAlarm = value;
    emit TestAlarmChanged(value);
}

void ESDiagnosticsSetup::setSimulationSpeed(double value)
{
    simulationSpeed = value;
    emit SimulationSpeedChanged(value);
}

// The self-test trigger is announced only when it changes, so that a repeated state does not restart the test.
void ESDiagnosticsSetup::setNoiseSelfTest(int value)
{
    // Going from 0 to 1 announces 1, a further 1 ends here, and a later 0 is announced again. As
    // the field starts at 0, a first write of 0 is also silent.
    if (noiseSelfTest == value)
        return;
    noiseSelfTest = value;
    emit NoiseSelfTestChanged(value);
}

// Changes the choice alone; the stored self-test results are not touched from here.
void ESDiagnosticsSetup::setUseSelfTestResults(int value)
{
    useSelfTestResults = value;
    emit UseSelfTestResultsChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionMaxStartingIndexAtLowRange(int value)
{
    bottomDetectionMaxStartingIndexAtLowRange = value;
    emit BottomDetectionMaxStartingIndexAtLowRangeChanged(value);
}

// Nothing rounds or limits the width, so a 0.0 passed in reaches the listeners as 0.0, below the
// declared minimum of 0.1.
void ESDiagnosticsSetup::setBottomDetectionWindowWidth(double value)
{
    bottomDetectionWindowWidth = value;
    emit BottomDetectionWindowWidthChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionNoiseLimitingFactor(double value)
{
    bottomDetectionNoiseLimitingFactor = value;
    emit BottomDetectionNoiseLimitingFactorChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionSnrPowCorrection(int value)
{
    bottomDetectionSnrPowCorrection = value;
    emit BottomDetectionSnrPowCorrectionChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionSnrBottomCorrection(double value)
{
    bottomDetectionSnrBottomCorrection = value;
    emit BottomDetectionSnrBottomCorrectionChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionStartIndexSnrCorrection(double value)
{
    bottomDetectionStartIndexSnrCorrection = value;
    emit BottomDetectionStartIndexSnrCorrectionChanged(value);
}

// Pass 0 to switch the filter on and 1 to switch it off.
void ESDiagnosticsSetup::setBottomDetectionKalmanFilter(int value)
{
    bottomDetectionKalmanFilter = value;
    emit BottomDetectionKalmanFilterChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionRefineResult(int value)
{
    bottomDetectionRefineResult = value;
    emit BottomDetectionRefineResultChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionRefineResult2(int value)
{
    bottomDetectionRefineResult2 = value;
    emit BottomDetectionRefineResult2Changed(value);
}

void ESDiagnosticsSetup::setBottomDetectionRefineInShallow(int value)
{
    bottomDetectionRefineInShallow = value;
    emit BottomDetectionRefineInShallowChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionRefineUsingRawData(int value)
{
    bottomDetectionRefineUsingRawData = value;
    emit BottomDetectionRefineUsingRawDataChanged(value);
}

// Like the other ON/off settings of the bottom detection, this takes 0 for ON; a bool converted to
// int would select the opposite choice.
void ESDiagnosticsSetup::setBottomDetectionInterferenceReduction(int value)
{
    bottomDetectionInterferenceReduction = value;
    emit BottomDetectionInterferenceReductionChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionAlternativeFilter(int value)
{
    bottomDetectionAlternativeFilter = value;
    emit BottomDetectionAlternativeFilterChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionRefinementSensitivity(int value)
{
    bottomDetectionRefinementSensitivity = value;
    emit BottomDetectionRefinementSensitivityChanged(value);
}

// Expects metres. A value in another unit has to be converted by the caller, as neither the field
// nor the signal carries a unit.
void ESDiagnosticsSetup::setBottomDetectionMaxDepthTest(double value)
{
    bottomDetectionMaxDepthTest = value;
    emit BottomDetectionMaxDepthTestChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionAboutToLoseBottomLimit(int value)
{
    bottomDetectionAboutToLoseBottomLimit = value;
    emit BottomDetectionAboutToLoseBottomLimitChanged(value);
}

// Does not adjust the about-to-lose limit. A caller that wants a warning stage before the loss has
// to keep this limit the larger one itself, as the defaults 4 and 14 do.
void ESDiagnosticsSetup::setBottomDetectionLostBottomLimit(int value)
{
    bottomDetectionLostBottomLimit = value;
    emit BottomDetectionLostBottomLimitChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionMinNumberOfNonZeroWindows(int value)
{
    bottomDetectionMinNumberOfNonZeroWindows = value;
    emit BottomDetectionMinNumberOfNonZeroWindowsChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionBlankingAsStartIndex(int value)
{
    bottomDetectionBlankingAsStartIndex = value;
    emit BottomDetectionBlankingAsStartIndexChanged(value);
}

void ESDiagnosticsSetup::setBottomDetectionAmplifyShallowestIndex(int value)
{
    bottomDetectionAmplifyShallowestIndex = value;
    emit BottomDetectionAmplifyShallowestIndexChanged(value);
}

void ESDiagnosticsSetup::setDptMax(int value)
{
    dptMax = value;
    emit DptMaxChanged(value);
}

// 0 turns the removal on, which is also the declared default.
void ESDiagnosticsSetup::setNoiseDetectionDisplayNoiseRemoval(int value)
{
    noiseDetectionDisplayNoiseRemoval = value;
    emit NoiseDetectionDisplayNoiseRemovalChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionNumberOfLevels(int value)
{
    noiseDetectionNumberOfLevels = value;
    emit NoiseDetectionNumberOfLevelsChanged(value);
}

// Independent of the number of levels: raising this minimum does not raise
// NoiseDetectionNumberOfLevels along with it.
void ESDiagnosticsSetup::setNoiseDetectionMinNumberOfLevels(int value)
{
    noiseDetectionMinNumberOfLevels = value;
    emit NoiseDetectionMinNumberOfLevelsChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionGroupWidth(int value)
{
    noiseDetectionGroupWidth = value;
    emit NoiseDetectionGroupWidthChanged(value);
}

// Expects a fraction between 0.05 and 0.95. For a quarter of the groups pass 0.25, since 25 would
// be stored unchanged.
void ESDiagnosticsSetup::setNoiseDetectionMinPercentageOfGroups(double value)
{
    noiseDetectionMinPercentageOfGroups = value;
    emit NoiseDetectionMinPercentageOfGroupsChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionMultiplyingFactor(double value)
{
    noiseDetectionMultiplyingFactor = value;
    emit NoiseDetectionMultiplyingFactorChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionMaxNoiseLevel(int value)
{
    noiseDetectionMaxNoiseLevel = value;
    emit NoiseDetectionMaxNoiseLevelChanged(value);
}

// A choice of three, so a two-state check is not enough: 0 is Always, 1 is Bottom_Lost and 2 is
// Never.
void ESDiagnosticsSetup::setNoiseDetectionUseDifferentTresholds(int value)
{
    noiseDetectionUseDifferentTresholds = value;
    emit NoiseDetectionUseDifferentTresholdsChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionCutOutBegining(int value)
{
    noiseDetectionCutOutBegining = value;
    emit NoiseDetectionCutOutBeginingChanged(value);
}

// Switching the method leaves the settings of both methods in place, so switching back finds the
// earlier numbers again.
void ESDiagnosticsSetup::setNoiseDetectionMethod(int value)
{
    noiseDetectionMethod = value;
    emit NoiseDetectionMethodChanged(value);
}

void ESDiagnosticsSetup::setNoiseDetectionMinOfMaxWindow(int value)
{
    noiseDetectionMinOfMaxWindow = value;
    emit NoiseDetectionMinOfMaxWindowChanged(value);
}

// Stores the chosen index and leaves any reaction in the logging to those connected to the signal.
void ESDiagnosticsSetup::setFileLoggingImportance(int value)
{
    fileLoggingImportance = value;
    emit FileLoggingImportanceChanged(value);
}
