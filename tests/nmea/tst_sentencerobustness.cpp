#include <QRandomGenerator>
#include <QtTest>

#include "SentenceIntake.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/ValidatedProperty.h"

namespace {

// The sentences of the unit's depth, draft and summary intake, without CR LF.
const QStringList corpus{
    "$IIDBT,40.4,f,12.3,M,6.7,F*10",
    "$IIDBS,47.0,f,14.3,M,7.8,F*1C",
    "$IIDBK,34.1,f,10.4,M,5.7,F*0F",
    "$IIDPT,12.3,0.5,100*68",
    "$IIXDR,D,1.5,M,FWD_DRAFT,D,1.2,M,AFT_DRAFT*4F",
    "$SDDAT,12.3,10.1,11.0,8.5,8.4,8.2,123.4,-2.5,11.9*68",
    "$PTLVDPT,12.3,0.5,100.0,55,200,*76",
};

// Received lines of every kind of damage, from a fixed seed.
class LineGenerator
{
public:
    explicit LineGenerator(quint32 seed) : random(seed) {}

    QString next()
    {
        switch (random.bounded(3)) {
        case 0: return randomBytes();
        case 1: return damagedSentence();
        default: return longLine();
        }
    }

private:
    int bounded(int limit) { return int(random.bounded(quint32(limit))); }

    QString randomBytes()
    {
        QByteArray bytes(bounded(100), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(bounded(256));
        if (bounded(2)) {
            bytes.prepend('$');
            bytes.append("\r\n");
        }
        return QString::fromLatin1(bytes);
    }

    QString damagedSentence()
    {
        const QString sentence = corpus.at(bounded(corpus.size()));
        QString body = sentence.mid(1, sentence.size() - 4);
        const int damages = 1 + bounded(3);
        for (int i = 0; i < damages && !body.isEmpty(); ++i) {
            const int at = bounded(body.size());
            switch (bounded(6)) {
            case 0: body.truncate(at); break;
            case 1: body.remove(body.indexOf(QLatin1Char(','), at) < 0 ? at : body.indexOf(QLatin1Char(','), at), 1); break;
            case 2: body.insert(at, QLatin1Char(',')); break;
            case 3: body[at] = QChar(0x20 + bounded(0x60)); break;
            case 4: body.insert(at, QLatin1Char('*')); break;
            default: body.insert(at, QLatin1Char('$')); break;
            }
        }
        // Most get a checksum that matches, so that they reach the parse and the handlers.
        const QString checksum = bounded(4) ? calculateChecksum(body) : sentence.right(2);
        QString line = sentence.left(1) + body + QLatin1Char('*') + checksum;
        if (bounded(8))
            line += QLatin1String("\r\n");
        return line;
    }

    QString longLine()
    {
        QString body = corpus.at(bounded(corpus.size())).mid(1, 5) + QLatin1Char(',');
        if (bounded(2))
            body += QLatin1String("GGA,");
        const int length = 80 + bounded(2000);
        while (body.size() < length)
            body += QString::number(bounded(1000)) + QLatin1Char(',');
        return QLatin1Char('$') + body + QLatin1Char('*') + calculateChecksum(body) + QLatin1String("\r\n");
    }

    QRandomGenerator random;
};

int debugLines = 0;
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
private slots:
    void initTestCase()
    {
        ESDataClass* root = ESDataClass::instance();
        // Drafts are parsed and matched, but no setup file is written thousands of times.
        ESTransducerSelectSetup* transducers = root->getSetup()->getSetupSetup()->TransducerSelectSetup();
        transducers->TransducerSetup1()->setPosition(4);
        transducers->TransducerSetup2()->setPosition(4);
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    void generatedLines()
    {
        const int lineCount = 20000;
        LineGenerator generator(20261212);
        QMap<int, int> outcomes;
        QtMessageHandler previous = qInstallMessageHandler(countDebugLine);
        for (int i = 0; i < lineCount; ++i) {
            const QString line = generator.next();
            try {
                ++outcomes[SentenceIntake::takeIn(line, NmeaHandlerContainer::instance())];
            } catch (...) {
                qInstallMessageHandler(previous);
                QFAIL(qPrintable("Exception on line: " + line.toLatin1().toPercentEncoding()));
            }
        }
        qInstallMessageHandler(previous);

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
        QVERIFY(debugLines > 0);
    }
};

QTEST_GUILESS_MAIN(TestSentenceRobustness)
#include "tst_sentencerobustness.moc"
