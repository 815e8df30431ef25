#include "data/OptionIndex.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVariant>

#include "data/SettingMetadataText.h"

namespace {

// Readers run on the GUI thread and on the logging threads alike: guards the values reported and the option
// counts read.
QMutex reportedLock;

// The values reported per setting: a value that stays, or comes back, is reported once, not per read. A
// setting has lines for at most reportedValuesPerSetting values, so that values received in turn at any rate
// cannot fill the debug output.
constexpr int reportedValuesPerSetting = 16;

bool firstReadOf(const char* setting, int index)
{
    static QHash<QByteArray, QSet<int>> reported;
    const QMutexLocker locker(&reportedLock);
    QSet<int>& values = reported[QByteArray(setting)];
    if (values.contains(index) || values.size() >= reportedValuesPerSetting)
        return false;
    values.insert(index);
    return true;
}

} // namespace

int OptionIndex::withinOptions(int index, int optionCount, const char* setting)
{
    if (index >= 0 && index < optionCount)
        return index;
    if (firstReadOf(setting, index))
        qDebug().noquote() << QStringLiteral("Option index %1 of %2 outside its %3 options, read as option 0")
                                  .arg(index)
                                  .arg(QLatin1String(setting))
                                  .arg(optionCount);
    return 0;
}

int OptionIndex::optionCount(const QObject* settings, const char* property)
{
    // Readers ask at every frame and ping; a class's metadata never changes, so each is read once.
    static QHash<QPair<const QMetaObject*, QByteArray>, int> counts;
    const QPair<const QMetaObject*, QByteArray> key(settings->metaObject(), QByteArray(property));
    const QMutexLocker locker(&reportedLock);
    const auto known = counts.constFind(key);
    if (known != counts.constEnd())
        return known.value();
    QString options;
    const int count = SettingMetadataText::findValue(SettingMetadataText::classInfoText(*key.first, property),
                                                     QStringLiteral("enumList="), &options)
                          ? options.split(QLatin1Char(';')).size()
                          : 1;
    counts.insert(key, count);
    return count;
}

int OptionIndex::read(const QObject* settings, const char* property)
{
    return within(settings, property, settings->property(property).toInt());
}

int OptionIndex::within(const QObject* settings, const char* property, int value)
{
    return withinOptions(value, optionCount(settings, property), property);
}
