#ifndef SETTINGSFILETEXT_H
#define SETTINGSFILETEXT_H

#include <QString>

#include "data/SerializableClass.h"

// The text of one settings file, taken from its object and written later, on any thread, through the same save
// as the object's own (writeToFile: links and special files refused, the file replaced whole). Made where it
// is written: it is a data object of that thread.
class SettingsFileText : public SerializableClass
{
public:
    SettingsFileText(const QString& objectName, const QString& fileName, const QString& text);

    QString serialize() override { return text; }

private:
    QString text;
};

#endif // SETTINGSFILETEXT_H
