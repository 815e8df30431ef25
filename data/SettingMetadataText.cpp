#include "data/SettingMetadataText.h"

#include <QMetaClassInfo>
#include <QMetaObject>

namespace {

// The place of the first character at or after the start; -1 for none. Metadata texts are short: read in
// place.
qsizetype indexFrom(QStringView text, QLatin1Char character, qsizetype start)
{
    const QChar* const characters = text.data();
    for (qsizetype at = start; at < text.size(); ++at) {
        if (characters[at] == character)
            return at;
    }
    return -1;
}

qsizetype equalsFrom(QStringView text, qsizetype start)
{
    return indexFrom(text, QLatin1Char('='), start);
}

qsizetype lastEqualsOf(QStringView text)
{
    const QChar* const characters = text.data();
    for (qsizetype at = text.size() - 1; at >= 0; --at) {
        if (characters[at] == QLatin1Char('='))
            return at;
    }
    return -1;
}

QStringView valueOf(QStringView token, qsizetype firstEquals)
{
    if (firstEquals < 0)
        return QStringView();
    const qsizetype second = equalsFrom(token, firstEquals + 1);
    return token.mid(firstEquals + 1, second < 0 ? -1 : second - firstEquals - 1);
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

ushort asciiLower(ushort c)
{
    return c >= 'A' && c <= 'Z' ? ushort(c + ('a' - 'A')) : c;
}

// Whether an ASCII text contains a key, ignoring case as QString::contains does with Qt::CaseInsensitive
// (an ASCII letter folds to its lower case; nothing else folds to an ASCII character but a few characters
// beyond it), without folding every character through the Unicode tables. A key with an "=" is only found
// where the text has an "=" at the same place: only those places are compared. Every setting's metadata is
// matched against the readers' keys at start.
bool asciiTextContainsIgnoringCase(QStringView text, qsizetype firstEquals, qsizetype lastEquals, QStringView key)
{
    const qsizetype keySize = key.size();
    const qsizetype last = text.size() - keySize;
    if (last < 0)
        return false;
    const QChar* const t = text.data();
    const QChar* const k = key.data();
    auto foundAt = [&](qsizetype at) {
        for (qsizetype i = 0; i < keySize; ++i) {
            const ushort keyChar = k[i].unicode();
            if (keyChar > 0x7F)
                return text.mid(at, keySize).compare(key, Qt::CaseInsensitive) == 0;
            if (asciiLower(t[at + i].unicode()) != asciiLower(keyChar))
                return false;
        }
        return true;
    };
    const qsizetype anchor = lastEqualsOf(key);
    if (anchor < 0) {
        for (qsizetype at = 0; at <= last; ++at) {
            if (foundAt(at))
                return true;
        }
        return false;
    }
    for (qsizetype equals = firstEquals; equals >= 0; equals = equalsFrom(text, equals + 1)) {
        const qsizetype at = equals - anchor;
        if (at > last)
            break;
        if (at >= 0 && foundAt(at))
            return true;
        if (equals == lastEquals)
            break;
    }
    return false;
}

} // namespace

SettingMetadataText::Token SettingMetadataText::tokenOf(QStringView text)
{
    return {text, isAscii(text), equalsFrom(text, 0), lastEqualsOf(text)};
}

bool SettingMetadataText::containsKey(const Token& token, QStringView key)
{
    return token.ascii ? asciiTextContainsIgnoringCase(token.text, token.firstEquals, token.lastEquals, key)
                       : token.text.contains(key, Qt::CaseInsensitive);
}

int SettingMetadataText::matchingKeyOf(const Token& token, const QStringList& keysInOrder)
{
    for (int i = 0; i < keysInOrder.size(); ++i) {
        if (containsKey(token, keysInOrder.at(i)))
            return i;
    }
    return -1;
}

SettingMetadataText::SettingMetadataText(const QString& text)
    : text(text)
{
    const QStringView all(this->text);
    qsizetype start = 0;
    for (qsizetype blank = indexFrom(all, QLatin1Char(' '), 0); blank >= 0;
         blank = indexFrom(all, QLatin1Char(' '), start)) {
        appendToken(all.mid(start, blank - start));
        start = blank + 1;
    }
    appendToken(all.mid(start));
}

void SettingMetadataText::appendToken(QStringView token)
{
    cutTokens.append(tokenOf(token));
}

QString SettingMetadataText::value(int index) const
{
    const Token& cut = cutTokens.at(index);
    return valueOf(cut.text, cut.firstEquals).toString();
}

int SettingMetadataText::matchingKey(int index, const QStringList& keysInOrder) const
{
    return matchingKeyOf(cutTokens.at(index), keysInOrder);
}

int SettingMetadataText::indexOfKey(const QString& key) const
{
    for (int i = 0; i < cutTokens.size(); ++i) {
        if (containsKey(cutTokens.at(i), key))
            return i;
    }
    return -1;
}

bool SettingMetadataText::contains(QLatin1String part) const
{
    for (const Token& cut : cutTokens) {
        if (cut.text.contains(part))
            return true;
    }
    return false;
}

SettingMetadataText SettingMetadataText::withoutToken(int index) const
{
    SettingMetadataText rest;
    rest.text = text;
    rest.cutTokens = cutTokens;
    rest.cutTokens.remove(index);
    // Joining no tokens gives an empty text, which is one empty token.
    if (rest.cutTokens.isEmpty())
        rest.appendToken(QStringView(rest.text).left(0));
    return rest;
}

QString SettingMetadataText::toString() const
{
    QString joined;
    for (int i = 0; i < cutTokens.size(); ++i) {
        if (i > 0)
            joined += QLatin1Char(' ');
        joined += token(i);
    }
    return joined;
}

QStringList SettingMetadataText::tokens(const QString& text)
{
    return text.split(QLatin1Char(' '));
}

// Cut at the equals signs without splitting the whole token, as every setting's metadata is read at start.
QString SettingMetadataText::tokenKey(const QString& token)
{
    return token.left(token.indexOf(QLatin1Char('=')));
}

QString SettingMetadataText::tokenValue(const QString& token)
{
    return valueOf(token, equalsFrom(token, 0)).toString();
}

int SettingMetadataText::matchingKey(const QString& token, const QStringList& keysInOrder)
{
    return matchingKeyOf(tokenOf(token), keysInOrder);
}

bool SettingMetadataText::findValue(const QString& text, const QString& key, QString* value)
{
    const SettingMetadataText metadata(text);
    const int found = metadata.indexOfKey(key);
    if (found < 0)
        return false;
    *value = metadata.value(found);
    return true;
}

QString SettingMetadataText::classInfoText(const QMetaObject& meta, const char* name)
{
    const int entry = meta.indexOfClassInfo(name);
    return entry < 0 ? QString() : QString::fromUtf8(meta.classInfo(entry).value());
}
