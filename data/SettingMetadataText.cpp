#include "data/SettingMetadataText.h"

#include <QMetaClassInfo>
#include <QMetaObject>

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
    const int first = token.indexOf(QLatin1Char('='));
    if (first < 0)
        return QString();
    const int second = token.indexOf(QLatin1Char('='), first + 1);
    return token.mid(first + 1, second < 0 ? -1 : second - first - 1);
}

namespace {
bool isAscii(const QString& text)
{
    const QChar* c = text.constData();
    for (const QChar* end = c + text.size(); c != end; ++c) {
        if (c->unicode() > 0x7F)
            return false;
    }
    return true;
}

ushort asciiLower(ushort c)
{
    return c >= 'A' && c <= 'Z' ? ushort(c + ('a' - 'A')) : c;
}

// Whether an ASCII text contains an ASCII key, ignoring case: what QString::contains finds with
// Qt::CaseInsensitive for such texts, without folding every character through the Unicode tables. Every
// setting's metadata is matched against the readers' keys at start: the characters are read in place.
bool containsIgnoringAsciiCase(const QString& text, const QString& key)
{
    const int keySize = key.size();
    const int last = text.size() - keySize;
    if (keySize == 0)
        return last >= 0;
    const QChar* const t = text.constData();
    const QChar* const k = key.constData();
    const ushort first = asciiLower(k[0].unicode());
    for (int at = 0; at <= last; ++at) {
        if (asciiLower(t[at].unicode()) != first)
            continue;
        int i = 1;
        while (i < keySize && asciiLower(t[at + i].unicode()) == asciiLower(k[i].unicode()))
            ++i;
        if (i == keySize)
            return true;
    }
    return false;
}
} // namespace

int SettingMetadataText::matchingKey(const QString& token, const QStringList& keysInOrder)
{
    const bool asciiToken = isAscii(token);
    for (int i = 0; i < keysInOrder.size(); ++i) {
        const QString& key = keysInOrder.at(i);
        if (asciiToken && isAscii(key) ? containsIgnoringAsciiCase(token, key)
                                       : token.contains(key, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool SettingMetadataText::findValue(const QString& text, const QString& key, QString* value)
{
    const QStringList keys{key};
    for (const QString& token : tokens(text)) {
        if (matchingKey(token, keys) == 0) {
            *value = tokenValue(token);
            return true;
        }
    }
    return false;
}

QString SettingMetadataText::classInfoText(const QMetaObject& meta, const char* name)
{
    const int entry = meta.indexOfClassInfo(name);
    return entry < 0 ? QString() : QString::fromUtf8(meta.classInfo(entry).value());
}
