/*
 * Gives killOtherInstances() a prepared pidof listing through a RecordingCommandRunner and
 * compares the kill commands it records with those expected. The rows vary the listing: order,
 * separators, malformed entries and none at all.
 */
#include <QtTest>

#include "PlatformRecorders.h"
#include "core/KillOtherInstances.h"

Q_DECLARE_METATYPE(QList<QStringList>)

// Ending the other running copies of the program through the command runner.
class TestKillOtherInstances : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName("EchoProgram"); }

    void killsTheOtherListedProcesses_data()
    {
        // The real id of the test process, since the code under test has to recognise its own
        // entry and spare it.
        const QByteArray own = QByteArray::number(QCoreApplication::applicationPid());
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QList<QStringList>>("kills");

        QTest::newRow("one other copy") << QByteArray("4242 " + own + "\n") << QList<QStringList>{{"-9", "4242"}};
        QTest::newRow("two other copies, own first")
            << QByteArray(own + " 4242 4343\n") << QList<QStringList>{{"-9", "4242"}, {"-9", "4343"}};
        QTest::newRow("only this process") << QByteArray(own + "\n") << QList<QStringList>{};
        QTest::newRow("nothing listed") << QByteArray() << QList<QStringList>{};
        // An entry counts as a whole or not at all: "4242;reboot" and "12x" are not cut down to
        // their digits, and "-5" is refused, as kill takes a negative number for a process group.
        QTest::newRow("entries that are no whole numbers are skipped")
            << QByteArray("4242;reboot " + own + " 12x -5 $(id) 4343") << QList<QStringList>{{"-9", "4343"}};
        // The zero byte is added as an array of its own, because a string literal would end there.
        QTest::newRow("the listing ends at a zero byte")
            << QByteArray("4242 " + own + QByteArray(1, '\0') + " 4343") << QList<QStringList>{{"-9", "4242"}};
        QTest::newRow("line ends separate entries")
            << QByteArray("4242\r\n" + own + "\n") << QList<QStringList>{{"-9", "4242"}};
    }

    void killsTheOtherListedProcesses()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QList<QStringList>, kills);
        RecordingCommandRunner runner;
        runner.outputs.insert("pidof", listing);

        killOtherInstances();

        QVERIFY(!runner.commands.isEmpty());
        // The application name is one argument of its own, never part of a command line.
        QCOMPARE(runner.commands.at(0).program, QString("pidof"));
        QCOMPARE(runner.commands.at(0).arguments, QStringList{"EchoProgram"});
        QList<QStringList> killed;
        // Everything after the pidof call must be a kill, one for each process and in the
        // listing's order.
        for (const RecordedCommand& command : runner.commands.mid(1)) {
            QCOMPARE(command.program, QString("kill"));
            QVERIFY(!command.detached);
            killed << command.arguments;
        }
        QCOMPARE(killed, kills);
    }
};

QTEST_GUILESS_MAIN(TestKillOtherInstances)
#include "tst_killotherinstances.moc"
