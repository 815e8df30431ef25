// Feeds mutated records to the received-data controller and mutated settings files to the file reader.
// Built with the sanitizers, any memory or undefined-behaviour report ends the program with a failure, and
// so does an exception that escapes; the input that caused it is printed first.
//
//   fuzz_receiveddata [--seed N] [--inputs N]
//
// The seed corpus is made here from the data tree itself: one complete record of every kind the controller
// takes, and one single-property record for every leaf property of those trees.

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

#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ES_Alerts.h"
#include "data/MarkClass.h"
#include "data/SerializationController.h"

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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    quint32 seed = 12345;
    int inputs = 20000;
    const QStringList arguments = application.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--seed"))
            seed = arguments.at(i + 1).toUInt();
        else if (arguments.at(i) == QLatin1String("--inputs"))
            inputs = arguments.at(i + 1).toInt();
    }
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
    std::printf("fuzz_receiveddata: %d inputs from seed %u (corpus of %d records) in %.1f s\n", inputs, seed,
                int(records.size()), clock.elapsed() / 1000.0);
    return 0;
}
