#include <QtTest>

#include <QProcess>

namespace {

QString repositoryFolder()
{
    return QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
}

} // namespace

// The run command on a machine without a display: it stops at once with a clear message.
class TestRunScript : public QObject
{
    Q_OBJECT

private slots:
    void stopsWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no arguments") << QStringList{};
        QTest::newRow("with program arguments") << QStringList{"spec-net-interface", "eth0"};
    }

    void stopsWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        // Neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM.
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", home.path());
        QProcess script;
        script.setProcessEnvironment(env);
        script.setWorkingDirectory(home.path());
        script.start("bash", QStringList{repositoryFolder() + "/scripts/run.sh"} + arguments);
        QVERIFY(script.waitForFinished(30000));

        QCOMPARE(script.exitStatus(), QProcess::NormalExit);
        QCOMPARE(script.exitCode(), 1);
        const QString message = QString::fromLocal8Bit(script.readAllStandardError());
        QVERIFY2(message.contains("no display found"), qPrintable(message));
        QVERIFY2(message.contains("desktop session"), qPrintable(message));
        // Nothing was installed or built: neither the package manager nor the build wrote anything.
        QCOMPARE(script.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestRunScript)
#include "tst_runscript.moc"
