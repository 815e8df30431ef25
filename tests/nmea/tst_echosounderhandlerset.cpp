/*
 * Pins down which handlers the container holds for this unit, which data objects they read and
 * write, and which message classes are registered. The container is compared with key lists from a
 * helper header, in which proprietary keys carry the prefix PTLV. Handlers and message classes are
 * separate tables: a formatter can have a message class and still no handler, as VBWX does. The
 * shared data and the container are created once in initTestCase() and only read afterwards.
 */
#include "../logging/ThrownText.h"
#include "HandlerSets.h"
#include "data/ESRuntime.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaMessage.h"
#include "nmea/NmeaOutputData.h"

// The handlers of this build's unit (an echosounder display unit), and the sentence classes that the
// program's library registers.
class TestEchosounderHandlerSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected sets hold for this kind of unit only. Qt Test runs no test function after a
        // failed initTestCase(), so a wrong build stops here instead of failing on every key.
        QVERIFY(SystemInformation::instance()->isSoftwareCU && SystemInformation::instance()->isHdx200);
        ESDataClass::instance();
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    void standardAndProprietaryTables()
    {
        const QStringList keys = filedHandlerKeys();
        QCOMPARE(keys, sorted(echosounderHandlerKeys() + commonHandlerKeys()));
        // The counts are fixed as numbers beside the key lists, so an entry added to or lost from
        // both the lists and the container still shows up.
        QCOMPARE(keys.filter(QRegularExpression("^PTLV")).size(), 19);
        QCOMPARE(NmeaHandlerContainer::instance()->getHandlers().size(), 43);
        QVERIFY(!NmeaHandlerContainer::instance()->getHandler("PTLV", "VBWX"));
    }

    void storesAndPeriodicFlagsSetByTheBuilder_data()
    {
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<QObject*>("receiveStore");
        QTest::addColumn<QObject*>("outputStore");
        // Declared as QObject* because the rows must supply exactly the column's type; the casts
        // in the rows below serve the same purpose.
        QObject* runtime = ESDataClass::instance()->getRuntime();
        QTest::newRow("THS on the runtime data") << "THS" << runtime << runtime;
        QTest::newRow("DAT on the runtime data") << "DAT" << runtime << runtime;
        // VBW stores what it receives in one object and sends from another, while VTG uses the
        // received data for both directions.
        QTest::newRow("VBW keeps its stores")
            << "VBW" << static_cast<QObject*>(NmeaData::instance()) << static_cast<QObject*>(NmeaOutputData::instance());
        QTest::newRow("VTG") << "VTG" << static_cast<QObject*>(NmeaData::instance())
                             << static_cast<QObject*>(NmeaData::instance());
    }
    void storesAndPeriodicFlagsSetByTheBuilder()
    {
        QFETCH(QString, formatter);
        NmeaHandler* handler = NmeaHandlerContainer::instance()->getHandler("SD", formatter);
        QVERIFY(handler);
        // QTEST compares with the named column of the current row, here by pointer, so an equal
        // but different object would fail.
        QTEST(handler->getReceiveStore(), "receiveStore");
        QTEST(handler->getOutputStore(), "outputStore");
        QVERIFY(!handler->isPeriodic());
    }

    // A set's key without its row in the class table is refused by name, which ends the start, instead of
    // calling a handler class that is not there.
    void keyWithoutHandlerClassIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("proprietary sentence with a message class but no row") << "PTLVVBWX";
        QTest::newRow("handler made by its set on a setup object") << "PTLVSNF";
    }
    void keyWithoutHandlerClassIsRefused()
    {
        QFETCH(QString, key);
        QObject parent;
        QCOMPARE(thrownText([&] { NmeaHandlerContainer::createRow(key, &parent); }),
                 QString("NmeaHandlerContainer: no creator for handler \"%1\"").arg(key));
        // The refusal must come before anything is built: a handler already created would be left
        // behind as a child of the parent.
        QVERIFY(parent.children().isEmpty());
    }

    // A self-registration that the linker dropped would leave its formatter out.
    void registriesOfTheLibrary()
    {
        // DPT and DAT occur in both maps with different classes, so the talker decides which
        // registry is searched: GP with DPT gives MsgDpt, PTLV with DPT gives MsgPtlvDpt.
        const QMap<QString, QString> standard{
            {"ACK", "MsgAck"}, {"DAT", "MsgDat"}, {"GGA", "MsgGga"}, {"GLL", "MsgGll"}, {"VTG", "MsgVtg"},
            {"HDT", "MsgHdt"}, {"THS", "MsgThs"}, {"VBW", "MsgVbw"}, {"ACN", "MsgAcn"}, {"DBT", "MsgDbt"},
            {"DPT", "MsgDpt"}, {"ALF", "MsgAlf"}, {"ALR", "MsgAlr"}, {"HBT", "MsgHbt"}, {"ALC", "MsgAlc"},
            {"ARC", "MsgArc"}, {"ZDA", "MsgZda"}, {"DDC", "MsgDdc"}, {"DBS", "MsgDbs"}, {"DBK", "MsgDbk"},
            {"XDR", "MsgXdr"}, {"RMC", "MsgRmc"}, {"ROT", "MsgRot"}, {"VLW", "MsgVlw"}, {"GSA", "MsgGsa"},
            {"GSV", "MsgGsv"}, {"GST", "MsgGst"}, {"SRP", "MsgSrp"}, {"MTW", "MsgMtw"}, {"VHW", "MsgVhw"},
            {"CUR", "MsgCur"}, {"IIVBW", "MsgIivbw"}, {"DTM", "MsgDtm"}};
        const QMap<QString, QString> proprietary{
            {"SFICHK", "MsgPtlvSfiChk"},    {"SFITKN", "MsgPtlvSfiTkn"},   {"SFIACK", "MsgPtlvSfiAck"},
            {"PAIR", "MsgPtlvPair"},         {"DPT", "MsgPtlvDpt"},         {"SLP", "MsgPtlvSlp"},
            {"GCF", "MsgPtlvGcf"},           {"CFGR", "MsgPtlvCfgr"},       {"SCF", "MsgPtlvScf"},
            {"ERRORTABLE", "MsgPtlvErrortable"}, {"ERRORCODE", "MsgPtlvErrorcode"},
            {"VMPCGTER", "MsgPtlvVmpcgter"}, {"MACA", "MsgPtlvMaca"},       {"SFICHANGE", "MsgPtlvSfiChange"},
            {"DEVSTART", "MsgPtlvDevStart"}, {"REBOOT", "MsgPtlvReboot"},   {"ICM", "MsgPtlvIcm"},
            {"RSTT", "MsgPtlvRstt"},         {"STL", "MsgPtlvStl"},         {"RSTO", "MsgPtlvRsto"},
            {"VBWX", "MsgPtlvVbwx"},         {"PARA", "MsgPtlvPara"},       {"VBWF", "MsgPtlvVbwf"},
            {"MTWF", "MsgPtlvMtwf"},         {"DAT", "MsgPtlvDat"},         {"SNF", "MsgPtlvSnf"},
            {"CFG", "MsgPtlvCfg"},           {"TST", "MsgPtlvTst"},         {"SYC", "MsgPtlvSyc"}};
        // A key listed twice would overwrite its first entry in the map without notice; the sizes
        // catch that.
        QCOMPARE(standard.size(), 33);
        QCOMPARE(proprietary.size(), 29);
        // QMap returns its keys in ascending order, so the registry's keys are sorted to match.
        QCOMPARE(sorted(NmeaMessage::getStandardCreators().keys()), standard.keys());
        QCOMPARE(sorted(NmeaMessage::getProprietaryCreators().keys()), proprietary.keys());
        for (const auto& registry : {std::make_pair(QString("GP"), standard), std::make_pair(QString("PTLV"), proprietary)}) {
            for (auto it = registry.second.cbegin(); it != registry.second.cend(); ++it) {
                // Each message is owned by the loop and deleted at the end of its round.
                QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage(registry.first, it.key()));
                QVERIFY2(message, qPrintable(it.key()));
                // The meta-object gives the name of the actual class only if that class has its
                // own Q_OBJECT; without it the name of a base class would appear here.
                QCOMPARE(QString::fromLatin1(message->metaObject()->className()), it.value());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestEchosounderHandlerSet)
#include "tst_echosounderhandlerset.moc"
