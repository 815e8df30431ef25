/*
 * Checks the declared properties of the received and outgoing stores against two tables, and the
 * values the stores derive: positions in degrees, UTC and local date-times and zone offsets. The
 * stores are singletons that keep what earlier slots wrote, so the declaration order of the slots
 * matters, and some tests restore or reuse the values in them. The real validity timer is stopped
 * in initTestCase; time passes only when tick fires its timeout by hand. valueOf is the common way
 * from a property name to the value object, and it depends on the pointer registrations that one
 * of the slots checks.
 */
#include <cmath>

#include <QtTest>

#include <climits>

#include "data/ValidatedProperty.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/PtlvDptData.h"
#include "nmea/ZdaData.h"

namespace {

// One expected property: its name, the class of the value object behind it, and the text of the
// class info entry with the same name. storesFollowTheirTables compares rows by position, so a
// row's place in its table matters as much as its content.
struct PropertyRow {
    const char* name;
    const char* className;
    const char* classInfo;
};

// The tables of the two stores, in declaration order.
const QList<PropertyRow> nmeaDataTable{
        {"UtcOfPosition", "ValidatedFloatProperty", "type=float"},
        {"Latitude", "ValidatedFloatProperty", "type=float"},
        {"NorthOrSouth", "ValidatedStringProperty", "type=string"},
        {"Longitude", "ValidatedFloatProperty", "type=float"},
        {"EastOrWest", "ValidatedStringProperty", "type=string"},
        {"SpeedOverGroundKnots", "ValidatedFloatProperty", "type=float"},
        {"SpeedOverGroundKmPerH", "ValidatedFloatProperty", "type=float"},
        {"CourseOverGroundTrue", "ValidatedFloatProperty", "type=float"},
        {"CourseOverGroundMagnetic", "ValidatedFloatProperty", "type=float"},
        {"THS_HeadingTrue", "ValidatedFloatProperty", "type=float"},
        {"THS_ModeIndicator", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V"},
        {"HDT_HeadingTrueString", "ValidatedStringProperty", "type=string validator=T{1,1} fixedLength=1"},
        {"HDT_HeadingTrue", "ValidatedFloatProperty", "type=float"},
        {"LongitudinalWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"TransverseWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"SternTransverseWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusSternWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"VBWX_Vp1LongitudinalWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"VBWX_Vp1StatusWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"LongitudinalGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"TransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusGroundSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"SternTransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusSternGroundSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"IIVBW_TransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerFathoms", "ValidatedFloatProperty", "type=float"},
        {"OffsetFromTransducerMeters", "ValidatedFloatProperty", "type=float"},
        {"MaximumRangeScale", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceFathoms", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelFathoms", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerMetersFromLOG", "ValidatedFloatProperty", "type=float"},
        {"MTW_WaterTemperature", "ValidatedFloatProperty", "type=float"},
        {"MTWF_WaterTemperature", "ValidatedFloatProperty", "type=float"},
        {"ROT", "ValidatedFloatProperty", "type=float"},
        {"VLW_TotalCumulativeWaterDistance", "ValidatedFloatProperty", "type=float"},
        {"VLW_TotalCumulativeWaterDistanceString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"VLW_WaterDistanceSinceReset", "ValidatedFloatProperty", "type=float"},
        {"VLW_WaterDistanceSinceResetString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"VLW_TotalCumulativeGroundDistance", "ValidatedFloatProperty", "type=float"},
        {"VLW_TotalCumulativeGroundDistanceString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"VLW_GroundDistanceSinceReset", "ValidatedFloatProperty", "type=float"},
        {"VLW_GroundDistanceSinceResetString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"GSA_PDOP", "ValidatedFloatProperty", "type=float"},
        {"GSA_HDOP", "ValidatedFloatProperty", "type=float"},
        {"GSA_VDOP", "ValidatedFloatProperty", "type=float"},
        {"GST_RMS", "ValidatedFloatProperty", "type=float"},
        {"NumberOfSatellitesInUse", "ValidatedIntProperty", "type=int validator=0;12"},
        {"HorizontalDilutionOfPrecision", "ValidatedFloatProperty", "type=float"},
};

// Close to the received table but not a copy. Several names lose their sentence prefix
// (HDT_HeadingTrue becomes HeadingTrue), the echo strength and the transducer frequency and
// position exist only here, and the GSA, GST and satellite values are absent.
const QList<PropertyRow> nmeaOutputDataTable{
        {"UtcOfPosition", "ValidatedFloatProperty", "type=float"},
        {"Latitude", "ValidatedFloatProperty", "type=float"},
        {"NorthOrSouth", "ValidatedStringProperty", "type=string"},
        {"Longitude", "ValidatedFloatProperty", "type=float"},
        {"EastOrWest", "ValidatedStringProperty", "type=string"},
        {"SpeedOverGroundKnots", "ValidatedFloatProperty", "type=float"},
        {"SpeedOverGroundKmPerH", "ValidatedFloatProperty", "type=float"},
        {"CourseOverGroundTrue", "ValidatedFloatProperty", "type=float"},
        {"CourseOverGroundMagnetic", "ValidatedFloatProperty", "type=float"},
        {"THS_ModeIndicator", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AEMSV]{1,1} fixedLength=1 defaultValue=V"},
        {"HeadingTrueString", "ValidatedStringProperty", "type=string validator=T{1,1} fixedLength=1"},
        {"HeadingTrue", "ValidatedFloatProperty", "type=float"},
        {"LongitudinalWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"TransverseWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"SternTransverseWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusSternWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"Vp1LongitudinalWaterSpeed", "ValidatedFloatProperty", "type=float"},
        {"Vp1StatusWaterSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"LongitudinalGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"TransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusGroundSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"SternTransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"StatusSternGroundSpeed", "ValidatedStringProperty", "type=string canBeNullField=false validator=[AV]{1,1} fixedLength=1 defaultValue=V"},
        {"IIVBW_TransverseGroundSpeed", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwTransducerFathoms", "ValidatedFloatProperty", "type=float"},
        {"OffsetFromTransducerMeters", "ValidatedFloatProperty", "type=float"},
        {"MaximumRangeScale", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwSurfaceFathoms", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelFeet", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelMeters", "ValidatedFloatProperty", "type=float"},
        {"DepthBlwKeelFathoms", "ValidatedFloatProperty", "type=float"},
        {"BottomEchoStrength", "ValidatedIntProperty", "type=int"},
        {"TransducerFrequency", "ValidatedIntProperty", "type=int"},
        {"TransducerPosition", "ValidatedStringProperty", "type=string"},
        {"DepthBlwTransducerMetersFromLOG", "ValidatedFloatProperty", "type=float"},
        {"ROT", "ValidatedFloatProperty", "type=float"},
        {"TotalCumulativeWaterDistance", "ValidatedFloatProperty", "type=float"},
        {"TotalCumulativeWaterDistanceString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"WaterDistanceSinceReset", "ValidatedFloatProperty", "type=float"},
        {"WaterDistanceSinceResetString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"TotalCumulativeGroundDistance", "ValidatedFloatProperty", "type=float"},
        {"TotalCumulativeGroundDistanceString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"GroundDistanceSinceReset", "ValidatedFloatProperty", "type=float"},
        {"GroundDistanceSinceResetString", "ValidatedStringProperty", "type=string validator=N{1,1} fixedLength=1"},
        {"WaterTemperature", "ValidatedFloatProperty", "type=float"},
};

// Moves validity time on by count timeouts without waiting. The direct connection runs the
// connected slots before invokeMethod returns, so callers can check validity straight afterwards.
// The signal is invoked by name because QTimer::timeout is private and cannot be emitted from
// outside. A failed QVERIFY here leaves only this helper, not the calling test.
void tick(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection));
}

// Reads the property as a QVariant and takes the pointer out as a QObject*, which works only for
// types that the meta-type system knows as pointers to QObject. The result is null for an unknown
// name or for an object that is not a ValidatedProperty.
ValidatedProperty* valueOf(const QObject* store, const char* name)
{
    return qobject_cast<ValidatedProperty*>(store->property(name).value<QObject*>());
}

} // namespace

// The received and outgoing data stores and the ZDA store.
class TestNmeaDataStores : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Has to stay directly after initTestCase. Qt Test follows the order of these declarations,
    // not that of the definitions below, and this test needs stores in their initial state.
    void statusValuesStartValidAndLapse();
    void storesFollowTheirTables_data();
    void storesFollowTheirTables();
    void pointerTypesAreRegistered();
    void positionInDegrees_data();
    void positionInDegrees();
    // Runs after positionInDegrees and relies on that test putting the position values back.
    void positionBeforeAnyIsNegativeZero();
    void channelStores();
    void zdaDateTimes();
    void zoneOffsets_data();
    // Uses the date and time that zdaDateTimes leaves in the store, so it has to come after that
    // test and before fieldsBeyondAnyDayOrZone, which ends with an invalid time.
    void zoneOffsets();
    void fieldsBeyondAnyDayOrZone_data();
    void fieldsBeyondAnyDayOrZone();
    void zdaValuesLastSixtySeconds();
};

void TestNmeaDataStores::initTestCase()
{
    NmeaData::instance();
    NmeaOutputData::instance();
    // From here on validity changes only through tick, which makes the expiry tests independent of
    // how long the run takes.
    ValidatedProperty::validityTimer()->stop();
}

void TestNmeaDataStores::storesFollowTheirTables_data()
{
    QTest::addColumn<QObject*>("store");
    QTest::addColumn<int>("rowsExpected");
    // The cast is needed because Qt Test checks the streamed type against the column type, and a
    // NmeaData* is not accepted for a QObject* column.
    QTest::newRow("NmeaData") << static_cast<QObject*>(NmeaData::instance()) << 55;
    QTest::newRow("NmeaOutputData") << static_cast<QObject*>(NmeaOutputData::instance()) << 50;
}

void TestNmeaDataStores::storesFollowTheirTables()
{
    QFETCH(QObject*, store);
    QFETCH(int, rowsExpected);
    // The expected count also selects the table. When a property is added to NmeaData, the 55 here
    // has to change together with the one in the data function, or the NmeaData row is compared
    // with the output table.
    const QList<PropertyRow>& table = rowsExpected == 55 ? nmeaDataTable : nmeaOutputDataTable;
    QCOMPARE(table.size(), rowsExpected);
    const QMetaObject* meta = store->metaObject();
    // The meta-object also counts the objectName property inherited from QObject, hence the
    // subtraction: 56 properties for 55 rows.
    QCOMPARE(meta->propertyCount() - 1, table.size());
    QCOMPARE(meta->classInfoCount(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const PropertyRow& row = table.at(i);
        // Property 0 is objectName, so row i belongs to property i + 1, while class info starts at
        // 0. Row 0, UtcOfPosition, is thus property 1 and class info 0. This ties the declaration
        // order of both lists to the table.
        QCOMPARE(meta->property(i + 1).name(), row.name);
        QCOMPARE(meta->classInfo(i).name(), row.name);
        QCOMPARE(meta->classInfo(i).value(), row.classInfo);
        ValidatedProperty* value = valueOf(store, row.name);
        QVERIFY2(value, row.name);
        QCOMPARE(value->metaObject()->className(), row.className);
        // The store is the QObject parent of its values, so they are deleted together with it.
        QCOMPARE(value->parent(), store);
    }
    QCOMPARE(store->parent(), nullptr);
}

void TestNmeaDataStores::pointerTypesAreRegistered()
{
    for (const char* name :
         {"ValidatedProperty *", "ValidatedIntProperty *", "ValidatedFloatProperty *", "ValidatedStringProperty *"}) {
        // The lookup by name succeeds only if the type has been registered by the time this test
        // runs.
        const int type = QMetaType::type(name);
        QVERIFY2(type != QMetaType::UnknownType, name);
        // This flag is what lets valueOf take a QObject* out of a QVariant that holds one of these
        // pointer types.
        QVERIFY(QMetaType::typeFlags(type) & QMetaType::PointerToQObject);
    }
}

void TestNmeaDataStores::positionInDegrees_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("northOrSouth");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("eastOrWest");
    QTest::addColumn<double>("latitudeDegrees");
    QTest::addColumn<double>("longitudeDegrees");
    // The input packs degrees and minutes into one number. 5930.5 is 59 degrees and 30.5 minutes,
    // so 59 + 30.5 / 60 = 59.508333; 1045.25 is 10 + 45.25 / 60 = 10.754167. West and south turn
    // the sign.
    QTest::newRow("north west") << 5930.5 << "N" << 1045.25 << "W" << 59.508333 << -10.754167;
    QTest::newRow("south east") << 5930.5 << "S" << 1045.25 << "E" << -59.508333 << 10.754167;
    // The sign is positive only for an exact capital N or E. Lower-case letters fall on the
    // negative side, just like S and W.
    QTest::newRow("lower-case letters are no hemisphere") << 5930.5 << "n" << 1045.25 << "e" << -59.508333
                                                          << -10.754167;
}

void TestNmeaDataStores::positionInDegrees()
{
    QFETCH(double, latitude);
    QFETCH(QString, northOrSouth);
    QFETCH(double, longitude);
    QFETCH(QString, eastOrWest);
    QFETCH(double, latitudeDegrees);
    QFETCH(double, longitudeDegrees);
    NmeaData* data = NmeaData::instance();
    // Latitude and hemisphere are saved so that the end of the test can put them back for the
    // tests that follow.
    const double latitudeBefore = data->Latitude->value();
    const QString hemisphereBefore = data->NorthOrSouth->value();
    data->Latitude->setValue(latitude);
    data->NorthOrSouth->setValue(northOrSouth);
    data->Longitude->setValue(longitude);
    data->EastOrWest->setValue(eastOrWest);
    // The expected degrees are rounded to six decimals, so an exact comparison would fail; the
    // tolerance is wide enough for that rounding.
    QVERIFY(qAbs(data->getLatitudeDegrees() - latitudeDegrees) < 1e-5);
    QVERIFY(qAbs(data->getLongitudeDegrees() - longitudeDegrees) < 1e-5);
    // Validity plays no part.
    data->Latitude->setValid(false);
    // The same result is expected from an invalid latitude, so a caller that cares about validity
    // has to check it separately.
    QVERIFY(qAbs(data->getLatitudeDegrees() - latitudeDegrees) < 1e-5);
    data->Latitude->setValue(latitudeBefore);
    data->NorthOrSouth->setValue(hemisphereBefore);
    // Zero and an empty letter are the state that positionBeforeAnyIsNegativeZero expects to find
    // for the longitude.
    data->Longitude->setValue(0);
    data->EastOrWest->setValue(QString());
}

void TestNmeaDataStores::positionBeforeAnyIsNegativeZero()
{
    NmeaData* data = NmeaData::instance();
    QCOMPARE(data->getLatitudeDegrees(), 0.0);
    // With no hemisphere letter the negative branch applies, and negating 0.0 gives -0.0. The
    // comparison above treats both zeros as equal, so only the sign bit can tell them apart.
    QVERIFY(std::signbit(data->getLatitudeDegrees()));
    QCOMPARE(data->getLongitudeDegrees(), 0.0);
    QVERIFY(std::signbit(data->getLongitudeDegrees()));
}

void TestNmeaDataStores::channelStores()
{
    NmeaData* data = NmeaData::instance();
    PtlvDptData* channel1 = data->getPtlvDptData(1);
    PtlvDptData* channel2 = data->getPtlvDptData(2);
    QVERIFY(channel1 && channel2 && channel1 != channel2);
    // Channel numbers outside 1 and 2 are not rejected: both 0 and 3 give the store of channel 2,
    // so a caller never gets null for them.
    QCOMPARE(data->getPtlvDptData(0), channel2);
    QCOMPARE(data->getPtlvDptData(3), channel2);
    QCOMPARE(channel1->parent(), data);
    QCOMPARE(data->getZdaData()->parent(), data);
    QCOMPARE(data->getPtlvDatData(), nullptr);
}

void TestNmeaDataStores::zdaDateTimes()
{
    ZdaData* zda = NmeaData::instance()->getZdaData();
    // The time is packed as hhmmss with a fraction: 143005.00 stands for 14:30:05.
    zda->Utc->setValue(143005.00);
    zda->Day->setValue(11);
    zda->Month->setValue(12);
    zda->Year->setValue(2026);
    zda->LocalHoursOffset->setValue(-2);
    zda->LocalMinutesOffset->setValue(30);
    const QDateTime utc = zda->getUtcDateTime();
    QCOMPARE(utc, QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5), Qt::UTC));
    QCOMPARE(utc.timeSpec(), Qt::UTC);
    const QDateTime local = zda->getLocalDateTime();
    // The zone fields carry the opposite sign of the usual offset from UTC. Hours -2 with minutes
    // 30 mean 2 h 30 min ahead, so 7200 + 1800 = 9000 seconds, and 14:30:05 UTC becomes 17:00:05
    // local time.
    QCOMPARE(local.offsetFromUtc(), 9000);
    QCOMPARE(local.time(), QTime(17, 0, 5));
    // QDateTime compares moments in time, so the two are equal although their clock times differ.
    // That is also why the time spec and the offset are checked on their own.
    QCOMPARE(local, utc);

    zda->Utc->setValue(235959.99);
    // The fraction of a second is dropped, not rounded; rounding 59.99 up would carry the time
    // into the next day.
    QCOMPARE(zda->getUtcDateTime().time(), QTime(23, 59, 59, 0));

    // The minutes are still 30, so the offset would be -(99 * 3600 + 30 * 60) = -358200 seconds,
    // and the local date-time has to be invalid.
    zda->LocalHoursOffset->setValue(99);  // no time zone
    QVERIFY(!zda->getLocalDateTime().isValid());
}

// Received fields far beyond a day or a zone: no date-time, and an offset held within an int.
void TestNmeaDataStores::fieldsBeyondAnyDayOrZone_data()
{
    QTest::addColumn<double>("utc");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("offset");
    // The offset is the negated zone, so the largest hours run into the lowest int. The product
    // with 3600 does not fit in an int, and the result has to stop at the limit instead of
    // wrapping round.
    QTest::newRow("hours at the largest int") << 120000.0 << INT_MAX << 0 << INT_MIN;
    QTest::newRow("hours at the lowest int") << 120000.0 << INT_MIN << 0 << INT_MAX;
    QTest::newRow("minutes at the largest int") << 120000.0 << 0 << INT_MAX << INT_MIN;
    // Negative hours make the minutes count as negative too. Here that flips the lowest int to a
    // large positive number of minutes, and the final negation brings the offset down to INT_MIN.
    QTest::newRow("minutes at the lowest int") << 120000.0 << -1 << INT_MIN << INT_MIN;
    // 235959 is the last whole second of a day, so 240000 is the first value to be refused. The
    // time rows keep a zero zone so that only the time can make the result invalid.
    QTest::newRow("time one past the day") << 240000.0 << 0 << 0 << 0;
    QTest::newRow("time of 1e30") << 1e30 << 0 << 0 << 0;
    QTest::newRow("negative time") << -1.0 << 0 << 0 << 0;
}

void TestNmeaDataStores::fieldsBeyondAnyDayOrZone()
{
    QFETCH(double, utc);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, offset);
    ZdaData* zda = NmeaData::instance()->getZdaData();
    zda->Utc->setValue(utc);
    zda->Day->setValue(11);
    zda->Month->setValue(12);
    zda->Year->setValue(2026);
    zda->LocalHoursOffset->setValue(hours);
    zda->LocalMinutesOffset->setValue(minutes);
    QCOMPARE(zda->getLocalOffsetSeconds(), offset);
    // Either a zone or a time out of range is enough to make the local date-time invalid, so this
    // holds for each row.
    QVERIFY(!zda->getLocalDateTime().isValid());
    // The UTC date-time does not depend on the zone fields: the four rows with extreme offsets use
    // 12:00:00 and must still give a valid one.
    QCOMPARE(zda->getUtcDateTime().isValid(), utc >= 0.0 && utc < 240000.0);
}

void TestNmeaDataStores::zoneOffsets_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("offset");
    // The offset is the negated sum of the fields: -(5 * 3600 + 15 * 60) = -18900.
    QTest::newRow("5 15") << 5 << 15 << -18900;
    QTest::newRow("0 30") << 0 << 30 << -1800;
    // The minutes are sent unsigned and take the sign of the hours: -(-7200 - 1800) = 9000. Adding
    // them with their own sign would give 5400. Zero hours count as positive, as the row above
    // shows.
    QTest::newRow("-2 30") << -2 << 30 << 9000;
}

void TestNmeaDataStores::zoneOffsets()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, offset);
    ZdaData* zda = NmeaData::instance()->getZdaData();
    zda->LocalHoursOffset->setValue(hours);
    zda->LocalMinutesOffset->setValue(minutes);
    QCOMPARE(zda->getLocalOffsetSeconds(), offset);
    // Only the zone is written here, so the date and time are those that zdaDateTimes left behind.
    QCOMPARE(zda->getLocalDateTime().offsetFromUtc(), offset);
}

void TestNmeaDataStores::zdaValuesLastSixtySeconds()
{
    ZdaData* zda = NmeaData::instance()->getZdaData();
    const QList<ValidatedProperty*> values{zda->Utc, zda->Day, zda->Month, zda->Year, zda->LocalHoursOffset,
                                           zda->LocalMinutesOffset};
    // The text "1" is acceptable to all six fields. Parsing it makes each value valid afresh, so
    // they all start their lifetime at the same tick.
    for (ValidatedProperty* value : values)
        QCOMPARE(value->fromString("1"), int(ValidatedProperty::Accepted));
    QVERIFY(zda->areAllPropertiesValid());
    tick(59);
    QVERIFY(zda->areAllPropertiesValid());
    // The values are checked after 59 and after 61 ticks, so the test does not fix what happens on
    // the 60th.
    tick(2);
    for (ValidatedProperty* value : values)
        QVERIFY(!value->isValid());
    QVERIFY(!zda->areAllPropertiesValid());
}

void TestNmeaDataStores::statusValuesStartValidAndLapse()
{
    // Runs first, before anything else ticks or writes the stores.
    QList<ValidatedProperty*> statuses;
    for (QObject* store : {static_cast<QObject*>(NmeaData::instance()), static_cast<QObject*>(NmeaOutputData::instance())}) {
        // The list collects the statuses of both stores, so the size before each store is needed
        // to count its own six.
        const int before = statuses.size();
        const QMetaObject* meta = store->metaObject();
        // Starts at 1 to skip objectName, which has no class info; the entry for property i is
        // therefore i - 1.
        for (int i = 1; i < meta->propertyCount(); ++i) {
            ValidatedProperty* value = valueOf(store, meta->property(i).name());
            // The class info decides what to expect: values with the default V are valid from the
            // start and read V, and the others have to start invalid.
            if (QByteArray(meta->classInfo(i - 1).value()).contains("defaultValue=V")) {
                statuses << value;
                QVERIFY(value->isValid());
                QCOMPARE(value->toString(), QString("V"));
            } else {
                QVERIFY2(!value->isValid(), meta->property(i).name());
            }
        }
        QCOMPARE(statuses.size() - before, 6);
    }
    // Ten ticks leave the defaults valid and the eleventh ends them, a much shorter life than that
    // of the ZDA values.
    tick(10);
    for (ValidatedProperty* status : statuses)
        QVERIFY(status->isValid());
    tick(1);
    for (ValidatedProperty* status : statuses) {
        QVERIFY(!status->isValid());
        // Lapsing takes away only the validity; the text V stays readable.
        QCOMPARE(status->toString(), QString("V"));
    }
}

QTEST_GUILESS_MAIN(TestNmeaDataStores)
#include "tst_nmeadatastores.moc"
