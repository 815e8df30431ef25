/*
 * Carries a finished text and its file name into SerializableClass's save.
 */
#include "data/SettingsFileText.h"

SettingsFileText::SettingsFileText(const QString& objectName, const QString& fileName, const QString& text)
    : SerializableClass(nullptr, objectName)
    , text(text)
{
    this->fileName = fileName;
}
