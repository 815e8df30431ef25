#ifndef WIRINGWALK_H
#define WIRINGWALK_H

#include <QColor>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMetaObject>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

#include "data/SettingMetadataText.h"
#include "nmea/NmeaMessage.h"

// The places where the program joins its parts by a text alone: a metadata text and the property it describes,
// a handler set's key and the handler class of its row, a handler's formatter and the message class registered
// under it, a sentence's field and the store property named after it, a button's object name and the setting it
// names, a theme's index and its colour. A mistake in most of them fails nowhere: the program falls back (a
// default, a skipped field, Bright Green); a set's key without its row stops the start, but only of a unit whose
// identity builds that set. Each function below walks one kind and returns every mismatch it finds, one line
// each, so that a test lists them all at once.
namespace WiringWalk {

// The class-info entries that are tables of the class, not the metadata of a property: the lists of a runtime
// page and the alert types' table.
inline bool isPageList(const QString& key)
{
    return key.startsWith(QLatin1String("SetupInformation")) || key == QLatin1String("AlertsDescriptor");
}

// A settings or runtime class of the data model. Its defaults are read from its class-info entries by position
// (the n-th entry gives the default of the n-th property) and its descriptors by name: both must agree. Each
// entry names a property of the class, in the order the properties are declared; a "name=" in the text repeats
// the key; every property that holds a value has its entry (a child settings object has none).
inline QStringList dataClassMismatches(const QMetaObject& meta, const std::function<bool(int)>& holdsChild)
{
    QStringList found;
    const QString cls = QString::fromLatin1(meta.className());
    const int firstEntry = meta.classInfoOffset();
    QSet<QString> described;
    for (int entry = firstEntry; entry < meta.classInfoCount(); ++entry) {
        const QString key = QString::fromLatin1(meta.classInfo(entry).name());
        const QString text = QString::fromUtf8(meta.classInfo(entry).value());
        if (isPageList(key))
            continue;
        described.insert(key);
        const int position = entry - firstEntry + 1;
        if (meta.indexOfProperty(key.toLatin1().constData()) < 0)
            found << QStringLiteral("%1: metadata \"%2\" names no property").arg(cls, key);
        else if (position < meta.propertyCount() && key != QLatin1String(meta.property(position).name()))
            found << QStringLiteral("%1: metadata entry %2 is \"%3\" but property %2 is \"%4\" (defaults are read by "
                                    "position)")
                         .arg(cls)
                         .arg(position)
                         .arg(key, QLatin1String(meta.property(position).name()));
        for (const QString& token : SettingMetadataText::tokens(text)) {
            if (token.startsWith(QLatin1String("name=")) && SettingMetadataText::tokenValue(token) != key)
                found << QStringLiteral("%1: metadata \"%2\" says name=%3").arg(cls, key, SettingMetadataText::tokenValue(token));
        }
    }
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta.property(i).name());
        if (!described.contains(name) && !holdsChild(i))
            found << QStringLiteral("%1: property \"%2\" has no metadata").arg(cls, name);
    }
    return found;
}

// A sentence class or a store of the sentence layer: their validated values are built from the metadata of each
// property by name. Each property has its entry and each entry names a property.
inline QStringList sentenceClassMismatches(const QMetaObject& meta)
{
    QStringList found;
    const QString cls = QString::fromLatin1(meta.className());
    for (int entry = meta.classInfoOffset(); entry < meta.classInfoCount(); ++entry) {
        const QByteArray key = meta.classInfo(entry).name();
        if (meta.indexOfProperty(key.constData()) < 0)
            found << QStringLiteral("%1: metadata \"%2\" names no property").arg(cls, QString::fromLatin1(key));
    }
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        if (meta.indexOfClassInfo(meta.property(i).name()) < 0)
            found << QStringLiteral("%1: property \"%2\" has no metadata").arg(cls, QLatin1String(meta.property(i).name()));
    }
    return found;
}

// A runtime page's lists: each "Property,Group" entry of "SetupInformation<page>" is a setting (one of the groups
// of "Group1_|_Group2" for a page of both channels), and "SetupInformationToDisplay<page>" has one text per entry.
inline QStringList pageListMismatches(const QMetaObject& meta, const std::function<bool(QString, QString)>& isSetting)
{
    QStringList found;
    const QString cls = QString::fromLatin1(meta.className());
    for (int entry = meta.classInfoOffset(); entry < meta.classInfoCount(); ++entry) {
        const QString key = QString::fromLatin1(meta.classInfo(entry).name());
        if (!key.startsWith(QLatin1String("SetupInformation")) || key.startsWith(QLatin1String("SetupInformationToDisplay")))
            continue;
        const QString page = key.mid(QStringLiteral("SetupInformation").size());
        const QStringList entries = QString::fromUtf8(meta.classInfo(entry).value()).split(QLatin1Char(';'));
        for (const QString& item : entries) {
            const QString property = item.section(QLatin1Char(','), 0, 0);
            for (const QString& group : item.section(QLatin1Char(','), 1).split(QStringLiteral("_|_"))) {
                if (!isSetting(property, group))
                    found << QStringLiteral("%1: \"%2\" lists %3 of %4, which is no setting").arg(cls, key, property, group);
            }
        }
        const int texts = meta.indexOfClassInfo(("SetupInformationToDisplay" + page).toLatin1().constData());
        const int textCount = texts < 0 ? 0 : QString::fromUtf8(meta.classInfo(texts).value()).split(QLatin1Char(';')).size();
        if (textCount != entries.size())
            found << QStringLiteral("%1: \"SetupInformationToDisplay%2\" has %3 texts for %4 entries")
                         .arg(cls, page)
                         .arg(textCount)
                         .arg(entries.size());
    }
    return found;
}

// What a handler is wired to, as the container holds it.
struct Handler
{
    QString name;      // its class
    QString talker;    // "PTLV", the unit's own, or empty
    QString formatter;
    QObject* receiveStore = nullptr;
    QObject* outputStore = nullptr;
};

// The handler creates its own message, and the receive path each received one, from the registry under its
// talker and formatter: without a registered class the handler has no message, and its sentence is neither read
// nor sent.
inline QStringList sentenceRegistrationMismatches(const QList<Handler>& handlers,
                                                  const std::function<NmeaMessage*(QString, QString)>& create)
{
    QStringList found;
    for (const Handler& handler : handlers) {
        NmeaMessage* message = create(handler.talker, handler.formatter);
        if (!message)
            found << QStringLiteral("%1: no message class registered for \"%2\" \"%3\"")
                         .arg(handler.name, handler.talker, handler.formatter);
        delete message;
    }
    return found;
}

// Each key of a handler set is made by its row in the container's class table ("PTLV" in front of a proprietary
// one): a key without its row ends the start with a refusal naming it.
inline QStringList handlerKeyMismatches(const QMap<QString, QStringList>& keysOfSet,
                                        const std::function<bool(QString)>& hasCreator)
{
    QStringList found;
    for (auto set = keysOfSet.cbegin(); set != keysOfSet.cend(); ++set) {
        for (const QString& key : set.value()) {
            if (!hasCreator(key))
                found << QStringLiteral("%1 set: handler key \"%2\" has no creator row").arg(set.key(), key);
        }
    }
    return found;
}

// Whether a field of the message is fixed: one letter that always reads the same (a unit or a marker such as
// "T" for true). It needs no store property.
inline bool isFixedField(const NmeaMessage& message, const QString& field)
{
    const QString text = SettingMetadataText::classInfoText(*message.metaObject(), field.toLatin1().constData());
    static const QRegularExpression oneLetter(QStringLiteral("(^| )validator=[A-Za-z]\\{1,1\\}( |$)"));
    return text.contains(QLatin1String("fixedLength=1")) && oneLetter.match(text).hasMatch();
}

// A store property of the field: "<formatter>_<field>" before "<field>".
inline bool storeHasField(const QObject& store, const QString& formatter, const QString& field)
{
    const QMetaObject* meta = store.metaObject();
    return meta->indexOfProperty((formatter + QLatin1Char('_') + field).toLatin1().constData()) >= 0
        || meta->indexOfProperty(field.toLatin1().constData()) >= 0;
}

// A handler's fields go to its receive store and come from its output store by name: a field whose store has
// neither name is skipped without a word (received values are lost, sent fields stay empty). Fixed fields and
// the handler's fields in `leftAlone` ("Handler.field") are not looked for.
inline QStringList storeFieldMismatches(const Handler& handler, const NmeaMessage& message, const QSet<QString>& leftAlone)
{
    QStringList found;
    QList<QObject*> stores{handler.receiveStore};
    if (handler.outputStore != handler.receiveStore)
        stores << handler.outputStore;
    for (int i = 0; i < message.getFieldCount(); ++i) {
        const QString field = message.getFieldName(i);
        if (isFixedField(message, field) || leftAlone.contains(handler.name + QLatin1Char('.') + field))
            continue;
        for (QObject* store : qAsConst(stores)) {
            if (store && !storeHasField(*store, handler.formatter, field)
                && !leftAlone.contains(QLatin1String(store->metaObject()->className()) + QLatin1Char('.') + field))
                found << QStringLiteral("%1: field %2 has no property %3_%2 or %2 in %4")
                             .arg(handler.name, field, handler.formatter, QLatin1String(store->metaObject()->className()));
        }
    }
    return found;
}

// The other way round: a store property is filled from, or read into, a sentence field of its name. A property
// "<formatter>_<field>" names a registered sentence and one of its fields; any other names a field of some
// registered sentence. A misspelt one is never filled.
inline QStringList storePropertyMismatches(const QMetaObject& store, const QHash<QString, QSet<QString>>& fieldsBySentence,
                                           const QSet<QString>& filledByHand)
{
    QStringList found;
    QSet<QString> anyField;
    for (const QSet<QString>& fields : fieldsBySentence)
        anyField.unite(fields);
    for (int i = store.propertyOffset(); i < store.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(store.property(i).name());
        const int cut = name.indexOf(QLatin1Char('_'));
        const QString sentence = name.left(cut);
        if (anyField.contains(name) || filledByHand.contains(QLatin1String(store.className()) + QLatin1Char('.') + name))
            continue;
        if (cut > 0 && fieldsBySentence.contains(sentence)) {
            if (!fieldsBySentence.value(sentence).contains(name.mid(cut + 1)))
                found << QStringLiteral("%1: property %2 names no field of the sentence %3")
                             .arg(QLatin1String(store.className()), name, sentence);
        } else {
            found << QStringLiteral("%1: property %2 is no field of any registered sentence")
                         .arg(QLatin1String(store.className()), name);
        }
    }
    return found;
}

// The object names of the buttons of a Designer form (widgets of a class named "...Button").
inline QStringList buttonNamesOf(const QByteArray& form)
{
    QStringList names;
    QXmlStreamReader xml(form);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("widget")
            && xml.attributes().value(QLatin1String("class")).endsWith(QLatin1String("Button")))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// Buttons bound by name as the screens bind them: "<es|ls>_st_<property>_<group>_btn..." to the setting of that
// prefix, property and group (the setup screens), and "es_rt_<Information|BottomBar><n>_<page group>_btn..." to
// the local option list that picks what a runtime button shows. A name without its setting leaves the button
// unbound, without a word.
inline QStringList namedButtonMismatches(const QString& form, const QStringList& buttons,
                                         const std::function<bool(QString, QString, QString)>& isSetting)
{
    static const QRegularExpression setting(QStringLiteral("((es)|(ls))_st_"));
    static const QRegularExpression runtime(QStringLiteral("es_rt_(Information|BottomBar)"));
    QStringList found;
    for (const QString& name : buttons) {
        const QStringList parts = name.split(QLatin1Char('_'));
        // "es_st_<name>_btn": a button with a slot of its own, which names no group.
        if (parts.size() < 4 || parts.at(3).startsWith(QLatin1String("btn")))
            continue;
        if (setting.match(name).hasMatch() && !isSetting(parts.at(0), parts.at(2), parts.at(3)))
            found << QStringLiteral("%1: %2 names no setting %3 of %4").arg(form, name, parts.at(2), parts.at(3));
        else if (runtime.match(name).hasMatch() && !isSetting(QStringLiteral("ls"), parts.at(2), parts.at(3)))
            found << QStringLiteral("%1: %2 names no option list %3 of %4").arg(form, name, parts.at(2), parts.at(3));
    }
    return found;
}

// The themes: the choices a preset offers (its "ColorPalette" enumList, the dimming screen's list) are the names
// of the palette in the same order, each name gives the colour of its index, and the themes' colours differ:
// getColor takes only the indexes it knows and paints any other in Bright Green.
inline QStringList themeMismatches(const QStringList& offered, const QStringList& names,
                                   const std::function<QColor(int)>& colorOf,
                                   const std::function<QColor(QString)>& colorNamed)
{
    QStringList found;
    if (offered != names)
        found << QStringLiteral("the presets offer %1, the palette names %2").arg(offered.join(';'), names.join(';'));
    QHash<QRgb, int> firstOfColor;
    for (int index = 0; index < offered.size(); ++index) {
        const QColor color = colorOf(index);
        if (colorNamed(offered.at(index)) != color)
            found << QStringLiteral("theme %1 (%2): its name gives another colour than its index").arg(index).arg(offered.at(index));
        if (firstOfColor.contains(color.rgba()))
            found << QStringLiteral("theme %1 (%2) paints in the colour of theme %3 (%4)")
                         .arg(index)
                         .arg(offered.at(index))
                         .arg(firstOfColor.value(color.rgba()))
                         .arg(offered.value(firstOfColor.value(color.rgba())));
        else
            firstOfColor.insert(color.rgba(), index);
    }
    return found;
}

// The theme each preset holds (by its name) is one the presets offer: any other index paints in Bright Green.
inline QStringList presetThemeMismatches(const QMap<QString, int>& themeOfPreset, const QStringList& offered)
{
    QStringList found;
    for (auto it = themeOfPreset.cbegin(); it != themeOfPreset.cend(); ++it) {
        if (it.value() < 0 || it.value() >= offered.size())
            found << QStringLiteral("preset %1 holds theme %2, which is none of the %3 offered")
                         .arg(it.key())
                         .arg(it.value())
                         .arg(offered.size());
    }
    return found;
}

// The value names of an "enumList=a;b;c" in a metadata text.
inline QStringList enumListOf(const QString& metadata)
{
    for (const QString& token : SettingMetadataText::tokens(metadata)) {
        if (token.startsWith(QLatin1String("enumList=")))
            return SettingMetadataText::tokenValue(token).split(QLatin1Char(';'));
    }
    return {};
}

} // namespace WiringWalk

#endif // WIRINGWALK_H
