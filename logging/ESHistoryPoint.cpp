#include "logging/ESHistoryPoint.h"

#include <QMetaType>

namespace {

// The parser knows the two child properties by their registered QObject-pointer types.
void registerChildTypes()
{
    static const bool registered = [] {
        if (QMetaType::type("HistoryDatetimePoint") == QMetaType::UnknownType) {
            qRegisterMetaType<HistoryDatetimePoint>("HistoryDatetimePoint");
            qRegisterMetaType<GeneralHistoryDataPoint>("GeneralHistoryDataPoint");
            qRegisterMetaType<HistoryDatetimePoint*>("HistoryDatetimePoint*");
            qRegisterMetaType<GeneralHistoryDataPoint*>("GeneralHistoryDataPoint*");
        }
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

ESHistoryPoint::ESHistoryPoint(QObject* parent)
    : HistorySerializableClass(parent)
{
    registerChildTypes();
    timestamp = new HistoryDatetimePoint(this);
    generalData = new GeneralHistoryDataPoint(this);
    setAllPropertiesValid(false);
}

ESHistoryPoint::ESHistoryPoint(const ESHistoryPoint& other)
    : HistorySerializableClass(other)
{
    registerChildTypes();
    timestamp = new HistoryDatetimePoint(*other.timestamp);
    timestamp->setParent(this);
    generalData = new GeneralHistoryDataPoint(*other.generalData);
    generalData->setParent(this);
    setAllPropertiesValid(false);
}

ESHistoryPoint::ESHistoryPoint(const ESPingRecord& value, QObject* parent)
    : ESHistoryPoint(parent)
{
    timestamp->setDateStamp(value.dateStamp);
    timestamp->setTimeStamp(value.timeStamp);
    generalData->setDepthBlwTransducer(value.depthBlwTransducer);
    generalData->setDepthBlwKeel(value.depthBlwKeel);
    generalData->setDepthBlwSurface(value.depthBlwSurface);
    generalData->setBufferRange(value.bufferRange);
    generalData->setCalculatedNoiseLevel(value.calculatedNoiseLevel);
    generalData->setTestNoiseLevel(value.testNoiseLevel);
    generalData->setBestSnr(value.bestSnr);
    generalData->setBestRms(value.bestRms);
    generalData->setBestIndex(value.bestIndex);
    generalData->setSnrPowCorrection(value.snrPowCorrection);
    generalData->setMinSnr(value.minSnr);
    generalData->setNoiseRmsForSnr(value.noiseRmsForSnr);
    generalData->setCalculatedStartingIndex(value.calculatedStartingIndex);
    generalData->setBottomIndex(value.bottomIndex);
    generalData->setBottomDetectionWindowWidth(value.bottomDetectionWindowWidth);
    // A part's own flag passes to every field of the part: the parts first, then the fields.
    setPropertyValid(QStringLiteral("timestamp"), value.isPartValid(ESPingRecord::TimestampPart));
    setPropertyValid(QStringLiteral("generalData"), value.isPartValid(ESPingRecord::GeneralDataPart));
    for (int f = 0; f < ESPingRecord::FieldCount; ++f) {
        const auto field = ESPingRecord::Field(f);
        HistorySerializableClass* part =
            f <= ESPingRecord::TimeStamp ? static_cast<HistorySerializableClass*>(timestamp) : generalData;
        part->setPropertyValid(QLatin1String(ESPingRecord::fieldName(field)), value.isValid(field));
    }
}

ESPingRecord ESHistoryPoint::toValue() const
{
    ESPingRecord value;
    value.dateStamp = timestamp->DateStamp();
    value.timeStamp = timestamp->TimeStamp();
    value.depthBlwTransducer = generalData->DepthBlwTransducer();
    value.depthBlwKeel = generalData->DepthBlwKeel();
    value.depthBlwSurface = generalData->DepthBlwSurface();
    value.bufferRange = generalData->BufferRange();
    value.calculatedNoiseLevel = generalData->CalculatedNoiseLevel();
    value.testNoiseLevel = generalData->TestNoiseLevel();
    value.bestSnr = generalData->BestSnr();
    value.bestRms = generalData->BestRms();
    value.bestIndex = generalData->BestIndex();
    value.snrPowCorrection = generalData->SnrPowCorrection();
    value.minSnr = generalData->MinSnr();
    value.noiseRmsForSnr = generalData->NoiseRmsForSnr();
    value.calculatedStartingIndex = generalData->CalculatedStartingIndex();
    value.bottomIndex = generalData->BottomIndex();
    value.bottomDetectionWindowWidth = generalData->BottomDetectionWindowWidth();
    value.setValid(ESPingRecord::TimestampPart, isPropertyValid(QStringLiteral("timestamp")));
    value.setValid(ESPingRecord::GeneralDataPart, isPropertyValid(QStringLiteral("generalData")));
    for (int f = 0; f < ESPingRecord::FieldCount; ++f) {
        const auto field = ESPingRecord::Field(f);
        const HistorySerializableClass* part =
            f <= ESPingRecord::TimeStamp ? static_cast<const HistorySerializableClass*>(timestamp) : generalData;
        value.setValid(f, part->isPropertyValid(QLatin1String(ESPingRecord::fieldName(field))));
    }
    return value;
}

QDateTime ESHistoryPoint::dateTime() const
{
    return QDateTime(QDate::fromString(timestamp->DateStamp(), QStringLiteral("dd-MM-yyyy")),
                     QTime::fromString(timestamp->TimeStamp(), QStringLiteral("hh-mm-ss-zzz")), Qt::LocalTime);
}

QString ESHistoryPoint::serializeWithLineBreaks()
{
    QString text = HistorySerializableClass::serializeWithLineBreaks();
    if (!parent() && text.endsWith(QLatin1Char(',')))
        text.replace(text.size() - 1, 1, QLatin1Char(';'));
    return text;
}

QString ESHistoryPoint::serializeWithoutLineBreaks()
{
    QString text = HistorySerializableClass::serializeWithoutLineBreaks();
    if (!parent() && text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}
