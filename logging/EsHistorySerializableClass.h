#ifndef ESHISTORYSERIALIZABLECLASS_H
#define ESHISTORYSERIALIZABLECLASS_H

#include <QList>

#include "logging/ESHistoryPoint.h"

// Registers "ESHistoryPoint", "ESHistoryPoint*", "QList<ESHistoryPoint*>" and "QList<ESHistoryPoint*>*"
// once.
void registerESHistoryPointTypes();

// The texts of the records joined, each followed by ";" (an empty list gives an empty text). With line
// breaks each record keeps a "\n" after its ";" and a further "\n" comes before the first record of a new
// hour. Throws "Serialization is not possible!" for an entry that is not a record.
QString serializeList(const QList<ESHistoryPoint*>& list, bool withLineBreaks);

// A list of ping records built from a text of several pings.
// Text:  <ping 1>;<ping 2>;...;   with each ping's seventeen fields separated by ","
class EsHistorySerializableClass : public HistorySerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QList<ESHistoryPoint*> historyPointsList READ historyPointsList)

public:
    static constexpr int maximumRecords = 1500;

    explicit EsHistorySerializableClass(QObject* parent = nullptr);
    ~EsHistorySerializableClass() override;

    QList<ESHistoryPoint*> historyPointsList() const { return records; }

    bool isRolling() const { return rolling; }
    void setRolling(bool on) { rolling = on; }

    // As deserialize, except that an empty text only clears the list and returns true.
    bool parseHistoryText(QString& text);
    // Appends a record parsed from `text`. On a full list: with rolling on the oldest record is destroyed
    // first, with it off nothing happens.
    void addHistoryPoint(QString& text);
    // Destroys every record.
    void clearHistoryPoints();

public slots:
    // The list text with its last character removed.
    QString serializeWithLineBreaks() override;
    QString serializeWithoutLineBreaks() override;
    // Rebuilds the list: one record per ";"-separated piece (at most 1500), each parsing its fields in turn;
    // a record that finds no text left stays wholly invalid.
    bool deserialize(QString& text) override;

private:
    QList<ESHistoryPoint*> records;
    bool rolling = false;
};

#endif // ESHISTORYSERIALIZABLECLASS_H
