#include "data/NoiseSelfTestContainer.h"

#include <QDateTime>
#include <QDebug>
#include <QLocale>

namespace {

const QString notTested = QStringLiteral("Not_Tested");

} // namespace

NoiseSelfTestContainer::NoiseSelfTestContainer(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
    , noiseTestResultsCh1FreqLow(new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh1FreqLow")))
    , noiseTestResultsCh2FreqLow(new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh2FreqLow")))
    , noiseTestResultsCh1FreqHigh(new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh1FreqHigh")))
    , noiseTestResultsCh2FreqHigh(new NoiseSelfTestResults(this, QStringLiteral("NoiseTestResultsCh2FreqHigh")))
{
    updateChannelResult(1);
    updateChannelResult(2);
}

// A walk over a tree gives metadata defaults only to leaves; the two summaries of this node get theirs here.
void NoiseSelfTestContainer::setClassDefaults()
{
    setDefaultValuesFromClassInfo(QStringList());
}

void NoiseSelfTestContainer::updateChannelResult(int channel)
{
    if (channel == 1) {
        setNoiseResultCH1(summaryText(noiseTestResultsCh1FreqLow, noiseTestResultsCh1FreqHigh));
    } else if (channel == 2) {
        setNoiseResultCH2(summaryText(noiseTestResultsCh2FreqLow, noiseTestResultsCh2FreqHigh));
    } else {
        qDebug().noquote() << "NoiseSelfTestContainer::updateChannelResult - no such channel: " + QString::number(channel);
    }
}

// The grade and the time of the test that heard the most noise: "Good" below 20 mV, "Poor" below 40 mV,
// "Bad" from 40 mV up, "-/-" when that test has not run.
QString NoiseSelfTestContainer::summaryText(const NoiseSelfTestResults* low, const NoiseSelfTestResults* high)
{
    const double candidates[] = { low->getExternalNoiseAvg(), low->getInternalNoiseAvg(),
                                  high->getExternalNoiseAvg(), high->getInternalNoiseAvg() };
    double maximum = 0.0;
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        if (candidates[i] > maximum) {
            maximum = candidates[i];
            index = i;
        }
    }
    const QString testDateTime = index < 2 ? low->getTestDateTime() : high->getTestDateTime();
    if (testDateTime == notTested)
        return QStringLiteral("-/- ");

    QString grade;
    if (maximum < 20.0)
        grade = QStringLiteral("Good");
    else if (maximum < 40.0)
        grade = QStringLiteral("Poor");
    else
        grade = QStringLiteral("Bad");
    return grade + QLatin1Char(' ') + testTimeText(testDateTime);
}

// "20_Dec_09_(18:59:49)" gives "09.Dec.2020 18:59:49"; a text of another form gives the empty text.
// Month names are English whatever the machine's locale. Date and time are read apart, so that no
// daylight-saving rule of the machine can shift or drop a time; the two-digit year is one of 2000 to 2099.
QString NoiseSelfTestContainer::testTimeText(const QString& testDateTime)
{
    const QLocale english(QLocale::English);
    const QDate date = english.toDate(QStringLiteral("20") + testDateTime.section(QLatin1Char('('), 0, 0),
                                      QStringLiteral("yyyy_MMM_dd_"));
    const QTime time = english.toTime(testDateTime.section(QLatin1Char('('), 1), QStringLiteral("HH:mm:ss)"));
    if (!date.isValid() || !time.isValid())
        return QString();
    return english.toString(QDateTime(date, time, Qt::UTC), QStringLiteral("dd.MMM.yyyy HH:mm:ss"));
}

QString NoiseSelfTestContainer::getNoiseResultCH1() const
{
    return noiseResultCH1;
}

QString NoiseSelfTestContainer::getNoiseResultCH2() const
{
    return noiseResultCH2;
}

NoiseSelfTestResults* NoiseSelfTestContainer::getNoiseTestResultsCh1FreqLow() const
{
    return noiseTestResultsCh1FreqLow;
}

NoiseSelfTestResults* NoiseSelfTestContainer::getNoiseTestResultsCh2FreqLow() const
{
    return noiseTestResultsCh2FreqLow;
}

NoiseSelfTestResults* NoiseSelfTestContainer::getNoiseTestResultsCh1FreqHigh() const
{
    return noiseTestResultsCh1FreqHigh;
}

NoiseSelfTestResults* NoiseSelfTestContainer::getNoiseTestResultsCh2FreqHigh() const
{
    return noiseTestResultsCh2FreqHigh;
}

void NoiseSelfTestContainer::setNoiseResultCH1(const QString& value)
{
    noiseResultCH1 = value;
    emit NoiseResultCH1Changed(value);
}

void NoiseSelfTestContainer::setNoiseResultCH2(const QString& value)
{
    noiseResultCH2 = value;
    emit NoiseResultCH2Changed(value);
}
