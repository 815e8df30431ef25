#ifndef MARKCLASS_H
#define MARKCLASS_H

#include <QDateTime>

#include "data/SerializableClass.h"

class MarkParser;

// The echogram mark that travels between the units: an alarm, a manual mark or the change of a
// transceiver setting of one channel, stamped with the date and time of the sending unit.
// Record:  Type_Mark,Date=dd-MM-yyyy,Time=hh-mm-ss,Depth=<depth text>,MarkData=<mark text>
// Mark texts hold neither "," nor "=": "//" stands for "=" and "##" joins the parts of a setting path
// (ESSetup##SetupSetup##TransducerSelectSetup##TransducerSetup2##Range(x)//3_auto).
// After a record has been applied, MarkData holds the display text. A mark text that cannot be read is
// shown as received, without a channel. The shown text is cut to maxTextLength characters and the depth
// text to maxDepthLength: every listener keeps them (history, print job, echogram labels).
class MarkClass : public SerializableClass
{
    Q_OBJECT
    Q_PROPERTY(QString Date READ getDate WRITE setDate NOTIFY DateChanged)
    Q_PROPERTY(QString Time READ getTime WRITE setTime NOTIFY TimeChanged)
    Q_PROPERTY(QString Depth READ getDepth WRITE setDepth NOTIFY DepthChanged)
    Q_PROPERTY(QString MarkData READ getMarkData WRITE setMarkData NOTIFY MarkDataChanged)

public:
    static constexpr int maxTextLength = 128;
    static constexpr int maxDepthLength = 20;

    explicit MarkClass(QObject* parent = nullptr, const QString& name = QStringLiteral("MarkObject"));

    QString getDate() const { return date; }
    QString getTime() const { return time; }
    QString getDepth() const { return depth; }
    QString getMarkData() const { return markData; }
    void setDate(const QString& value);
    void setTime(const QString& value);
    void setDepth(const QString& value);
    void setMarkData(const QString& value);

    // The parser of setting-change marks; null, as at the start, stands for the program's shared parser.
    void setMarkParser(const MarkParser* parser) { markParser = parser; }

    // Stamps the mark with the application clock, sends its record to the listed units, shows it here
    // as well and returns the record.
    QString serializeForSending(const QStringList& destinationSfis) override;
    // Applies a received record and announces the mark with this unit's current time, also when the
    // record was incomplete; returns whether every field could be read.
    bool deserialize(const QString& text) override;

signals:
    void DateChanged(QString value);
    void TimeChanged(QString value);
    void DepthChanged(QString value);
    void MarkDataChanged(QString value);
    // channel: 0 for transducer channel 1, 1 for channel 2, -1 for a mark of no channel.
    void markReceived(int channel, QString mark_data, QDateTime date_time, QString depth);

private:
    bool parseMarkText(const QString& text, int& channel);

    QString date;
    QString time;
    QString depth;
    QString markData;
    const MarkParser* markParser = nullptr;
};

#endif // MARKCLASS_H
