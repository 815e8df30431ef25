// Feeds mutated records to the received-data controller and mutated settings files to the file reader,
// then mutated sentence-group datagrams to the sentence-datagram controller (its group buffer and the
// routing of complete groups), and mutated binary image datagrams to the binary input buffer, whose
// complete images go on to the echo hub. Built with the sanitizers, any memory or undefined-behaviour
// report ends the program with a failure, and so does an exception that escapes; the input that caused it
// is printed first.
//
//   fuzz_receiveddata [--seed N] [--inputs N] [--groups N] [--images N]
//
// --groups and --images count datagrams (default: a quarter of --inputs each).
//
// The seed corpus is made here from the data tree itself: one complete record of every kind the controller
// takes, and one single-property record for every leaf property of those trees. The datagrams are made by
// the unit's own senders: groups of transfer text cut from those records, of standard sentences and an
// acknowledgement; images of echogram, raw and filtered pings of both channels.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "comms/BinaryImage.h"
#include "comms/BinaryInputBuffer.h"
#include "comms/BinaryTransmissionController.h"
#include "comms/ListOfSfisOnNetwork.h"
#include "comms/NmeaController.h"
#include "comms/NmeaInputBuffer.h"
#include "comms/NmeaOverUdpController.h"
#include "comms/NmeaParserClass.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/MarkClass.h"
#include "data/SerializationController.h"
#include "echogram/MultipleES_TransducersBuffer.h"

namespace {

// The input being fed, printed when a sanitizer ends the program.
QByteArray currentInput;

void printCurrentInput()
{
    std::fprintf(stderr, "fuzz_receiveddata: the failing input was \"%s\"\n", currentInput.constData());
}

void silentMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
        printCurrentInput();
        std::abort();
    }
}

QString recordPath(const SerializableClass* object)
{
    QString path = object->objectName();
    for (const SerializableClass* up = object->serializableParent(); up; up = up->serializableParent())
        path.prepend(up->objectName() + QLatin1Char(','));
    return path;
}

// One single-property record with the current value for every plain property of every leaf.
void addPropertyRecords(SerializableClass* object, const QString& type, QStringList& corpus, QList<SerializableClass*>& leaves)
{
    const QList<SerializableClass*> children = object->serializableChildren();
    if (!children.isEmpty()) {
        for (SerializableClass* child : children)
            addPropertyRecords(child, type, corpus, leaves);
        return;
    }
    leaves << object;
    const QMetaObject* meta = object->metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QString value = property.read(object).toString();
        if (value.isEmpty())
            value = QStringLiteral("1");
        corpus << type + QStringLiteral(",SingleProperty,") + recordPath(object) + QLatin1Char(',')
                + QString::fromLatin1(property.name()) + QLatin1Char('=') + value;
    }
}

class Mutator
{
public:
    explicit Mutator(quint32 seed) : random(seed) {}

    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }

    QString mutate(QString text, const QStringList& corpus)
    {
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i)
            text = step(text, corpus);
        return text;
    }

private:
    QString step(QString text, const QStringList& corpus)
    {
        static const QString special = QStringLiteral(",=;()_/#-.+eE0123456789 \t\n");
        static const QStringList numbers = {"2147483647", "-2147483648", "4294967295", "4294967296", "99999",
                                            "9223372036854775807", "-9223372036854775809", "1e300", "-1e300",
                                            "nan", "inf", "-inf", "-1", "0", "99", "28", "12", "3.4e38", "1e-320"};
        const int at = text.isEmpty() ? 0 : below(text.size());
        switch (below(8)) {
        case 0: // a special or any character in place of one
            if (!text.isEmpty())
                text[at] = below(4) ? special.at(below(special.size())) : QChar(ushort(1 + below(0x2FF)));
            break;
        case 1: // a special character added
            text.insert(at, special.at(below(special.size())));
            break;
        case 2: // a piece removed
            text.remove(at, 1 + below(8));
            break;
        case 3: // a piece repeated
            text.insert(at, text.mid(at, 1 + below(16)));
            break;
        case 4: { // a value replaced by an extreme number
            const int equals = text.indexOf(QLatin1Char('='), at);
            if (equals >= 0) {
                int end = text.indexOf(QLatin1Char(','), equals);
                if (end < 0)
                    end = text.size();
                text.replace(equals + 1, end - equals - 1, numbers.at(below(numbers.size())));
            }
            break;
        }
        case 5: // cut short
            text.truncate(at);
            break;
        case 6: // another record's tail spliced on
        {
            const QString& other = corpus.at(below(corpus.size()));
            text = text.left(at) + other.mid(other.isEmpty() ? 0 : below(other.size()));
            break;
        }
        default: // a field copied in from another record
        {
            const QStringList fields = corpus.at(below(corpus.size())).split(QLatin1Char(','));
            text.insert(at, fields.at(below(fields.size())) + QLatin1Char(','));
            break;
        }
        }
        return text;
    }

    std::mt19937 random;
};

const QStringList markTexts = {
    "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup2##Range(x)//3_auto",
    "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup1##CombinedGain//4",
    "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup1##TvgPercentage//65",
    "ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup2##PowerPercentage//50",
    "AlarmMark//Shallow_Alarm//1", "ManualMark"};


// Byte-level mutations of datagrams: bits flipped, structure characters put in, pieces removed, repeated or
// spliced from another datagram, integer fields of a binary header set to extreme values.
class DatagramMutator
{
public:
    explicit DatagramMutator(quint32 seed) : random(seed) {}

    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }

    QByteArray mutate(QByteArray bytes, const QList<QByteArray>& corpus, bool binary)
    {
        const int steps = 1 + below(3);
        for (int i = 0; i < steps; ++i)
            bytes = step(bytes, corpus, binary);
        return bytes;
    }

private:
    QByteArray step(QByteArray bytes, const QList<QByteArray>& corpus, bool binary)
    {
        static const QByteArray special("\\*,:-$!\r\n\0gsndtx0123456789", 26);
        static const quint32 extremes[] = {0u, 1u, 2u, 3u, 255u, 256u, 1460u, 65535u, 0x7FFFFFFFu, 0x80000000u,
                                           0xFFFFFFFEu, 0xFFFFFFFFu};
        const int at = bytes.isEmpty() ? 0 : below(bytes.size());
        switch (below(binary ? 8 : 7)) {
        case 0: // a bit flipped
            if (!bytes.isEmpty())
                bytes[at] = char(bytes.at(at) ^ (1 << below(8)));
            break;
        case 1: // a structure character in place of one
            if (!bytes.isEmpty())
                bytes[at] = special.at(below(special.size()));
            break;
        case 2: // a structure character added
            bytes.insert(at, special.at(below(special.size())));
            break;
        case 3: // a piece removed
            bytes.remove(at, 1 + below(16));
            break;
        case 4: // a piece repeated
            bytes.insert(at, bytes.mid(at, 1 + below(64)));
            break;
        case 5: // cut short
            bytes.truncate(at);
            break;
        case 6: { // another datagram's tail spliced on
            const QByteArray& other = corpus.at(below(corpus.size()));
            bytes = bytes.left(at) + other.mid(other.isEmpty() ? 0 : below(other.size()));
            break;
        }
        default: { // an integer field of the header or the descriptor set to an extreme value
            static const int offsets[] = {6, 8, 22, 24, 28, 32, 36, 37, 38, 42, 50};
            static const int widths[] = {2, 2, 2, 4, 4, 4, 1, 1, 4, 4, 1};
            const int field = below(11);
            const quint32 value = extremes[below(12)];
            for (int i = 0; i < widths[field] && offsets[field] + i < bytes.size(); ++i)
                bytes[offsets[field] + i] = char((value >> (8 * (widths[field] - 1 - i))) & 0xFF);
            break;
        }
        }
        return bytes;
    }

    std::mt19937 random;
};

// The two hexadecimal digits behind every "*" of a TAG block and of a sentence set to the right checksum,
// so that mutated datagrams get past the checksum checks.
QByteArray withChecksums(QByteArray datagram)
{
    auto setChecksum = [&datagram](int from, int star) {
        if (star + 2 >= datagram.size())
            return;
        quint8 sum = 0;
        for (int i = from; i < star; ++i)
            sum ^= quint8(datagram.at(i));
        const QByteArray hex = QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
        datagram[star + 1] = hex.at(0);
        datagram[star + 2] = hex.at(1);
    };
    int lineStart = 6;
    while (lineStart < datagram.size()) {
        int lineEnd = datagram.indexOf("\r\n", lineStart);
        if (lineEnd < 0)
            lineEnd = datagram.size();
        const int open = datagram.indexOf('\\', lineStart);
        const int close = open >= 0 && open < lineEnd ? datagram.indexOf('\\', open + 1) : -1;
        if (close > open && close < lineEnd) {
            const int star = datagram.lastIndexOf('*', close);
            if (star > open && star + 2 < close)
                setChecksum(open + 1, star);
            const int start = close + 1;
            const int sentenceStar = datagram.indexOf('*', start);
            if (start < lineEnd && sentenceStar > start && sentenceStar + 2 < lineEnd)
                setChecksum(start + 1, sentenceStar);
        }
        lineStart = lineEnd + 2;
    }
    return datagram;
}

QByteArray printable(const QByteArray& bytes)
{
    return bytes.toPercentEncoding(" ,:*\\$!-=_./");
}

// Sentence groups as the unit sends them, from "SD0108", each as its datagrams: the transfer records cut
// into "PTLVAVG" groups (settings groups are tagged "ptlvsetup"), groups of standard sentences, and an
// acknowledgement.
QList<QList<QByteArray>> sentenceGroupCorpus(const QStringList& records)
{
    QList<QList<QByteArray>> corpus;
    NmeaOverUdpController sender(56, 5, 10);
    QObject::connect(&sender, &NmeaOverUdpController::sendDatagrams,
                     [&corpus](const QByteArrayList& datagrams, bool) { corpus.append(datagrams); });
    NmeaParserClass parser;
    for (int i = 0; i < records.size(); i += qMax(1, records.size() / 12)) {
        NmeaGroupInfo group = parser.dataToNmeaList(records.at(i), QStringLiteral("PTLVAVG"));
        group.setTag(QStringLiteral("SD0108"));
        sender.packSerializedString(group, false, {QStringLiteral("SD0109")});
    }
    sender.packUdp({"$SDDPT,12.3,0.5*75\r\n", "$SDDBT,40.4,f,12.3,M,6.7,F*05\r\n", "$SDMTW,12.5,C*00\r\n"},
                   ExternalCommunication, false, QString(), {}, QStringLiteral("SD0108"));
    sender.packUdp({"$SDDPT,1.0,0.5*75\r\n"}, ExternalCommunication, false, QString(), {QStringLiteral("SD0109")},
                   QStringLiteral("SD0108"));
    corpus.append({QByteArray("UdPbC\0", 6)
                   + "\\g:1-1-2,s:SD0108,d:SD0109,n:2,t:ptlvack1-1-3-42*3E\\$PTLVAVG,ackmessage*60\r\n"});
    for (QList<QByteArray>& group : corpus) {
        for (QByteArray& datagram : group)
            datagram = withChecksums(datagram);
    }
    return corpus;
}

// Datagrams of a group or an image now and then left out, repeated or out of order.
void shuffleSome(QList<QByteArray>& datagrams, DatagramMutator& random)
{
    if (datagrams.size() > 1 && !random.below(4))
        datagrams.swapItemsAt(random.below(datagrams.size()), random.below(datagrams.size()));
    if (!datagrams.isEmpty() && !random.below(6))
        datagrams.removeAt(random.below(datagrams.size()));
    if (!datagrams.isEmpty() && !random.below(6))
        datagrams.append(datagrams.at(random.below(datagrams.size())));
}

// Echogram, raw and filtered pings of both channels as image datagrams from "SD0108"; one asks for
// acknowledgement.
QList<QList<QByteArray>> imageCorpus()
{
    const QString record = QStringLiteral(
        "05-03-2019,14-22-07-125,12.3,10.8,14.1,500,17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64");
    QList<QList<QByteArray>> images;
    quint32 blockId = 100;
    const struct { const char* kind; int samples; int channel; const char* token; } kinds[] = {
        {"Ech", 500, 1, "RaUdP"}, {"Ech", 520, 2, "RaUdP"}, {"Raw", 2500, 1, "RaUdP"},
        {"Fil", 1500, 2, "RaUdP"}, {"Ech", 500, 2, "RrUdP"}};
    for (const auto& kind : kinds) {
        QByteArray samples(kind.samples, '\0');
        for (int i = 0; i < samples.size(); ++i)
            samples[i] = char((i * 7) & 0xFF);
        const BinaryDatagramHeader header(blockId++, 0, QStringLiteral("SD0108"), kind.channel, 1,
                                          QStringLiteral("XXXXXX"), QString::fromLatin1(kind.token), 1);
        const QString info = QStringLiteral("HDX200_C1") + QLatin1String(kind.kind) + QLatin1Char('_') + record;
        images.append(BinaryImage(header, samples, info).datagrams);
    }
    return images;
}

void setBlockId(QByteArray& datagram, quint32 blockId)
{
    for (int i = 0; i < 4 && 24 + i < datagram.size(); ++i)
        datagram[24 + i] = char((blockId >> (8 * (3 - i))) & 0xFF);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    quint32 seed = 12345;
    int inputs = 20000;
    int groupInputs = -1;
    int imageInputs = -1;
    const QStringList arguments = application.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--seed"))
            seed = arguments.at(i + 1).toUInt();
        else if (arguments.at(i) == QLatin1String("--inputs"))
            inputs = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--groups"))
            groupInputs = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--images"))
            imageInputs = arguments.at(i + 1).toInt();
    }
    if (groupInputs < 0)
        groupInputs = inputs / 4;
    if (imageInputs < 0)
        imageInputs = inputs / 4;
    qInstallMessageHandler(silentMessages);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(printCurrentInput);
#endif

    ESDataClass* root = ESDataClass::instance();
    SerializationController* controller = SerializationController::instance();

    QStringList records;
    QList<SerializableClass*> leaves;
    records << root->getSetup()->serialize() << root->getRuntime()->serialize() << root->alerts->serialize()
            << root->communicationInformation->serialize();
    for (const QString& mark : markTexts)
        records << QStringLiteral("Type_Mark,Date=01-01-2020,Time=01-02-03,Depth=45.6,MarkData=") + mark;
    addPropertyRecords(root->getSetup(), QStringLiteral("Type_Setup"), records, leaves);
    addPropertyRecords(root->getRuntime(), QStringLiteral("Type_Runtime"), records, leaves);
    addPropertyRecords(root->alerts, QStringLiteral("Type_Alert"), records, leaves);
    addPropertyRecords(root->communicationInformation, QStringLiteral("Type_SetupCommsInfo"), records, leaves);
    QList<SerializableClass*> localLeaves;
    QStringList unused;
    addPropertyRecords(root->getLocalSetup(), QStringLiteral("Type_LocalSetup"), unused, localLeaves);
    QList<SerializableClass*> fileLeaves;
    for (SerializableClass* leaf : leaves + localLeaves) {
        if (!leaf->getFileName().isEmpty())
            fileLeaves << leaf;
    }

    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    Mutator mutator(seed);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < inputs; ++i) {
        QString input;
        try {
            if (mutator.below(5)) {
                input = mutator.mutate(records.at(mutator.below(records.size())), records);
                currentInput = input.toUtf8();
                controller->deserializeData(input);
            } else {
                SerializableClass* leaf = fileLeaves.at(mutator.below(fileLeaves.size()));
                input = mutator.mutate(leaf->SerializableClass::serialize(), records);
                currentInput = "file " + leaf->getFileName().toUtf8() + ": " + input.toUtf8();
                // A new file each time: rewriting a truncated file makes the file system flush it.
                QFile::remove(dir + leaf->getFileName());
                QFile file(dir + leaf->getFileName());
                if (!file.open(QIODevice::WriteOnly))
                    return 2;
                file.write(input.toUtf8());
                file.close();
                leaf->readFromFile(dir, QStringList());
            }
        } catch (const char* text) {
            std::fprintf(stderr, "input %d: \"%s\" escaped with \"%s\"\n", i, qPrintable(input), text);
            return 1;
        } catch (...) {
            std::fprintf(stderr, "input %d: \"%s\" escaped with an exception\n", i, qPrintable(input));
            return 1;
        }
    }
    const double recordSeconds = clock.elapsed() / 1000.0;

    // Sentence groups from "SD0108", as the socket hands them on, to the routing of complete groups.
    ListOfSfisOnNetwork::instance()->connectSfi(QStringLiteral("SD0108"));
    const QList<QList<QByteArray>> groupCorpus = sentenceGroupCorpus(records);
    QList<QByteArray> groupDatagrams;
    for (const QList<QByteArray>& group : groupCorpus)
        groupDatagrams += group;
    NmeaOverUdpController overUdp(56, 5, 10);
    NmeaController routing;
    QObject::connect(overUdp.getInputBuffer(), &NmeaInputBuffer::parse, &routing,
                     &NmeaController::handleReceivedNmeaList);
    int groupsHandedOn = 0;
    QObject::connect(overUdp.getInputBuffer(), &NmeaInputBuffer::parse, [&groupsHandedOn] { ++groupsHandedOn; });
    DatagramMutator datagrams(seed + 1);
    int fed = 0;
    int groupsSent = 0;
    clock.restart();
    while (fed < groupInputs) {
        // Each group from a source of its own, so that it does not meet an incomplete one held before.
        QList<QByteArray> group = groupCorpus.at(datagrams.below(groupCorpus.size()));
        const QByteArray source = "s:SD" + QByteArray::number(1000 + groupsSent++ % 9000);
        for (QByteArray& datagram : group)
            datagram = withChecksums(datagram.replace("s:SD0108", source));
        shuffleSome(group, datagrams);
        // Half of the groups get one mutated datagram, so that long groups complete with it too.
        const int onlyMutated = datagrams.below(2) ? datagrams.below(qMax(1, group.size())) : -1;
        for (int d = 0; d < group.size(); ++d) {
            QByteArray datagram = group.at(d);
            if (onlyMutated >= 0 ? d == onlyMutated : !datagrams.below(4)) {
                datagram = datagrams.mutate(datagram, groupDatagrams, false);
                if (datagrams.below(3))
                    datagram = withChecksums(datagram);
            }
            currentInput = "sentence datagram " + printable(datagram);
            try {
                overUdp.processReceivedDatagram(datagram, false, datagrams.below(2));
            } catch (...) {
                std::fprintf(stderr, "sentence datagram %d: \"%s\" escaped with an exception\n", fed,
                             currentInput.constData());
                return 1;
            }
            ++fed;
        }
    }
    const int groupDatagramsFed = fed;
    const double groupSeconds = clock.elapsed() / 1000.0;

    // Images from "SD0108": whole images with new block ids, their datagrams now and then mutated, left out,
    // repeated or out of order, and old block ids again; every 50 datagrams the buffer ticks.
    const QList<QList<QByteArray>> images = imageCorpus();
    QList<QByteArray> imageDatagrams;
    for (const QList<QByteArray>& image : images)
        imageDatagrams += image;
    BinaryTransmissionController binary;
    QObject::connect(binary.getBinaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage, root->getTransducersBuffer(),
                     &MultipleES_TransducersBuffer::addData);
    int imagesDelivered = 0;
    QObject::connect(binary.getBinaryInputBuffer(), &BinaryInputBuffer::useBinaryMessage,
                     [&imagesDelivered] { ++imagesDelivered; });
    int echogramColumns = 0;
    QObject::connect(root->getTransducersBuffer(), &MultipleES_TransducersBuffer::sigES_NewData,
                     [&echogramColumns] { ++echogramColumns; });
    quint32 nextBlockId = 1000;
    fed = 0;
    clock.restart();
    while (fed < imageInputs) {
        QList<QByteArray> image = images.at(datagrams.below(images.size()));
        const quint32 blockId = datagrams.below(8) ? nextBlockId++ : nextBlockId - 1 - quint32(datagrams.below(40));
        for (QByteArray& datagram : image)
            setBlockId(datagram, blockId);
        shuffleSome(image, datagrams);
        for (QByteArray datagram : qAsConst(image)) {
            if (!datagrams.below(3))
                datagram = datagrams.mutate(datagram, imageDatagrams, true);
            currentInput = "image datagram " + printable(datagram);
            try {
                binary.processRecievedBinaryDatagram(datagram);
            } catch (...) {
                std::fprintf(stderr, "image datagram %d: \"%s\" escaped with an exception\n", fed,
                             currentInput.constData());
                return 1;
            }
            if (++fed % 50 == 0)
                QMetaObject::invokeMethod(binary.getBinaryInputBuffer(), "imageTimeout");
        }
    }
    const double imageSeconds = clock.elapsed() / 1000.0;

    std::printf("fuzz_receiveddata: seed %u: %d inputs (corpus of %d records) in %.1f s; %d sentence datagrams "
                "(%d groups, corpus of %d), %d handed on, in %.1f s; %d image datagrams, %d images delivered, "
                "%d echogram columns, in %.1f s\n",
                seed, inputs, int(records.size()), recordSeconds, groupDatagramsFed, groupsSent,
                int(groupCorpus.size()), groupsHandedOn, groupSeconds, fed, imagesDelivered, echogramColumns,
                imageSeconds);
    return 0;
}
