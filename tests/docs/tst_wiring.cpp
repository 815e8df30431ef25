/*
 * Compares names that the program ties together only by text or by index, such as metadata keys,
 * handler fields, store properties, button names and theme indexes, and lists those that do not
 * fit each other. One test walks the application's own singletons, tables and form files, with one
 * data row for each kind of wiring. The other runs the comparison functions on small classes and
 * lists with planted mistakes and compares the exact messages, so a comparison that stopped
 * finding anything would fail there. The singletons are created before either test, because both
 * read from them.
 */
#include <QtTest>

#include <memory>

#include "WiringWalk.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/LocalDimmingSetup.h"
#include "data/SerializableClass.h"
#include "data/ValidatedFloatProperty.h"
#include "nmea/NmeaData.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/NmeaOutputData.h"
#include "nmea/PtlvDatData.h"
#include "nmea/PtlvDptData.h"
#include "nmea/ZdaData.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "widgets/CustomColorDefinitions.h"

using namespace WiringWalk;

namespace {

// The wiring kinds, one row each.
enum Kind {
    // The row's number in everyWiringHolds_data travels as an int and is cast back to this type,
    // so a new kind needs an enumerator, a case in mismatches() and a data row.
    DataMetadata,
    PageLists,
    SentenceMetadata,
    HandlerKeys,
    SentenceRegistrations,
    HandlerFields,
    StoreProperties,
    NamedButtons,
    Themes,
};

// Handler fields that no store keeps, "<handler>.<field>": the sentence carries a value the unit does not use.
const QSet<QString> fieldsLeftAlone = {
    // Fix quality, altitude, geoid, differential data: the received store keeps the position and satellite figures only.
    "HandlerGga.AntennaAltitude", "HandlerGga.UnitsOfAntennaAltitude", "HandlerGga.GeoidalSeparation",
    "HandlerGga.UnitsOfGeoidalSeparation", "HandlerGga.AgeOfDifferentialGpsData",
    "HandlerGga.DifferentialReferenceStationId", "HandlerGga.GpsQualityIndicator",
    // Status, mode and date fields: the store's validity stands for them.
    "HandlerRmc.Status", "HandlerRmc.Date", "HandlerRmc.MagneticVariation", "HandlerRmc.VariationEasterlyOrWesterly",
    "HandlerRmc.ModeIndicator", "HandlerRmc.NavigationalStatus", "HandlerGll.Status", "HandlerGll.ModeIndicator",
    "HandlerVtg.ModeIndicator", "HandlerRot.Status", "HandlerDdc.Status",
    // On this unit the THS handler works on the runtime data, which holds its fields as properties made when
    // they first come.
    "HandlerThs.HeadingTrue", "HandlerThs.ModeIndicator"};

// Store properties that a handler fills itself, not by a field's name.
const QSet<QString> propertiesFilledByHand = {
    // The DPT handler copies the depth of a DPT from the log's talker "II" there.
    "NmeaData.DepthBlwTransducerMetersFromLOG", "NmeaOutputData.DepthBlwTransducerMetersFromLOG"};

// Properties of the data model that have no metadata: never shown, never defaulted.
const QSet<QString> propertiesWithoutMetadata = {
    // The acknowledgement text the display sends with an alert record.
    "ES_Alerts.AckFromDisplay"};

// Forms whose every setting button their tests bind and check already: tests/setup/tst_setupformcontracts.cpp
// the first five, tests/setup/tst_diagnosticsbinding.cpp the diagnostics screen and the environmental test screen.
const QStringList formsCheckedByTheirTests = {"ESSetupSetupScreen.ui",      "TransducerSelectWidget.ui",
                                              "SimulationControlWidget.ui", "ESRuntimeSetupScreen.ui",
                                              "ESLoggingSetupScreen.ui",    "ESDiagnosticsSetupScreen.ui",
                                              "EviromentalTestScreen.ui"};

// Takes the instance and not just its meta object: the declared type of a property only says that
// it is a pointer, while the value read from the instance shows what it points to.
bool holdsChildObject(const QObject* object, int property)
{
    const QVariant value = object->metaObject()->property(property).read(object);
    // The type flag is tested first, so that only pointers to QObject classes are converted. A
    // null pointer makes qobject_cast return null, and the property then counts as an ordinary one
    // that needs metadata.
    return (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        && qobject_cast<SerializableClass*>(value.value<QObject*>());
}

// Has the signature the button walk expects and is handed to it as a function pointer. The prefix
// is the first part of a button's name, such as "es" or "ls".
bool isSetting(const QString& prefix, const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(prefix, property, group) != nullptr;
}

// Every registered sentence class, once, by formatter as the stores name it ("VBWF", not "PTLVVBWF").
QList<NmeaMessage*> registeredMessages()
{
    // The messages are created here without a parent and belong to the caller, which has to delete
    // them.
    QList<NmeaMessage*> messages;
    for (auto it = NmeaMessage::getStandardCreators().cbegin(); it != NmeaMessage::getStandardCreators().cend(); ++it)
        messages << it.value()(QString());
    // Creators in this table are called with the talker "PTLV", those in the standard table with
    // an empty one.
    for (auto it = NmeaMessage::getProprietaryCreators().cbegin(); it != NmeaMessage::getProprietaryCreators().cend(); ++it)
        messages << it.value()(QStringLiteral("PTLV"));
    return messages;
}

// Reduces each live handler to the names, sentence key and two stores that the walks compare. The
// stores are passed on as pointers and stay with their owners.
QList<Handler> containerHandlers()
{
    QList<Handler> handlers;
    for (NmeaHandler* handler : NmeaHandlerContainer::instance()->getHandlers())
        handlers << Handler{QString::fromLatin1(handler->metaObject()->className()), handler->getTalker(),
                            handler->getFormatter(), handler->getReceiveStore(), handler->getOutputStore()};
    return handlers;
}

QList<QObject*> sentenceStores()
{
    NmeaData* received = NmeaData::instance();
    // Channel 1 stands for the per-channel DPT stores: the walks look at the class of a store, not
    // at its values, so one instance is enough.
    QList<QObject*> stores{received, NmeaOutputData::instance(), received->getZdaData(), received->getPtlvDptData(1)};
    // The DAT store is added only when there is one, since the callers call metaObject() on every
    // entry without a null test.
    if (received->getPtlvDatData())
        stores << received->getPtlvDatData();
    return stores;
}

// The names come from the metadata text of the ColorPalette property, so their order is the order
// of the indexes that a preset stores.
QStringList themeNamesOffered()
{
    const QMetaObject& meta = LocalDimmingSetup::staticMetaObject;
    return enumListOf(SettingMetadataText::classInfoText(meta, "ColorPalette"));
}

} // namespace

// A settings class whose metadata entries are out of order, one of them naming a property that is not there,
// and a value without metadata.
class MisdescribedSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Gain MEMBER gain)
    Q_PROPERTY(int Range MEMBER range)
    Q_PROPERTY(int Power MEMBER power)
    Q_CLASSINFO("Range", "type=value name=Range")
    Q_CLASSINFO("Gain", "type=value name=Gain")
    Q_CLASSINFO("Pwr", "type=value name=Power")

public:
    int gain = 0;
    int range = 0;
    int power = 0;
};

// A store with the depth of one sentence under its bare name and a misspelt one.
class ShortStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ValidatedFloatProperty* DepthBlwKeelMeters MEMBER meters)
    Q_PROPERTY(ValidatedFloatProperty* DBK_DepthBlwKeelFet MEMBER feet)

public:
    // Both pointers stay null in the planted rows, which are about the names of the properties and
    // not their values.
    ValidatedFloatProperty* meters = nullptr;
    ValidatedFloatProperty* feet = nullptr;
};

class TestWiring : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the others. A slot ending in _data supplies the rows for
    // the slot of the same name without that ending.
    void initTestCase();
    void everyWiringHolds_data();
    void everyWiringHolds();
    void aPlantedMismatchIsListed_data();
    void aPlantedMismatchIsListed();

private:
    // Returns one line of text for each mismatch of the kind, and an empty list when everything
    // fits.
    QStringList mismatches(Kind kind) const;
    // Leads from the test data directory up to the directory that holds "forms"; cleanPath
    // resolves the ".." parts.
    const QString root = QDir::cleanPath(QStringLiteral(TEST_DATA_DIR "/../../.."));
};

void TestWiring::initTestCase()
{
    // The first call of instance() builds the object. Building all three here keeps the rows
    // independent of each other, so that a single row can be run alone.
    ESDataClass::instance();
    ESDataInfoClass::instance();
    NmeaHandlerContainer::instance();
}

// Collects the real objects and tables of one kind and hands them to the matching comparison.
// Lists that could come out empty without an error, such as forms and presets, get a line of their
// own, as an empty walk would otherwise pass.
QStringList TestWiring::mismatches(Kind kind) const
{
    QStringList found;
    switch (kind) {
    case DataMetadata:
    case PageLists: {
        ESDataClass* data = ESDataClass::instance();
        // The search is recursive, so settings objects nested in others are found as well.
        QList<SerializableClass*> objects = data->findChildren<SerializableClass*>();
        QSet<QString> seen;
        for (SerializableClass* object : qAsConst(objects)) {
            const QMetaObject* meta = object->metaObject();
            // Several objects can share a class, and the metadata belongs to the class. Only the
            // first instance met is examined, which keeps a mismatch from being listed once per
            // instance.
            if (seen.contains(QLatin1String(meta->className())))
                continue;
            seen.insert(QLatin1String(meta->className()));
            if (kind == DataMetadata)
                found << dataClassMismatches(*meta, [object, meta](int property) {
                    // Two sorts of property are excused from having metadata: those that hold a
                    // nested settings object, which is visited on its own, and those named in the
                    // exception list as "<class>.<property>".
                    return holdsChildObject(object, property)
                        || propertiesWithoutMetadata.contains(QLatin1String(meta->className()) + QLatin1Char('.')
                                                              + QLatin1String(meta->property(property).name()));
                });
            else
                found << pageListMismatches(*meta, [](const QString& property, const QString& group) {
                    // A list entry does not say which prefix it belongs to, so a setting found
                    // under either one is accepted.
                    return isSetting("es", property, group) || isSetting("ls", property, group);
                });
        }
        break;
    }
    case SentenceMetadata: {
        const QList<NmeaMessage*> messages = registeredMessages();
        for (NmeaMessage* message : messages)
            found << sentenceClassMismatches(*message->metaObject());
        // Deleted once the meta objects have been compared; the stores below are shared objects
        // and must not be deleted.
        qDeleteAll(messages);
        for (QObject* store : sentenceStores())
            found << sentenceClassMismatches(*store->metaObject());
        break;
    }
    case HandlerKeys:
        // The creator test is passed as a function, so the same comparison can run on planted keys
        // in the other test.
        found = handlerKeyMismatches(NmeaHandlerContainer::handlerSetKeys(), &NmeaHandlerContainer::hasCreator);
        break;
    case SentenceRegistrations:
        // Handlers whose sentence has no message class are reported here, which is why the field
        // walk below can pass over them.
        found = sentenceRegistrationMismatches(containerHandlers(), &NmeaMessage::createMessage);
        break;
    case HandlerFields:
        for (const Handler& handler : containerHandlers()) {
            // Each message is needed for one handler only, and the unique_ptr frees it at the end
            // of the turn. It is null when no class is registered for the talker and formatter.
            std::unique_ptr<NmeaMessage> message(NmeaMessage::createMessage(handler.talker, handler.formatter));
            if (message)
                found << storeFieldMismatches(handler, *message, fieldsLeftAlone);
        }
        break;
    case StoreProperties: {
        // Maps a formatter to its field names, for example "DBK" to a set with DepthBlwKeelFeet
        // and DepthBlwKeelMeters. Messages that share a formatter add to one set, so a store
        // property may be named after a field of either.
        QHash<QString, QSet<QString>> fields;
        const QList<NmeaMessage*> messages = registeredMessages();
        for (NmeaMessage* message : messages) {
            for (int i = 0; i < message->getFieldCount(); ++i)
                fields[message->getFormatter()].insert(message->getFieldName(i));
        }
        qDeleteAll(messages);
        for (QObject* store : sentenceStores())
            found << storePropertyMismatches(*store->metaObject(), fields, propertiesFilledByHand);
        break;
    }
    case NamedButtons: {
        const QDir forms(QDir(root).filePath(QStringLiteral("forms")));
        // Counts the buttons that carry a descriptor in their name, over all forms that are read.
        int named = 0;
        for (const QString& name : forms.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name)) {
            // Skipped before the file is opened, so the buttons of these forms do not count
            // towards the total either.
            if (formsCheckedByTheirTests.contains(name))
                continue;
            QFile form(forms.filePath(name));
            if (!form.open(QIODevice::ReadOnly)) {
                // Listed as a mismatch, so that an unreadable form fails the test and the walk
                // still goes on to the next one.
                found << name + QStringLiteral(": cannot be read");
                continue;
            }
            const QStringList buttons = buttonNamesOf(form.readAll());
            // The filter keeps names that contain es_st_, ls_st_ or es_rt_. The walk itself gets
            // the full list of buttons.
            named += buttons.filter(QRegularExpression("((es)|(ls))_st_|es_rt_")).size();
            found << namedButtonMismatches(name, buttons, &isSetting);
        }
        // A walk that read no form checks nothing.
        if (named == 0)
            found << QStringLiteral("no named button found in %1").arg(forms.path());
        break;
    }
    case Themes: {
        // Gives the comparison both ways to a colour, by index and by name, because they have to
        // agree for each theme.
        found = themeMismatches(themeNamesOffered(), CustomColorDefinitions::colorNames, &CustomColorDefinitions::getColor,
                                &CustomColorDefinitions::getColorFromColorName);
        QMap<QString, int> presets;
        for (const LocalDimmingSetup* preset : ESDataClass::instance()->getLocalSetup()->findChildren<LocalDimmingSetup*>())
            presets.insert(preset->objectName(), preset->getColorPalette());
        // Without this line a failed search for presets would look the same as presets that all
        // hold valid themes.
        if (presets.isEmpty())
            found << QStringLiteral("no dimming preset found");
        found << presetThemeMismatches(presets, themeNamesOffered());
        break;
    }
    }
    return found;
}

void TestWiring::everyWiringHolds_data()
{
    // The kind is carried as int, a type that the meta type system knows without a declaration of
    // its own.
    QTest::addColumn<int>("kind");
    QTest::newRow("metadata texts of the data model and the properties they name") << int(DataMetadata);
    QTest::newRow("runtime pages' lists and the settings they name") << int(PageLists);
    QTest::newRow("metadata texts of the sentence classes and stores") << int(SentenceMetadata);
    QTest::newRow("handler sets' keys and their rows of handler classes") << int(HandlerKeys);
    QTest::newRow("handlers and their registered message classes") << int(SentenceRegistrations);
    QTest::newRow("handlers' fields and their store properties") << int(HandlerFields);
    QTest::newRow("store properties and the sentence fields they are named after") << int(StoreProperties);
    QTest::newRow("buttons and the descriptors named in them") << int(NamedButtons);
    QTest::newRow("theme indexes, names and colours") << int(Themes);
}

// Every mismatch of a kind, listed at once.
void TestWiring::everyWiringHolds()
{
    QFETCH(int, kind);
    const QStringList found = mismatches(Kind(kind));
    // One line each: a failure message of Qt Test is cut short.
    for (const QString& mismatch : found)
        qWarning().noquote() << mismatch;
    // The message holds only the count; the mismatches themselves have been written out as
    // warnings just before.
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 mismatches, listed above").arg(found.size())));
}

// Each walk on a fixture with mistakes planted in it lists every one of them.
void TestWiring::aPlantedMismatchIsListed_data()
{
    // The walks run while the rows are built, so a row carries finished lists and the test only
    // has to compare them.
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("expected");

    MisdescribedSettings settings;
    // Property 0 is the objectName inherited from QObject, so Gain is property 1 and Range is
    // property 2, while the metadata gives Range first. "Pwr" is listed twice, for naming no
    // property and for differing from its name= text, and Power is then left without an entry.
    QTest::newRow("metadata out of order and for a missing property")
        << dataClassMismatches(MisdescribedSettings::staticMetaObject, [](int) { return false; })
        << QStringList{"MisdescribedSettings: metadata entry 1 is \"Range\" but property 1 is \"Gain\" (defaults are "
                       "read by position)",
                       "MisdescribedSettings: metadata entry 2 is \"Gain\" but property 2 is \"Range\" (defaults are "
                       "read by position)",
                       "MisdescribedSettings: metadata \"Pwr\" names no property",
                       "MisdescribedSettings: metadata \"Pwr\" says name=Power",
                       "MisdescribedSettings: property \"Power\" has no metadata"};
    // The same class gives two lines here instead of five: for sentence classes neither the order
    // of the entries nor their name= text is compared.
    QTest::newRow("sentence class with a property without metadata")
        << sentenceClassMismatches(MisdescribedSettings::staticMetaObject)
        << QStringList{"MisdescribedSettings: metadata \"Pwr\" names no property",
                       "MisdescribedSettings: property \"Power\" has no metadata"};
    // Uses the real lists of ESRuntime with a lookup that denies only "Draft". SetupInformationC
    // names Draft for both transducers and so gives two lines.
    QTest::newRow("page list naming a missing setting")
        << pageListMismatches(ESRuntime::staticMetaObject,
                              [](const QString& property, const QString&) { return property != "Draft"; })
        << QStringList{"ESRuntime: \"SetupInformationA\" lists Draft of TransducerSetup1, which is no setting",
                       "ESRuntime: \"SetupInformationB\" lists Draft of TransducerSetup2, which is no setting",
                       "ESRuntime: \"SetupInformationC\" lists Draft of TransducerSetup1, which is no setting",
                       "ESRuntime: \"SetupInformationC\" lists Draft of TransducerSetup2, which is no setting"};

    // Six keys are checked against the real creator rows. DDC, SRP, ACK and PTLVSTL have one and
    // must not be listed.
    QTest::newRow("handler keys without their rows")
        << handlerKeyMismatches({{"common", {"DDC", "PTLVVBWX", "SRP"}}, {"navbox", {"ACK", "VBWX", "PTLVSTL"}}},
                                &NmeaHandlerContainer::hasCreator)
        << QStringList{"common set: handler key \"PTLVVBWX\" has no creator row",
                       "navbox set: handler key \"VBWX\" has no creator row"};

    // The DBK handler is there as a counterpart that is registered, to show that a good pair adds
    // no line.
    QTest::newRow("handler of a sentence never registered")
        << sentenceRegistrationMismatches({Handler{"HandlerXyz", "SD", "XYZ"}, Handler{"HandlerDbk", "SD", "DBK"}},
                                          &NmeaMessage::createMessage)
        << QStringList{"HandlerXyz: no message class registered for \"SD\" \"XYZ\""};

    // DepthBlwKeelMeters is found under its bare name and DepthBlwKeelFathoms is excused by the
    // set passed in, which leaves DepthBlwKeelFeet: the store spells it "Fet". The output store is
    // the real one and adds no line.
    ShortStore store;
    std::unique_ptr<NmeaMessage> dbk(NmeaMessage::createMessage("SD", "DBK"));
    const Handler keel{"HandlerDbk", "SD", "DBK", &store, NmeaOutputData::instance()};
    QTest::newRow("handler fields without their store property")
        << storeFieldMismatches(keel, *dbk, {"HandlerDbk.DepthBlwKeelFathoms"})
        << QStringList{"HandlerDbk: field DepthBlwKeelFeet has no property DBK_DepthBlwKeelFeet or DepthBlwKeelFeet in "
                       "ShortStore"};
    // Here the walk goes from property to field. DepthBlwKeelMeters is a field of DBK, but after
    // the prefix "DBK_" the other property leaves "DepthBlwKeelFet", which DBK does not have.
    QTest::newRow("store property misspelt")
        << storePropertyMismatches(ShortStore::staticMetaObject,
                                   {{"DBK", {"DepthBlwKeelFeet", "DepthBlwKeelMeters"}}, {"DPT", {"DepthBlwTransducerMeters"}}},
                                   {})
        << QStringList{"ShortStore: property DBK_DepthBlwKeelFet names no field of the sentence DBK"};

    // The holder is a plain QWidget, so its name is not taken for a button although it starts with
    // es_st_. AlarmShallow with the ending _btn_3 must pass; AlarmShalow is one letter short. The
    // es_rt_ button is reported as an option list, not as a setting.
    QTest::newRow("buttons naming missing settings")
        << namedButtonMismatches("Planted.ui",
                                 buttonNamesOf("<ui><widget class=\"QWidget\" name=\"es_st_Gain_Nowhere_holder\">"
                                               "<widget class=\"QPushButton\" name=\"es_st_AlarmShallow_AlertSetup_btn_3\"/>"
                                               "<widget class=\"QPushButton\" name=\"es_st_AlarmShalow_AlertSetup_btn\"/>"
                                               "<widget class=\"RuntimeScreenButton\" name=\"es_rt_Information9_RuntimeScreenSetupA_btn_1\"/>"
                                               "</widget></ui>"),
                                 &isSetting)
        << QStringList{"Planted.ui: es_st_AlarmShalow_AlertSetup_btn names no setting AlarmShalow of AlertSetup",
                       "Planted.ui: es_rt_Information9_RuntimeScreenSetupA_btn_1 names no option list Information9 of "
                       "RuntimeScreenSetupA"};

    // A theme planted after the palette's last, whatever their number.
    const QStringList palette = CustomColorDefinitions::colorNames;
    // Indexes run from 0 to size - 1, so the size itself is the first index without a theme, and
    // it is also where the planted name lands.
    const int past = palette.size();
    const QStringList oneMore = palette + QStringList{"Planted_Amber"};
    const QString amberInFirstColour = QStringLiteral("theme %1 (Planted_Amber) paints in the colour of theme 0 (%2)")
                                           .arg(past)
                                           .arg(palette.first());
    // Offered and named lists agree, and the name lookup goes through the index, so the two ways
    // to a colour agree too. What remains is that getColor answers the unknown index with the
    // first theme's colour.
    QTest::newRow("a theme past the last without its colour")
        << themeMismatches(oneMore, oneMore, &CustomColorDefinitions::getColor,
                           [oneMore](const QString& name) { return CustomColorDefinitions::getColor(oneMore.indexOf(name)); })
        << QStringList{amberInFirstColour};
    // Now the palette lacks the extra name and the real name lookup is used, so the differing
    // lists and the differing colours are reported as well. The order of the lines is part of the
    // expectation.
    QTest::newRow("a theme offered but not named")
        << themeMismatches(oneMore, palette, &CustomColorDefinitions::getColor,
                           &CustomColorDefinitions::getColorFromColorName)
        << QStringList{QStringLiteral("the presets offer %1, the palette names %2").arg(oneMore.join(';'), palette.join(';')),
                       QStringLiteral("theme %1 (Planted_Amber): its name gives another colour than its index").arg(past),
                       amberInFirstColour};
    // Day holds the last valid index and must pass; Night is one too high and Off is negative. The
    // first text uses %1 twice because arg() fills both places, and the index past the end equals
    // the number offered.
    QTest::newRow("a preset holding a theme past the last")
        << presetThemeMismatches({{"Day", past - 1}, {"Night", past}, {"Off", -1}}, palette)
        << QStringList{QStringLiteral("preset Night holds theme %1, which is none of the %1 offered").arg(past),
                       QStringLiteral("preset Off holds theme -1, which is none of the %1 offered").arg(past)};
}

void TestWiring::aPlantedMismatchIsListed()
{
    QFETCH(QStringList, found);
    QFETCH(QStringList, expected);
    // Compares the whole lists, so a missing line, an extra one or another order fails the row.
    QCOMPARE(found, expected);
}

// Defines main() for this test class. The moc output is included below because classes with
// Q_OBJECT are declared in this source file.
QTEST_MAIN(TestWiring)
#include "tst_wiring.moc"
