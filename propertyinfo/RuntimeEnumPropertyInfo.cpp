/*
 * Makes the options of a runtime page's choice out of the class info entries of ESRuntime or
 * ESBottomBars. The enumList item picks the class and the kind of list, the letter in the source
 * object's name picks the page, and constructLists fetches the result, reading the entries only at
 * the first request for a given list. The option values and the two group lists run parallel, so
 * currentIndex selects a value, its group and its alternative group together.
 */
#include "propertyinfo/RuntimeEnumPropertyInfo.h"

#include <QDebug>
#include <QHash>
#include <QMetaClassInfo>
#include <QRegularExpression>

#include "data/ESBottomBars.h"
#include "data/ESRuntime.h"
#include "data/SettingMetadataText.h"

namespace {

const char* const constructorException = "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor exception";

// Appends an item and the separator; the final separator is dropped by withoutLastSeparator().
void appendItem(QString& text, const QString& item)
{
    text += item + QLatin1Char(';');
}

// Chopping an empty text leaves it empty, so a list without items passes through unchanged.
QString withoutLastSeparator(QString text)
{
    text.chop(1);
    return text;
}

// The options of one list: their values and labels, each separated by ";", and the group of each option,
// the first and the second of its alternatives ("First_|_Second"; a group without them is both).
struct InformationLists
{
    // Position i must mean the same option in all four members once the two texts are split.
    QString values;
    QString displays;
    QStringList groups;
    QStringList alternativeGroups;
};

// "ESRuntime_|_ESBottomBars" puts ESRuntime in the first list and ESBottomBars in the second,
// while "ESRuntime" goes into both. Each item adds one entry to either list, which keeps them the
// same length.
void splitGroups(const QString& groupsText, QStringList* groups, QStringList* alternativeGroups)
{
    for (const QString& item : groupsText.split(QLatin1Char(';'))) {
        const QStringList alternatives = item.split(QStringLiteral("_|_"));
        if (alternatives.size() == 2) {
            groups->append(alternatives.at(0));
            alternativeGroups->append(alternatives.at(1));
        } else {
            groups->append(item);
            alternativeGroups->append(item);
        }
    }
}

// The options of one class's entries: the two named lists, and every other entry that is not a page list as
// the metadata of a reading of the given group.
InformationLists readInformationLists(const QMetaObject& meta, const QString& listEntry, const QString& displayEntry,
                        const QString& readingGroup)
{
    QString values;
    QString displays;
    QString groups;
    // Starting at the offset leaves out the entries inherited from base classes.
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QString entryName = QString::fromLatin1(meta.classInfo(i).name());
        const QString text = QString::fromUtf8(meta.classInfo(i).value());
        if (!listEntry.isEmpty() && entryName == listEntry) {
            for (const QString& item : text.split(QLatin1Char(';'))) {
                // "Speed,ESRuntime;Depth,ESBottomBars" gives the values "Speed;Depth;" and the
                // groups "ESRuntime;ESBottomBars;". An item without a comma adds an empty group,
                // so the counts stay equal.
                const QStringList parts = item.split(QLatin1Char(','));
                appendItem(values, parts.value(0));
                appendItem(groups, parts.value(1));
            }
        } else if (!displayEntry.isEmpty() && entryName == displayEntry) {
            // Appended whole, so its labels must already be separated by ";" and follow the order
            // of the list entry. Labels and values are paired by position alone: both entries have
            // to stand on the same side of each reading entry in the class.
            appendItem(displays, text);
        } else if (entryName.contains(QLatin1String("SetupInformation"))) {
            // The wanted lists were taken above, so what still matches here belongs to another
            // page or kind and is not a reading.
            continue;
        } else {
            const QStringList items = SettingMetadataText::tokens(text);
            if (items.contains(QStringLiteral("shownOnSideInfo=false")))
                continue;
            // The entry name serves as the label unless a nameToDisplay item is found, of which
            // the first wins. Everything after its first "=" is taken, so further "=" signs
            // survive.
            QString display = entryName;
            for (const QString& item : items) {
                if (item.contains(QLatin1String("nameToDisplay"), Qt::CaseInsensitive)) {
                    display = item.section(QLatin1Char('='), 1);
                    break;
                }
            }
            appendItem(displays, display);
            appendItem(values, entryName);
            appendItem(groups, readingGroup);
        }
    }
    InformationLists texts{withoutLastSeparator(values), withoutLastSeparator(displays), {}, {}};
    splitGroups(withoutLastSeparator(groups), &texts.groups, &texts.alternativeGroups);
    return texts;
}

} // namespace

RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo(const QString& metadata, QObject* sourceObject)
    : RuntimeEnumPropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : EnumPropertyInfo(metadata, sourceObject)
{
    QString listName;
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (metadata.token(item).contains(QLatin1String("enumList"))) {
            listName = metadata.value(item);
            break;
        }
    }
    if (listName.isEmpty()) {
        qDebug() << "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo constructor mistake";
        throw constructorException;
    }
    // Made once: every runtime page's option lists are made at start.
    static const QRegularExpression pageName(QStringLiteral("RuntimeScreenSetup([A-Z]){1,1}"));
    // "RuntimeScreenSetupB" gives the letter B. A null source object fails the match and throws,
    // so the code below can use sourceObject unchecked.
    const QRegularExpressionMatch page = pageName.match(sourceObject ? sourceObject->objectName() : QString());
    if (!page.hasMatch()) {
        qDebug() << "RuntimeEnumPropertyInfo::RuntimeEnumPropertyInfo - Wrong source class";
        throw constructorException;
    }
    const QString letter = page.captured(1);
    if (listName.contains(QLatin1String("RuntimeInformation")))
        constructRuntimeInformationLists(letter);
    else if (listName.contains(QLatin1String("BottomBarsInformation")))
        constructBottomBarsInformationLists(listName, letter);
    else if (listName.contains(QLatin1String("RuntimeDataInformation")))
        constructRuntimeWidgetsDataInformationLists();

    // Each option needs its group, as both are read with the same index. A list name that no
    // branch above knows leaves groupList empty and ends here too.
    if (enumList.isEmpty() || enumList.size() != groupList.size()) {
        qDebug() << "wrong enum property info parameters!";
        throw "wrong enum property info parameters";
    }
    const int stored = sourceObject->property(name.toLatin1().constData()).toInt();
    // An index outside the list falls back to the first option: with 12 options, 11 is kept while
    // 12 and -1 become 0.
    currentIndex = stored < 0 || stored >= enumList.size() ? 0 : stored;
    enumListInDisplayUnit = enumList;
    maxIndex = enumList.size() - 1;
    sourceValid = isPropertyValid();
}

// A selector other than "1" gets the alternative group, which equals the first for an option
// without alternatives.
QString RuntimeEnumPropertyInfo::getCurrentGroup(const QString& selector) const
{
    return selector == QLatin1String("1") ? groupList.value(currentIndex) : alternativeGroupList.value(currentIndex);
}

void RuntimeEnumPropertyInfo::constructRuntimeInformationLists(const QString& pageLetter)
{
    constructLists(ESRuntime::staticMetaObject, QStringLiteral("SetupInformation") + pageLetter,
                   QStringLiteral("SetupInformationToDisplay") + pageLetter, QStringLiteral("ESRuntime"));
}

void RuntimeEnumPropertyInfo::constructBottomBarsInformationLists(const QString& listName, const QString& pageLetter)
{
    QString listEntry;
    QString displayEntry;
    // For page A the two names lead to SetupInformationA and RangeSetupInformationA with their
    // ToDisplay entries. Another name containing "BottomBarsInformation" leaves both entries
    // empty, and the options are then the readings alone.
    if (listName == QLatin1String("BottomBarsInformation")) {
        listEntry = QStringLiteral("SetupInformation") + pageLetter;
        displayEntry = QStringLiteral("SetupInformationToDisplay") + pageLetter;
    } else if (listName == QLatin1String("RangeBottomBarsInformation")) {
        listEntry = QStringLiteral("RangeSetupInformation") + pageLetter;
        displayEntry = QStringLiteral("RangeSetupInformationToDisplay") + pageLetter;
    }
    constructLists(ESBottomBars::staticMetaObject, listEntry, displayEntry, QStringLiteral("ESBottomBars"));
}

void RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists()
{
    qDebug() << "RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists() ERROR!";
    throw "RuntimeEnumPropertyInfo::constructRuntimeWidgetsDataInformationLists() ERROR!";
}

void RuntimeEnumPropertyInfo::constructLists(const QMetaObject& meta, const QString& listEntry,
                                             const QString& displayEntry, const QString& readingGroup)
{
    // The options follow from the class's entries alone, and every page has its choices of each list: read once.
    static QHash<QString, InformationLists> readLists;
    // All four parts decide the result, so all are in the key; the line breaks keep neighbouring
    // parts from running together. The table is never emptied, since class entries are fixed when
    // the program is built.
    const QString key = QLatin1String(meta.className()) + QLatin1Char('\n') + listEntry + QLatin1Char('\n')
        + displayEntry + QLatin1Char('\n') + readingGroup;
    auto made = readLists.constFind(key);
    if (made == readLists.constEnd())
        made = readLists.insert(key, readInformationLists(meta, listEntry, displayEntry, readingGroup));
    fillEnumLists(made->values, made->displays);
    groupList = made->groups;
    alternativeGroupList = made->alternativeGroups;
}
