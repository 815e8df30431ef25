/*
 * Runs the controller under a junction box identity and checks the two directions of its link with
 * the control unit. Sentences added for monitoring are buffered, packed into one text on a flush
 * and sent as a record instead of being shown locally. Text arriving in the information object is
 * unpacked and handed out for writing. The identity has to be installed before any controller is
 * made, which is why main is written out by hand.
 */
#include <QtTest>

#include "comms/CommunicationForwardingController.h"
#include "core/SystemInformation.h"
#include "data/ESCommunicationInformation.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"

// The junction box's side: its monitor entries leave as CommsData, the control unit's port sentences
// arrive in CuPortsIn.
class TestCommunicationForwardingJunctionBox : public QObject
{
    Q_OBJECT
private slots:
    void monitorTextSentAsCommsData_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        // Each part ends with its status digit, so "$IIDPT" with status 2 becomes "IIDPT2"; in
        // full format the digit follows the checksum, and 75 with status 2 reads "752".
        QTest::newRow("headers") << 0 << "SDDPT0|IIDPT2";
        QTest::newRow("full messages") << 1 << "SDDPT<12.3<0.5620|IIDPT<12.3<0.5752";
    }
    void monitorTextSentAsCommsData()
    {
        QVERIFY(SystemInformation::instance()->isSoftwareJB);
        // Declared before the controller, so it is destroyed after it and the pointer passed below
        // stays valid for the controller's whole life.
        ESCommunicationInformation information(nullptr, "ComminicationInformation");
        QFETCH(int, format);
        information.setDataFormat(format);
        CommunicationForwardingController controller;
        controller.setCommunicationInformation(&information);
        QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        QSignalSpy monitor(&controller, &CommunicationForwardingController::comsInformationReceived);
        // A flush before the first sentence must not send an empty record.
        controller.flushInformationBuffer();
        QCOMPARE(sent.count(), 0);
        controller.addCommunicationInformation(QString("$SDDPT,12.3,0.5*62\r\n"), 0);
        controller.addCommunicationInformation(QString("$IIDPT,12.3,0.5*75\r\n"), 2, true);
        QCOMPARE(sent.count(), 1);
        QFETCH(QString, text);
        QCOMPARE(information.CommsData(), text);
        const QString record = sent.first().first().toString();
        QVERIFY2(record.startsWith("Type_SetupCommsInfoNoAck,") && record.contains("CommsData=" + text),
                 qPrintable(record));
        controller.flushInformationBuffer();
        QCOMPARE(sent.count(), 1);
        // On this side the entries leave only as a record; the local monitor signal stays silent.
        QCOMPARE(monitor.count(), 0);
    }

    void displayPortSentencesToWrite()
    {
        ESCommunicationInformation information(nullptr, "ComminicationInformation");
        CommunicationForwardingController controller;
        controller.setCommunicationInformation(&information);
        QSignalSpy spy(&controller, &CommunicationForwardingController::cuPortOutMessagesToSend);
        information.setCuPortsIn("SDDPT<12.3<0.562");
        // CuPort3Out is ignored on the junction box, so the one emission comes from CuPortsIn. Its
        // port argument is -1, because that text names no serial port.
        information.setCuPort3Out("IIDPT<12.3<0.575");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toStringList(), QStringList{"$SDDPT,12.3,0.5*62\r\n"});
        QCOMPARE(spy.first().at(1).toInt(), -1);
    }
};

int main(int argc, char** argv)
{
    SystemInformation::installForTesting(new SystemInformation("JB", "JB", "WINDOWS", "HDX200", "SD", "161"));
    QCoreApplication app(argc, argv);
    TestCommunicationForwardingJunctionBox test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_communicationforwardingjunctionbox.moc"
