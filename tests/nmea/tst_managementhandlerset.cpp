/*
 * Looks up handlers in the shared container by talker and formatter and compares each with a table
 * row, then creates messages from the formatters in the wire-format lines. Qt Test runs the
 * private slots in declaration order: initTestCase touches the singletons first, then
 * filedHandlers runs once for each row that filedHandlers_data adds. The last slot goes the other
 * way round, from class name to formatter and back to a class through the message factory.
 */
#include <QtTest>

#include "WireFormatLines.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaMessage.h"

#include <tuple>

// The alert, heartbeat and every unit's management handlers in the handler container, and the wire-format
// line that each of their sentence classes carries.
class TestManagementHandlerSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void filedHandlers_data();
    void filedHandlers();
    void everySentenceClassShowsItsWireFormat();
};

void TestManagementHandlerSet::initTestCase()
{
    ESDataClass::instance();
    NmeaHandlerContainer::instance();
    // With the timer stopped, no value can lapse by the clock while the rows run.
    ValidatedProperty::validityTimer()->stop();
}

void TestManagementHandlerSet::filedHandlers_data()
{
    QTest::addColumn<QString>("talker");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("periodic");
    QTest::addColumn<bool>("sendsOnUdp");
    // The talker here is the lookup key, which can differ from the talker that the handler
    // reports: the VR, II and XX rows all expect SD. The formatter also names the row, so it must
    // stay unique for a failure to point at one handler.
    const QList<std::tuple<const char*, const char*, const char*, bool, bool>> rows{
        {"VR", "ACK", "HandlerAck", false, false},         {"VR", "ACN", "HandlerAcn", false, false},
        {"VR", "ALC", "HandlerAlc", false, false},         {"VR", "ALF", "HandlerAlf", false, false},
        {"VR", "ALR", "HandlerAlr", false, false},         {"VR", "ARC", "HandlerArc", false, false},
        {"VR", "HBT", "HandlerHbt", true, true},           {"II", "DDC", "HandlerDdc", false, true},
        {"XX", "SRP", "HandlerSrp", false, true},          {"PTLV", "PAIR", "HandlerPtlvPair", false, true},
        {"PTLV", "SFIACK", "HandlerPtlvSfiAck", false, true}, {"PTLV", "SFICHK", "HandlerPtlvSfiChk", false, true},
        {"PTLV", "SFITKN", "HandlerPtlvSfiTkn", false, true}, {"PTLV", "SFICHANGE", "HandlerPtlvSfiChange", false, true},
        {"PTLV", "DEVSTART", "HandlerPtlvDevStart", false, true}, {"PTLV", "SLP", "HandlerPtlvSlp", false, false},
        {"PTLV", "GCF", "HandlerPtlvGcf", false, false},   {"PTLV", "SCF", "HandlerPtlvScf", false, false},
        {"PTLV", "CFGR", "HandlerPtlvCfgr", false, true},  {"PTLV", "MACA", "HandlerPtlvMaca", false, false},
        {"PTLV", "REBOOT", "HandlerPtlvReboot", false, true}, {"PTLV", "ICM", "HandlerPtlvIcm", false, false},
        {"PTLV", "PARA", "HandlerPtlvPara", false, false}};
    for (const auto& row : rows) {
        // Qt Test stores a streamed const char* as a QString, which is why these literals fit the
        // QString columns.
        QTest::newRow(std::get<1>(row)) << std::get<0>(row) << std::get<1>(row) << std::get<2>(row)
                                        << std::get<3>(row) << std::get<4>(row);
    }
}

void TestManagementHandlerSet::filedHandlers()
{
    QFETCH(QString, talker);
    QFETCH(QString, formatter);
    QFETCH(QString, className);
    QFETCH(bool, periodic);
    QFETCH(bool, sendsOnUdp);
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    NmeaHandler* handler = container->getHandler(talker, formatter);
    QVERIFY(handler);
    QCOMPARE(QString::fromLatin1(handler->metaObject()->className()), className);
    QCOMPARE(handler->parent(), container);
    // The lookup shows that the handler can be found; the count shows that the container's list
    // holds it exactly once.
    QCOMPARE(container->getHandlers().count(handler), 1);
    QCOMPARE(handler->isPeriodic(), periodic);
    QCOMPARE(handler->isProprietary(), talker == "PTLV");
    QCOMPARE(handler->getTalker(), talker == "PTLV" ? QString("PTLV") : QString("SD"));
    QCOMPARE(handler->getPorts().contains(UDP), sendsOnUdp);
    QCOMPARE(handler->isForwardedOverUdp(), formatter == "DDC");
    // DDC alone has a store, the dimming setup, which serves for both receiving and output. For
    // the other rows both stores have to be null.
    QObject* store = formatter == "DDC" ? ESDataClass::instance()->getLocalSetup()->getDimmingSetup() : nullptr;
    QCOMPARE(handler->getReceiveStore(), store);
    QCOMPARE(handler->getOutputStore(), store);
    QVERIFY(handler->getOwnMessage());
    QCOMPARE(handler->getOwnMessage()->getFormatter(), formatter);
}

void TestManagementHandlerSet::everySentenceClassShowsItsWireFormat()
{
    const QStringList classes{"MsgAlf",         "MsgAlc",          "MsgArc",        "MsgAcn",
                              "MsgAlr",         "MsgAck",          "MsgHbt",        "MsgDdc",
                              "MsgSrp",         "MsgPtlvSfiChk",   "MsgPtlvSfiTkn", "MsgPtlvSfiAck",
                              "MsgPtlvPair",    "MsgPtlvSfiChange", "MsgPtlvDevStart", "MsgPtlvGcf",
                              "MsgPtlvCfgr",    "MsgPtlvScf",      "MsgPtlvMaca",   "MsgPtlvPara",
                              "MsgPtlvSlp",     "MsgPtlvIcm",      "MsgPtlvReboot"};
    const QStringList formatters = wireFormatFormatters(classes);
    // The loop indexes formatters by class position, so a differing count has to end the test
    // here. On failure the message lists the formatters that were found.
    QVERIFY2(formatters.size() == classes.size(), qPrintable(formatters.join(' ')));
    // Each class registers under the formatter its diagram shows.
    for (int i = 0; i < classes.size(); ++i) {
        const bool proprietary = classes.at(i).startsWith("MsgPtlv");
        // The scoped pointer deletes the message after each pass, also when a failed check returns
        // early. MsgPtlvGcf is created with PTLV, for example, and MsgAlf with SD.
        QScopedPointer<NmeaMessage> message(NmeaMessage::createMessage(proprietary ? "PTLV" : "SD", formatters.at(i)));
        QVERIFY2(message, qPrintable(classes.at(i)));
        QCOMPARE(QString::fromLatin1(message->metaObject()->className()), classes.at(i));
    }
}

QTEST_GUILESS_MAIN(TestManagementHandlerSet)
#include "tst_managementhandlerset.moc"
