#ifndef SETTINGMETADATATEXT_H
#define SETTINGMETADATATEXT_H

#include <QString>
#include <QStringList>

struct QMetaObject;

// The one reader of the metadata texts of data classes and sentence fields, for example
//   "type=value name=AlarmShallowID nameToDisplay=Alarm_Shallow_ID validator=int;0;20000 defaultValue=230"
//   "type=float fixedDigitsBeforePoint=4 validator=0;9999 validityLimit=-1"
// Tokens are separated by single spaces (empty tokens kept); a token's key is the text before its first
// "=", its value the text between its first and its second "=".
// Setting texts: a key is given with its "=" ("name=") or as a whole flag ("autoMode=true") and is found
// anywhere in a token, ignoring case. Sentence-field texts compare tokenKey exactly.
class SettingMetadataText
{
public:
    static QStringList tokens(const QString& text);
    static QString tokenKey(const QString& token);
    static QString tokenValue(const QString& token);
    // The position in keysInOrder of the first key the token contains; -1 for none.
    static int matchingKey(const QString& token, const QStringList& keysInOrder);
    // The value of the first token containing the key; false when no token does.
    static bool findValue(const QString& text, const QString& key, QString* value);
    // The class-information text of that name; empty when the class has none.
    static QString classInfoText(const QMetaObject& meta, const char* name);
};

#endif // SETTINGMETADATATEXT_H
