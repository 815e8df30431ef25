#ifndef SERIALIZABLEBASEDGENERICSETUP_H
#define SERIALIZABLEBASEDGENERICSETUP_H

#include <QStringList>

#include "widgets/SimpleGenericSetup.h"

class QObject;
class QMetaClassInfo;

// A generated setup page with one row per setting a settings object declares. Its buttons are named
// "es_st_<property>_<object>_btn" for junction-box settings and "ls_st_..." for local ones.
class SerializableBasedGenericSetup : public SimpleGenericSetup
{
    Q_OBJECT
public:
    explicit SerializableBasedGenericSetup(QWidget* parent = nullptr);

    // Rows in the order of `shown_properties` when given (names the object lacks are left out), else in
    // declaration order; names in `hidden_properties` are left out. Rows are numbered without gaps.
    void init(QObject* settings, const QSize& size, const QStringList& shown_properties,
              const QStringList& hidden_properties);
    QString getButtonName(const QString& property) const override;

    // The label of a setting from its metadata: a labelText= item, else the last nameToDisplay= item, else
    // the property name; "_" shown as blanks.
    static QString labelTextFor(const QMetaClassInfo& entry);

private:
    void createButtons(QObject* settings, const QStringList& shown_properties, const QStringList& hidden_properties);

    QString name_prefix;
    QString name_suffix;
};

#endif // SERIALIZABLEBASEDGENERICSETUP_H
