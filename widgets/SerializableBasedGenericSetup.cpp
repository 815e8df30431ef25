/*
 * Turns the class metadata of a settings object into setup rows. init first sizes the page, which
 * creates the scroll area, then filters the declared names into a row list and adds a label and a
 * named button for each. The content is sized last, from the number of rows added.
 */
#include "widgets/SerializableBasedGenericSetup.h"

#include <QMetaClassInfo>

#include "data/SetupSerializableClass.h"

SerializableBasedGenericSetup::SerializableBasedGenericSetup(QWidget* parent)
    : SimpleGenericSetup(parent)
{
}

void SerializableBasedGenericSetup::init(QObject* settings, const QSize& size, const QStringList& shown_properties,
                                         const QStringList& hidden_properties)
{
    setSize(size);
    createButtons(settings, shown_properties, hidden_properties);
}

QString SerializableBasedGenericSetup::getButtonName(const QString& property) const
{
    return name_prefix + property + name_suffix;
}

QString SerializableBasedGenericSetup::labelTextFor(const QMetaClassInfo& entry)
{
    QString text = entry.name();
    for (const QString& item : QString(entry.value()).split(" ")) {
        // A labelText= item ends the search and overrides an earlier nameToDisplay=;
        // "labelText=Min_Depth" gives "Min Depth".
        if (item.contains("labelText=")) {
            text = item.section('=', -1);
            break;
        }
        if (item.contains("nameToDisplay="))
            text = item.section('=', -1);
    }
    return text.replace("_", " ");
}

void SerializableBasedGenericSetup::createButtons(QObject* settings, const QStringList& shown_properties,
                                                  const QStringList& hidden_properties)
{
    // Both affixes must be set before the first addRow, as getButtonName reads them; settings must
    // be non-null and already have its object name.
    name_prefix = (qobject_cast<SetupSerializableClass*>(settings) ? "es" : "ls") + QString("_st_");
    name_suffix = "_" + settings->objectName() + "_btn";

    const QMetaObject* meta = settings->metaObject();
    QStringList declared;
    // Starting at the offset leaves out entries inherited from base classes; the lookup below adds
    // the same offset back.
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i)
        declared.append(meta->classInfo(i).name());

    // The rows in the order that applies, numbered from 0 without gaps.
    QStringList rows;
    for (const QString& name : shown_properties.isEmpty() ? declared : shown_properties) {
        // A name listed twice gets one row, at its first place.
        if (declared.contains(name) && !hidden_properties.contains(name) && !rows.contains(name))
            rows.append(name);
    }
    for (int row = 0; row < rows.size(); ++row) {
        const QString& name = rows.at(row);
        addRow(labelTextFor(meta->classInfo(meta->classInfoOffset() + declared.indexOf(name))), getButtonName(name), row);
    }
    updateContentSize();
}
