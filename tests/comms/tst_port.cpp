/*
 * Checks the text of port numbers 0 to 6 and the fallback text that the numbers on either side of
 * them, 7 and -1, share.
 */
#include <QtTest>

#include "comms/Port.h"

class TestPort : public QObject
{
    Q_OBJECT
private slots:
    void textForm_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Serial_1";
        QTest::newRow("1") << 1 << "Serial_2";
        QTest::newRow("2") << 2 << "Serial_3";
        QTest::newRow("3") << 3 << "UDP";
        QTest::newRow("4") << 4 << "Add_Serial_1";
        QTest::newRow("5") << 5 << "Add_Serial_2";
        QTest::newRow("6") << 6 << "Add_Serial_3";
        QTest::newRow("7") << 7 << "Undefined_port_string";
        QTest::newRow("-1") << -1 << "Undefined_port_string";
    }
    void textForm()
    {
        QFETCH(int, port);
        QFETCH(QString, text);
        // The rows hold plain integers, so the cast is what lets -1 and 7 reach portToString() as
        // well.
        QCOMPARE(portToString(static_cast<Port>(port)), text);
    }
};

QTEST_GUILESS_MAIN(TestPort)
#include "tst_port.moc"
