#ifndef SETTINGMETADATATEXT_H
#define SETTINGMETADATATEXT_H

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

struct QMetaObject;

// The one reader of the metadata texts of data classes and sentence fields, for example
//   "type=value name=AlarmShallowID nameToDisplay=Alarm_Shallow_ID validator=int;0;20000 defaultValue=230"
//   "type=float fixedDigitsBeforePoint=4 validator=0;9999 validityLimit=-1"
// Tokens are separated by single spaces (empty tokens kept); a token's key is the text before its first
// "=", its value the text between its first and its second "=".
// Setting texts: a key is given with its "=" ("name=") or as a whole flag ("autoMode=true") and is found
// anywhere in a token, ignoring case. Sentence-field texts compare tokenKey exactly.
//
// An object holds one text cut into its tokens once: every reader of a setting descriptor's metadata (the
// base and each kind) walks the same tokens instead of splitting the text again.
class SettingMetadataText
{
public:
    explicit SettingMetadataText(const QString& text);

    int tokenCount() const { return cutTokens.size(); }
    QStringView token(int index) const { return cutTokens.at(index).text; }
    bool tokenHasValue(int index) const { return cutTokens.at(index).firstEquals >= 0; }
    // What tokenValue gives for the token.
    QString value(int index) const;
    // What matchingKey gives for the token.
    int matchingKey(int index, const QStringList& keysInOrder) const;
    // The position of the first token containing the key (matchingKey); -1 for none.
    int indexOfKey(const QString& key) const;
    // Whether a token contains the text, case sensitive.
    bool contains(QLatin1String text) const;
    // The same text without the token at the index: the tokens of the text that joining the others gives.
    SettingMetadataText withoutToken(int index) const;
    // The tokens joined again.
    QString toString() const;

    static QStringList tokens(const QString& text);
    static QString tokenKey(const QString& token);
    static QString tokenValue(const QString& token);
    // The position in keysInOrder of the first key the token contains; -1 for none.
    static int matchingKey(const QString& token, const QStringList& keysInOrder);
    // The value of the first token containing the key; false when no token does.
    static bool findValue(const QString& text, const QString& key, QString* value);
    // The class-information text of that name; empty when the class has none.
    static QString classInfoText(const QMetaObject& meta, const char* name);

private:
    // A token, whether it is ASCII and where its first and last "=" are (-1 for none).
    struct Token
    {
        QStringView text;
        bool ascii;
        qsizetype firstEquals;
        qsizetype lastEquals;
    };

    SettingMetadataText() = default;
    void appendToken(QStringView token);
    static Token tokenOf(QStringView text);
    static bool containsKey(const Token& token, QStringView key);
    static int matchingKeyOf(const Token& token, const QStringList& keysInOrder);

    // The tokens point into the text, which is only read: copies share its characters.
    QString text;
    // A setting's metadata has a handful of tokens: kept in place.
    QVarLengthArray<Token, 12> cutTokens;
};

#endif // SETTINGMETADATATEXT_H
