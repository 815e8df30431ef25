/*
 * Builds the ping record from two child objects and turns it into text or a date. Both
 * constructors register the child types, make the children QObject children of the record, so that
 * they are deleted with it, and mark every property invalid. The serializers adjust only the end
 * of the base class's text.
 */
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
    // Copied rather than shared, since with shared pointers a change to one record would show in
    // the other and both would claim the same children.
    timestamp = new HistoryDatetimePoint(*other.timestamp);
    timestamp->setParent(this);
    generalData = new GeneralHistoryDataPoint(*other.generalData);
    generalData->setParent(this);
    setAllPropertiesValid(false);
}

QDateTime ESHistoryPoint::dateTime() const
{
    // The time text "14-07-09-120" is read as 14:07:09.120. An unreadable date makes the result
    // invalid, while an unreadable time becomes midnight.
    return QDateTime(QDate::fromString(timestamp->DateStamp(), QStringLiteral("dd-MM-yyyy")),
                     QTime::fromString(timestamp->TimeStamp(), QStringLiteral("hh-mm-ss-zzz")), Qt::LocalTime);
}

QString ESHistoryPoint::serializeWithLineBreaks()
{
    QString text = HistorySerializableClass::serializeWithLineBreaks();
    // With a parent the record is nested, and its comma stays to separate what follows.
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
