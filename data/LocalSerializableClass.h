#ifndef LOCALSERIALIZABLECLASS_H
#define LOCALSERIALIZABLECLASS_H

#include "data/SerializableClass.h"

// The display's own settings: record type "Type_LocalSetup", file "CU_<name>.txt". A changed property
// is saved to the file and never sent; received single-property records are ignored. The file is saved
// through CoalescedSetupWriter: at once when it was not saved in the last second, otherwise once at the end
// of that second with the values held then, and at the latest at the program's ending.
class LocalSerializableClass : public SerializableClass
{
    Q_OBJECT
public:
    explicit LocalSerializableClass(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // Saves the settings file (never sends) and returns the record of the value.
    QString serializeSingleProperty(const QString& name, const QVariant& value) override;
    // Saves the settings file and returns the record of the property's current value.
    QString serializeSinglePropertyByName(const QString& name) override;
};

#endif // LOCALSERIALIZABLECLASS_H
