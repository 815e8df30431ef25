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

// Whether an ASCII text contains an ASCII key, ignoring case: what QString::contains finds with
// Qt::CaseInsensitive for such texts, without folding every character through the Unicode tables.
bool containsIgnoringAsciiCase(const QString& text, const QString& key)
{
    const int last = text.size() - key.size();
    for (int at = 0; at <= last; ++at) {
        int i = 0;
        while (i < key.size() && asciiLower(text.at(at + i).unicode()) == asciiLower(key.at(i).unicode()))
            ++i;
        if (i == key.size())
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
