/*
 * Feeds damaged NMEA sentences into the intake and checks that no line throws and each ends with a
 * known outcome code. LineGenerator draws random bytes, altered corpus sentences and overlong
 * lines from a fixed seed, so a failing line comes back on the next run. One test sends its lines
 * through the handler container, another gives each navigation handler lines made from its own
 * sentences. Both swap in a message handler that counts log output and must put the former one
 * back on each way out. The container and the setup data are shared between the slots, and
 * initTestCase prepares them.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "../core/PlatformRecorders.h"
#include "ExchangeSentences.h"
#include "ManagementSentences.h"
#include "SentenceIntake.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/ValidatedProperty.h"
#include "nmea/HandlerCur.h"
#include "nmea/HandlerDtm.h"
#include "nmea/HandlerGga.h"
#include "nmea/HandlerGll.h"
#include "nmea/HandlerGsa.h"
#include "nmea/HandlerGst.h"
#include "nmea/HandlerGsv.h"
#include "nmea/HandlerHdt.h"
#include "nmea/HandlerIivbw.h"
#include "nmea/HandlerMtw.h"
#include "nmea/HandlerPtlvCfg.h"
#include "nmea/HandlerPtlvDat.h"
#include "nmea/HandlerPtlvMtwf.h"
#include "nmea/HandlerPtlvRsto.h"
#include "nmea/HandlerPtlvRstt.h"
#include "nmea/HandlerPtlvSnf.h"
#include "nmea/HandlerPtlvStl.h"
#include "nmea/HandlerPtlvSyc.h"
#include "nmea/HandlerPtlvTst.h"
#include "nmea/HandlerPtlvVbwf.h"
#include "unconstructed/HandlerPtlvVbwx.h"
#include "nmea/HandlerRmc.h"
#include "nmea/HandlerRot.h"
#include "nmea/HandlerThs.h"
#include "nmea/HandlerVbw.h"
#include "nmea/HandlerVhw.h"
#include "nmea/HandlerVlw.h"
#include "nmea/HandlerVtg.h"
#include "nmea/HandlerZda.h"

namespace {

// The sentences of the unit's depth, draft and summary intake, without CR LF.
const QStringList depthCorpus{
    "$IIDBT,40.4,f,12.3,M,6.7,F*10",
    "$IIDBS,47.0,f,14.3,M,7.8,F*1C",
    "$IIDBK,34.1,f,10.4,M,5.7,F*0F",
    "$IIDPT,12.3,0.5,100*68",
    "$IIXDR,D,1.5,M,FWD_DRAFT,D,1.2,M,AFT_DRAFT*4F",
    "$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,-2.5,11.9*68",
    "$PTLVDPT,12.3,0.5,100.0,55,200,*76",
};

// The position, time, heading, water, satellite, distance and speed-log sentences, without CR LF.
const QStringList navigationCorpus{
    "$GPGGA,123519.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*69",
    "$GPGLL,4807.038,N,01131.000,E,123519.00,A,A*66",
    "$GPVTG,54.7,T,34.4,M,5.5,N,10.2,K,A*15",
    "$GPRMC,123519.00,A,4807.038,N,01131.000,E,5.5,54.7,230394,3.1,W,A,S*6C",
    "$GPDTM,W84,,0.0,N,0.0,E,0.0,W84*6F",
    "$GPZDA,143005.00,11,12,2026,-02,30*4C",
    "$HEHDT,123.4,T*2B",
    "$HETHS,123.4,A*29",
    "$HEROT,-3.5,A*00",
    "$VMVBW,10.5,0.2,A,10.7,0.3,V,0.1,A,0.2,A*4F",
    "$SDVHW,,T,,M,10.0,N,18.5,K*4F",
    "$YXMTW,12.5,C*14",
    "$VWCUR,V,1,1,5.0,45.0,T,1.2,10.0,90.0,T,B*6C",
    "$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1*3F",
    "$GPGST,172814.0,0.006,0.023,0.020,273.6,0.023,0.020,0.031*6A",
    "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00,1*69",
    "$GPGSV,1,1,01,07,33,123,45,1*53",
    "$VMVLW,1234.5,N,12.3,N,,N,,N*57",
    "$PTLVRSTT,*33",
    "$PTLVRSTO,*28",
    "$PTLVSTL,12.5,300.25*57",
    "$PTLVVBWF,10.5,0.2,A,10.7,0.3,V,0.1,A,0.2,A*0C",
    "$PTLVVBWX,10.5,0.2,A,10.7,0.3,A,0.1,A,0.2,A,9.9,V*7D",
    "$PTLVMTWF,12.5,C*4D",
    "$PTLVDAT,1,10.5,5,10.4,6,12.5,0.5,-0.3,0.1*4C",
    "$PTLVSNF,1,123456,01,002,1000,1000,10,100,05*59",
    "$PTLVCFG,1,0,2,1,05,0015*5F",
    "$PTLVTST,1,2,10.50,00,1000*49",
    "$PTLVSYC,1*4A",
};

// Received lines of every kind of damage, from a fixed seed.
class LineGenerator
{
public:
    // Seed and corpus together fix the whole sequence of lines: the same pair yields the same
    // lines again.
    LineGenerator(quint32 seed, const QStringList& corpus) : corpus(corpus), random(seed) {}

    QString next()
    {
        // Each kind of line is drawn about one time in three.
        switch (random.bounded(3)) {
        case 0: return randomBytes();
        case 1: return damagedSentence();
        default: return longLine();
        }
    }

private:
    // Gives 0 to limit - 1, so the limit has to be at least 1. Callers that pass a size must rule
    // out an empty text or list first.
    int bounded(int limit) { return int(random.bounded(quint32(limit))); }

    QString randomBytes()
    {
        // The length is 0 to 99, so an empty line occurs too. Leaving the bytes uninitialized is
        // fine because the loop overwrites each of them.
        QByteArray bytes(bounded(100), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(bounded(256));
        // Half of the lines get a proper start and line end, so that the content between them has
        // to decide the outcome.
        if (bounded(2)) {
            bytes.prepend('$');
            bytes.append("\r\n");
        }
        // Latin-1 turns one byte into one character of the same value. Decoding as UTF-8 would
        // merge or replace the bytes above 0x7F.
        return QString::fromLatin1(bytes);
    }

    QString damagedSentence()
    {
        const QString sentence = corpus.at(bounded(corpus.size()));
        // Cuts off the start character and the last three, the * and its two digits.
        // "$PTLVSYC,1*4A" has 13 characters, so mid(1, 9) gives "PTLVSYC,1". This relies on the
        // corpus having no CR LF.
        QString body = sentence.mid(1, sentence.size() - 4);
        const int damages = 1 + bounded(3);
        // Truncating at 0 can empty the body. The loop then stops, because a position can't be
        // drawn from an empty text.
        for (int i = 0; i < damages && !body.isEmpty(); ++i) {
            const int at = bounded(body.size());
            switch (bounded(6)) {
            case 0: body.truncate(at); break;
            // Removes the first comma at or after the position, which joins two fields: "12.3,M"
            // becomes "12.3M". If no comma follows, the character at the position goes instead.
            case 1: body.remove(body.indexOf(QLatin1Char(','), at) < 0 ? at : body.indexOf(QLatin1Char(','), at), 1); break;
            case 2: body.insert(at, QLatin1Char(',')); break;
            // The new character lies between 0x20 and 0x7F, so it is printable or DEL.
            case 3: body[at] = QChar(0x20 + bounded(0x60)); break;
            case 4: body.insert(at, QLatin1Char('*')); break;
            default: body.insert(at, QLatin1Char('$')); break;
            }
        }
        // Most get a checksum that matches, so that they reach the parse and the handlers.
        const QString checksum = bounded(4) ? calculateChecksum(body) : sentence.right(2);
        // The start character of the sentence is kept. In about a quarter of the lines the two
        // digits are still those of the undamaged sentence.
        QString line = sentence.left(1) + body + QLatin1Char('*') + checksum;
        // One line in eight stays without CR LF, which the validation answers with code 2.
        if (bounded(8))
            line += QLatin1String("\r\n");
        return line;
    }

    QString longLine()
    {
        // Takes the five characters after the start, such as "GPGGA". From a longer address only
        // the beginning remains: "PTLVRSTT" gives "PTLVR".
        QString body = corpus.at(bounded(corpus.size())).mid(1, 5) + QLatin1Char(',');
        // The length limit treats such sentences differently: tst_sentencetext expects code 7 for
        // 83 characters, but 0 for a GGA sentence of 83. Drawing both kinds covers both branches.
        if (bounded(2))
            body += QLatin1String("GGA,");
        // The body gets 80 to 2079 characters and at most 3 more, since each step adds 2 to 4.
        // With $, *, two digits and CR LF the shortest line has 86, already above the 82 that are
        // allowed.
        const int length = 80 + bounded(2000);
        while (body.size() < length)
            body += QString::number(bounded(1000)) + QLatin1Char(',');
        return QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
    }

    // Has to be a copy: the tests pass temporary lists, and a reference would dangle once the
    // constructor returns.
    const QStringList corpus;
    // All draws come from this one engine. An added, removed or reordered draw therefore changes
    // the lines that follow for a given seed.
    QRandomGenerator random;
};

// Global because a Qt message handler is a plain function without an object to hold state.
int debugLines = 0;
// Drops the text, so that thousands of refused lines don't flood the test output. It counts
// messages of each type, not just debug ones.
void countDebugLine(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++debugLines;
}

} // namespace

// Damaged and hostile received lines through the whole intake: nothing throws, crashes or leaks, and every
// line gets one coded outcome.
class TestSentenceRobustness : public QObject
{
    Q_OBJECT
    // A reboot sentence from the paired unit may arm the restart: it is recorded, never carried out.
    RecordingCommandRunner commands;
    // Both recorders are members, so a restart armed in one slot still meets them when its timer
    // expires in a later one.
    ExitRecorder exits;

private slots:
    void initTestCase()
    {
        ESDataClass* root = ESDataClass::instance();
        // Drafts are parsed and matched, but no setup file is written thousands of times.
        ESTransducerSelectSetup* transducers = root->getSetup()->getSetupSetup()->TransducerSelectSetup();
        transducers->TransducerSetup1()->setPosition(4);
        transducers->TransducerSetup2()->setPosition(4);
        // Called for its effect alone. The timer is stopped after it, so that a start made during
        // this set-up is undone as well and values don't expire in the middle of a run.
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    // Every handler that the unit has gets sentences of its own from the generator.
    void corpusReachesEveryHandlerOfTheUnit()
    {
        const QStringList corpus = depthCorpus + navigationCorpus + managementSentences() + exchangeSentences();
        const QList<NmeaHandler*> handlers = NmeaHandlerContainer::instance()->getHandlers();
        // Pins the number of handlers. Whoever adds one has to change it, and the loop below then
        // demands a sentence for the new handler in one of the corpora.
        QCOMPARE(handlers.size(), 43);
        for (const NmeaHandler* handler : handlers)
            QVERIFY2(!sentencesOf(handler, corpus).isEmpty(), qPrintable(handler->getFormatter()));
        // Undamaged exchange sentences have to be accepted with 0, otherwise their damaged forms
        // would prove little about the handlers.
        for (const QString& sentence : exchangeSentences())
            QVERIFY2(SentenceIntake::takeIn(sentence + "\r\n", NmeaHandlerContainer::instance()) == 0,
                     qPrintable(sentence));
    }

    void generatedLines()
    {
        const int lineCount = 20000;
        LineGenerator generator(20261212, depthCorpus + navigationCorpus + managementSentences() + exchangeSentences());
        QMap<int, int> outcomes;
        QtMessageHandler previous = qInstallMessageHandler(countDebugLine);
        for (int i = 0; i < lineCount; ++i) {
            const QString line = generator.next();
            try {
                // operator[] starts an unseen code at 0, so each line adds exactly one to the
                // count of its outcome.
                ++outcomes[SentenceIntake::takeIn(line, NmeaHandlerContainer::instance())];
            } catch (...) {
                // QFAIL returns from the slot, so the former message handler has to be back before
                // it.
                qInstallMessageHandler(previous);
                // Percent-encoding shows control characters and high bytes in a readable form from
                // which the line can be rebuilt.
                QFAIL(qPrintable("Exception on line: " + line.toLatin1().toPercentEncoding()));
            }
        }
        qInstallMessageHandler(previous);

        // Code 5 is not in this list, so a line that ended with it would fail the test.
        const QList<int> known{SentenceIntake::NoHandler, SentenceIntake::UnknownSentence,
                               SentenceIntake::AddressNotHandled, 0, 1, 2, 3, 4, 6, 7};
        int total = 0;
        for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
            QVERIFY2(known.contains(it.key()), qPrintable(QString::number(it.key())));
            total += it.value();
        }
        QCOMPARE(total, lineCount);
        // Every stage was reached.
        for (int code : {0, 1, 2, 3, 4, 6, 7, int(SentenceIntake::UnknownSentence)})
            QVERIFY2(outcomes.value(code) > 0, qPrintable(QString::number(code)));
        // Shows that the counting handler was in place and that lines got far enough to cause log
        // output.
        QVERIFY(debugLines > 0);
    }

    // The navigation handlers that only other units file, each given the damaged lines of its sentences.
    void generatedLinesToEveryNavigationHandler()
    {
        ESSetup* setup = ESDataClass::instance()->getSetup();
        QObject owner;
        // The order matters: the end of this slot takes HandlerGsv by its index 16, so new entries
        // belong behind it.
        const QList<NmeaHandler*> handlers{
            new HandlerGga(&owner),      new HandlerGll(&owner),      new HandlerVtg(&owner),
            new HandlerRmc(&owner),      new HandlerDtm(&owner),      new HandlerZda(&owner),
            new HandlerHdt(&owner),      new HandlerThs(&owner),      new HandlerRot(&owner),
            new HandlerVbw(&owner),      new HandlerIivbw(&owner),    new HandlerVhw(&owner),
            new HandlerMtw(&owner),      new HandlerCur(&owner),      new HandlerGsa(&owner),
            new HandlerGst(&owner),      new HandlerGsv(&owner),      new HandlerVlw(&owner),
            new HandlerPtlvRstt(&owner), new HandlerPtlvRsto(&owner), new HandlerPtlvStl(&owner),
            new HandlerPtlvVbwf(&owner), new HandlerPtlvVbwx(&owner), new HandlerPtlvMtwf(&owner),
            new HandlerPtlvDat(&owner),  new HandlerPtlvSyc(&owner),
            new HandlerPtlvSnf(setup->getSetupSetup()->OptionsSetup(), &owner),
            new HandlerPtlvCfg(setup->getSetupSetup()->OptionsSetup(), &owner),
            new HandlerPtlvTst(setup->getDiagnosticsSetup(), &owner)};
        QtMessageHandler previous = qInstallMessageHandler(countDebugLine);
        int handled = 0;
        for (NmeaHandler* handler : handlers) {
            // A proprietary address is matched from the start, "$PTLV" and formatter. For a
            // formatter of GGA the second test does the work: "$GPGGA,..." without its first three
            // characters starts with "GGA,".
            const QString address = (handler->isProprietary() ? "$PTLV" : "$") + handler->getFormatter() + ",";
            QStringList own;
            for (const QString& sentence : navigationCorpus) {
                if (sentence.startsWith(address) || sentence.mid(3).startsWith(handler->getFormatter() + ","))
                    own << sentence;
            }
            // The generator draws from its list and so needs at least one entry. A handler without
            // a sentence here gets the GGA sentence.
            if (own.isEmpty())
                own << navigationCorpus.first();
            // The seed follows the number of lines accepted so far. If one handler accepts more or
            // fewer lines, the handlers after it get other lines.
            LineGenerator generator(quint32(handled + 1), own);
            for (int i = 0; i < 1000; ++i) {
                const QString line = generator.next();
                try {
                    // The comparison adds 1 for an accepted line and 0 for a refused one.
                    handled += SentenceIntake::takeIn(line, handler) == 0;
                    // Composes from whatever state the damaged line left behind. The results are
                    // dropped, since only an exception matters here.
                    handler->getMessages();
                    handler->getMultiSentenceMessages();
                } catch (...) {
                    qInstallMessageHandler(previous);
                    QFAIL(qPrintable("Exception on line: " + line.toLatin1().toPercentEncoding()));
                }
            }
            // The stopped timer doesn't fire by itself. Its timeout is a private signal, hence the
            // call by name, and the direct connection runs the expiry before the next handler
            // starts.
            QMetaObject::invokeMethod(ValidatedProperty::validityTimer(), "timeout", Qt::DirectConnection);
        }
        qInstallMessageHandler(previous);
        QVERIFY(handled > 0);
        // With a wrong index the cast gives null and this check is skipped without a failure.
        if (auto* satellites = qobject_cast<HandlerGsv*>(handlers.at(16)))
            satellites->getSatellites();
    }
};

QTEST_GUILESS_MAIN(TestSentenceRobustness)
#include "tst_sentencerobustness.moc"
