#include <QtTest>

#include "core/ProgramEnding.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"

namespace {
EsTransducerSetup* transducer()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
}

QString contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

// The writer of settings changed by received sentences, with its default interval of a second: what it
// holds back is not lost when the program quits or restarts.
class TestCoalescedSetupWriter : public QObject
{
    Q_OBJECT
private slots:
    void secondRequestWaitsForTheIntervalOrTheQuit()
    {
        CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
        QCOMPARE(writer->intervalMs(), 1000);
        EsTransducerSetup* setup = transducer();
        QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        QFile::remove(setup->filePath());

        setup->setDraft(1.25);
        writer->save(setup);
        writer->send(setup, "Draft");
        QVERIFY(QFile::exists(setup->filePath()));
        QCOMPARE(sent.size(), 1);
        QFile::remove(setup->filePath());
        setup->setDraft(3.75);
        writer->save(setup);
        writer->send(setup, "Draft");
        QVERIFY(!QFile::exists(setup->filePath()));
        QCOMPARE(sent.size(), 1);

        // The application quits before the second has passed.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        QCOMPARE(contentOf(setup->filePath()), setup->serialize());
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent.at(1).at(0).toString().contains("Draft"));
        QVERIFY(sent.at(1).at(0).toString() != sent.at(0).at(0).toString());

        // Nothing is held back any more; the next request is done at once.
        QFile::remove(setup->filePath());
        writer->flush();
        QVERIFY(!QFile::exists(setup->filePath()));
        writer->save(setup);
        QVERIFY(QFile::exists(setup->filePath()));
        writer->flush();
    }

    // The restart ends the process without quitting the application: it writes what is held back itself.
    void theRestartWritesWhatIsHeldBack()
    {
        CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();
        EsTransducerSetup* setup = transducer();
        setup->setDraft(1.5);
        writer->save(setup);
        setup->setDraft(3.3);
        writer->save(setup);
        QVERIFY(!contentOf(setup->filePath()).contains("Draft=3.30"));

        ProgramEnding::writeHeldBack();
        QVERIFY2(contentOf(setup->filePath()).contains("Draft=3.30"), qPrintable(contentOf(setup->filePath())));
    }
};

QTEST_MAIN(TestCoalescedSetupWriter)
#include "tst_coalescedsetupwriter.moc"
