#ifndef SETTINGMETADATATEXT_H
#define SETTINGMETADATATEXT_H

#include <QString>
#include <QStringList>

// Reading of a setting's metadata text, for example
//   "type=value name=AlarmShallowID nameToDisplay=Alarm_Shallow_ID validator=int;0;20000 defaultValue=230"
// Tokens are separated by single spaces (empty tokens kept); a token's value is the text between its first
// and its second "=". A key is given with its "=" ("name=") or as a whole flag ("autoMode=true") and is
// found anywhere in a token, ignoring case.
class SettingMetadataText
{
public:
    static QStringList tokens(const QString& text);
    static QString tokenValue(const QString& token);
    // The position in keysInOrder of the first key the token contains; -1 for none.
    static int matchingKey(const QString& token, const QStringList& keysInOrder);
    // The value of the first token containing the key; false when no token does.
    static bool findValue(const QString& text, const QString& key, QString* value);
};

#endif // SETTINGMETADATATEXT_H
