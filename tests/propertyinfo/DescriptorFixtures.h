#ifndef DESCRIPTORFIXTURES_H
#define DESCRIPTORFIXTURES_H

#include <QSignalSpy>
#include <QStringList>
#include <QVariant>

#include "../data/DataClassChecks.h"
#include "data/SerializableClass.h"
#include "data/SetupSerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/PropertyInfo.h"

// Fixtures of the descriptor tests.
namespace DescriptorFixtures {

using DataClassChecks::thrownText;

// A property's metadata as the descriptor trees hand it over: the class-info text without its type item.
inline QString metadataOf(const QObject& object, const QString& property)
{
    QStringList items = DataClassChecks::classInfoText(object, property).split(QLatin1Char(' '));
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const QString& item) { return item.startsWith(QLatin1String("type=")); }),
                items.end());
    return items.join(QLatin1Char(' '));
}

// The arguments a spy recorded, comparable with a written list.
inline QList<QList<QVariant>> emitted(const QSignalSpy& spy)
{
    return spy;
}

// The single-property records the data model sends to the junction box.
class RecordLog : public QSignalSpy
{
public:
    RecordLog() : QSignalSpy(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString) {}
    QStringList records() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : *this)
            texts.append(arguments.at(0).toString());
        return texts;
    }
};

} // namespace DescriptorFixtures

// A junction-box settings object with one property of each type a descriptor binds to; all valid.
// Record: Type_Setup,SingleProperty,TestBox,<Name>=<value>
class TestBox : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Choice READ getChoice WRITE setChoice NOTIFY ChoiceChanged)
    Q_PROPERTY(uint Count READ getCount WRITE setCount NOTIFY CountChanged)
    Q_PROPERTY(double Depth READ getDepth WRITE setDepth NOTIFY DepthChanged)
    Q_PROPERTY(QString Label READ getLabel WRITE setLabel NOTIFY LabelChanged)
    Q_PROPERTY(bool Flag READ getFlag WRITE setFlag NOTIFY FlagChanged)
    Q_PROPERTY(QStringList Names READ getNames WRITE setNames NOTIFY NamesChanged)
public:
    TestBox() : SetupSerializableClass(nullptr, QStringLiteral("TestBox")) { initPropertyValidity(true); }

    int getChoice() const { return choice; }
    uint getCount() const { return count; }
    double getDepth() const { return depth; }
    QString getLabel() const { return label; }
    bool getFlag() const { return flag; }
    QStringList getNames() const { return names; }

    // Every write announces the value, also an unchanged one.
    void setChoice(int value) { choice = value; emit ChoiceChanged(value); }
    void setCount(uint value) { count = value; emit CountChanged(value); }
    void setDepth(double value) { depth = value; emit DepthChanged(value); }
    void setLabel(const QString& value) { label = value; emit LabelChanged(value); }
    void setFlag(bool value) { flag = value; emit FlagChanged(value); }
    void setNames(const QStringList& value) { names = value; emit NamesChanged(value); }

signals:
    void ChoiceChanged(int value);
    void CountChanged(uint value);
    void DepthChanged(double value);
    void LabelChanged(QString value);
    void FlagChanged(bool value);
    void NamesChanged(QStringList value);

private:
    int choice = 0;
    uint count = 0;
    double depth = 0.0;
    QString label;
    bool flag = false;
    QStringList names;
};

// The descriptor base with a text of its own; it records every value that reaches it from the source.
class PlainPropertyInfo : public PropertyInfo
{
    Q_OBJECT
public:
    using PropertyInfo::PropertyInfo;
    QString getText() override { return QStringLiteral("plain"); }
    void updateGUI() override {}
    QList<QVariant> reads;

protected slots:
    void readValueFromSourceProperty(QVariant variant) override { reads.append(variant); }
};

#endif // DESCRIPTORFIXTURES_H
