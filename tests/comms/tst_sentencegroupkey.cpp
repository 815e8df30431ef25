#include <QtTest>

#include <QSet>

#include "comms/SentenceGroupKey.h"

Q_DECLARE_METATYPE(QList<SentenceGroupKey>)

// The hash of received group keys: keys a peer may choose spread over distinct hash values, whatever the
// table's seed.
class TestSentenceGroupKey : public QObject
{
    Q_OBJECT
private slots:
    void chosenKeysGetDistinctHashes_data()
    {
        QTest::addColumn<QList<SentenceGroupKey>>("keys");
        const auto sfi = [](const char* letters, int number) {
            return QString("%1%2").arg(letters).arg(number, 4, 10, QChar('0'));
        };
        QList<SentenceGroupKey> keys;
        for (int i = 0; i < 10000; ++i)
            keys.append({sfi("SD", i), i % 99 + 1, 2});
        QTest::newRow("source SD(i), id i mod 99 + 1") << keys;
        keys.clear();
        for (int i = 0; i < 10000; ++i)
            keys.append({sfi("AB", i % 200), i / 200 % 99 + 1, 2 + i / 19800});
        QTest::newRow("200 sources, ids 1 to 50") << keys;
        keys.clear();
        for (int size = 1; size <= 101; ++size) {
            for (int id = 1; id <= 99; ++id)
                keys.append({"SD0108", id, size});
        }
        QTest::newRow("one source, every id and size up to 101") << keys;
        keys.clear();
        // Id and size trade places, sources that differ in one character only, and a source alone.
        for (int i = 0; i < 5000; ++i) {
            keys.append({sfi("SD", i), i % 99 + 1, i % 99 + 2});
            keys.append({sfi("SD", i), i % 99 + 2, i % 99 + 1});
        }
        QTest::newRow("ids and sizes swapped") << keys;
        keys.clear();
        for (int i = 0; i < 10000; ++i)
            keys.append(SentenceGroupKey::ofSource(sfi(i % 2 ? "SD" : "DS", i)));
        QTest::newRow("sources alone") << keys;
    }
    void chosenKeysGetDistinctHashes()
    {
        QFETCH(QList<SentenceGroupKey>, keys);
        for (uint seed : {0u, 1u, 0x9e3779b9u}) {
            QSet<uint> hashes;
            for (const SentenceGroupKey& key : qAsConst(keys))
                hashes.insert(qHash(key, seed));
            // A random 32-bit hash of 10,000 keys has a collision in about one test of eighty.
            QVERIFY2(hashes.size() >= keys.size() - 2,
                     qPrintable(QString("%1 distinct hashes of %2 keys").arg(hashes.size()).arg(keys.size())));
        }
    }
};

QTEST_GUILESS_MAIN(TestSentenceGroupKey)
#include "tst_sentencegroupkey.moc"
