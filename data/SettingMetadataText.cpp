#include "data/SettingMetadataText.h"

#include <QMetaClassInfo>
#include <QMetaObject>

QStringList SettingMetadataText::tokens(const QString& text)
{
    return text.split(QLatin1Char(' '));
}

QString SettingMetadataText::tokenKey(const QString& token)
{
    return token.section(QLatin1Char('='), 0, 0);
}

QString SettingMetadataText::tokenValue(const QString& token)
{
    return token.section(QLatin1Char('='), 1, 1);
}

int SettingMetadataText::matchingKey(const QString& token, const QStringList& keysInOrder)
{
    for (int i = 0; i < keysInOrder.size(); ++i) {
        if (token.contains(keysInOrder.at(i), Qt::CaseInsensitive))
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
