#include <QtTest>

#include <cstdio>
#include <unistd.h>

#include "FileContent.h"
#include "TemporaryBoardRoot.h"
#include "core/DebugMessageHandler.h"

namespace {

// Sends the standard error stream into a file while it exists.
class CapturedStandardError
{
public:
    explicit CapturedStandardError(const QString& path)
    {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~CapturedStandardError()
    {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }

private:
    int saved = -1;
};

} // namespace

// The message handler that writes the debug stream to the standard error stream and to a file.
class TestDebugMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setApplicationName("EchoProgram"); }

    void writesEachMessageWithItsPlace_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("prefix");

        QTest::newRow("debug") << int(QtDebugMsg) << "Debug: ";
        QTest::newRow("warning") << int(QtWarningMsg) << "Warning: ";
        QTest::newRow("critical") << int(QtCriticalMsg) << "Critical: ";
        QTest::newRow("info") << int(QtInfoMsg) << "Info: ";
    }

    void writesEachMessageWithItsPlace()
    {
        QFETCH(int, type);
        QFETCH(QString, prefix);
        TemporaryBoardRoot root;
        QVERIFY(QDir(root.path()).mkpath("opt"));
        const QString debugFile = root.path("/opt/EchoProgram_debug.txt");
        {
            QFile earlier(debugFile);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier line\n");
        }
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context("startup.cpp", 42, "int startUp()", "default");
        {
            CapturedStandardError capture(errorFile);
            debugMessageHandler(QtMsgType(type), context, "Main total: 815");
        }

        const QByteArray line = (prefix + "Main total: 815 File: startup.cpp Line: 42 Function: int startUp()").toUtf8();
        QCOMPARE(contentOf(errorFile), line + " \n");
        QCOMPARE(contentOf(debugFile), "earlier line\n" + line + "\n");
    }

    void missingFolderLosesOnlyTheFileLine()
    {
        TemporaryBoardRoot root;
        const QString errorFile = root.path("/stderr.txt");
        const QMessageLogContext context(nullptr, 0, nullptr, nullptr);
        {
            CapturedStandardError capture(errorFile);
            debugMessageHandler(QtDebugMsg, context, "ARG: 0 program");
        }
        QCOMPARE(contentOf(errorFile), QByteArray("Debug: ARG: 0 program File:  Line: 0 Function:  \n"));
        QVERIFY(!QFile::exists(root.path("/opt/EchoProgram_debug.txt")));
    }
};

QTEST_GUILESS_MAIN(TestDebugMessageHandler)
#include "tst_debugmessagehandler.moc"
