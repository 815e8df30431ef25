#ifndef NOISESELFTESTCONTAINER_H
#define NOISESELFTESTCONTAINER_H

#include <QString>

#include "data/SetupSerializableClass.h"
#include "data/NoiseSelfTestResults.h"

// The noise self-test: one results object per channel and frequency, and one summary text per channel
// ("Poor 09.Dec.2020 18:59:49", or "-/- " for a channel not tested). It has no settings file of its own:
// each results object has one.
class NoiseSelfTestContainer : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString NoiseResultCH1 READ getNoiseResultCH1 WRITE setNoiseResultCH1 NOTIFY NoiseResultCH1Changed)
    Q_PROPERTY(QString NoiseResultCH2 READ getNoiseResultCH2 WRITE setNoiseResultCH2 NOTIFY NoiseResultCH2Changed)
    Q_PROPERTY(NoiseSelfTestResults* NoiseTestResultsCh1FreqLow READ getNoiseTestResultsCh1FreqLow CONSTANT)
    Q_PROPERTY(NoiseSelfTestResults* NoiseTestResultsCh2FreqLow READ getNoiseTestResultsCh2FreqLow CONSTANT)
    Q_PROPERTY(NoiseSelfTestResults* NoiseTestResultsCh1FreqHigh READ getNoiseTestResultsCh1FreqHigh CONSTANT)
    Q_PROPERTY(NoiseSelfTestResults* NoiseTestResultsCh2FreqHigh READ getNoiseTestResultsCh2FreqHigh CONSTANT)

    Q_CLASSINFO("NoiseResultCH1", "type=value name=NoiseResultCH1 nameToDisplay=Channel_1: isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")
    Q_CLASSINFO("NoiseResultCH2", "type=value name=NoiseResultCH2 nameToDisplay=Channel_2: isNumeric=false showStatus=true defaultValue=Not_Tested validator=regex;.")

public:
    explicit NoiseSelfTestContainer(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    QString getNoiseResultCH1() const;
    QString getNoiseResultCH2() const;
    NoiseSelfTestResults* getNoiseTestResultsCh1FreqLow() const;
    NoiseSelfTestResults* getNoiseTestResultsCh2FreqLow() const;
    NoiseSelfTestResults* getNoiseTestResultsCh1FreqHigh() const;
    NoiseSelfTestResults* getNoiseTestResultsCh2FreqHigh() const;

    void setNoiseResultCH1(const QString& value);
    void setNoiseResultCH2(const QString& value);

    // Grades the channel (1 or 2) by the largest average noise of its two frequencies and stores the summary.
    void updateChannelResult(int channel);

    void setClassDefaults() override;

signals:
    void NoiseResultCH1Changed(QString value);
    void NoiseResultCH2Changed(QString value);

private:
    static QString summaryText(const NoiseSelfTestResults* low, const NoiseSelfTestResults* high);
    static QString testTimeText(const QString& testDateTime);

    QString noiseResultCH1;
    QString noiseResultCH2;
    NoiseSelfTestResults* const noiseTestResultsCh1FreqLow;
    NoiseSelfTestResults* const noiseTestResultsCh2FreqLow;
    NoiseSelfTestResults* const noiseTestResultsCh1FreqHigh;
    NoiseSelfTestResults* const noiseTestResultsCh2FreqHigh;
};

#endif // NOISESELFTESTCONTAINER_H
