#ifndef RUNTIMEENUMPROPERTYINFO_H
#define RUNTIMEENUMPROPERTYINFO_H

#include "propertyinfo/EnumPropertyInfo.h"

struct QMetaObject;

// The choice of what an information field or a bottom bar of a runtime page shows. The options are property
// names with their groups, read from class information of the data model for the page's letter (the source
// object is "RuntimeScreenSetup" + letter):
//   "enumList=RuntimeInformation": the runtime readings shown on the side information, then the settings
//     of "SetupInformation<letter>" ("Property,Group;...", a group "First_|_Second" naming two alternatives);
//   "enumList=BottomBarsInformation" / "RangeBottomBarsInformation": the bottom-bar lists of the page.
class RuntimeEnumPropertyInfo : public EnumPropertyInfo
{
    Q_OBJECT
public:
    RuntimeEnumPropertyInfo(const QString& metadata, QObject* sourceObject);
    RuntimeEnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    // The current option's group: the first alternative for the selector "1", else the second.
    QString getCurrentGroup(const QString& selector) const;

private:
    void constructRuntimeInformationLists(const QString& pageLetter);
    void constructBottomBarsInformationLists(const QString& listName, const QString& pageLetter);
    void constructRuntimeWidgetsDataInformationLists();
    // Options from one class's entries: the two named lists, and every other entry that is not a page list
    // as the metadata of a reading of the given group.
    void constructLists(const QMetaObject& meta, const QString& listEntry, const QString& displayEntry,
                        const QString& readingGroup);

    QStringList groupList;
    QStringList alternativeGroupList;
};

#endif // RUNTIMEENUMPROPERTYINFO_H
