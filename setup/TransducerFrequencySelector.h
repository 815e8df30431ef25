#ifndef TRANSDUCERFREQUENCYSELECTOR_H
#define TRANSDUCERFREQUENCYSELECTOR_H

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractButton;

// Produces the right-hand title of the runtime pages for the transducer channel on display ("1" or "2"):
// the channel's position and frequency, "Fwd /50 kHz". Bound to one channel at a time once a press
// receiver is set; every change of that channel's frequency emits the title again.
class TransducerFrequencySelector : public QObject
{
    Q_OBJECT
public:
    explicit TransducerFrequencySelector(QObject* parent = nullptr);

    // Stored only; the next setTransducerChannel binds to it.
    void setPressReceiver(QAbstractButton* receiver);
    // Stores the channel; with a receiver set, follows that channel's frequency and emits its title.
    void setTransducerChannel(QString channel);
    QString getTransducerChannel() const { return transducerChannel; }
    // With a receiver the selector follows its channel's frequency itself.
    bool hasPressReceiver() const { return !pressReceiver.isNull(); }

signals:
    void signalRightTitleLableText(QString text);

public slots:
    void changeLabelText();

private:
    QPointer<QAbstractButton> pressReceiver;
    QString transducerChannel;
    QMetaObject::Connection titleConnection;
};

#endif // TRANSDUCERFREQUENCYSELECTOR_H
