#ifndef TRANSDUCERFREQUENCYSELECTOR_H
#define TRANSDUCERFREQUENCYSELECTOR_H

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class PacedAction;
class QAbstractButton;

// Lets one button of the runtime pages act as the frequency button of the transducer channel on display ("1"
// or "2") and produces that channel's right-hand title: its position and frequency, "Fwd /50 kHz". Once a press
// receiver is set, each setTransducerChannel binds to one channel: presses and releases of the receiver are
// forwarded as presses and releases of the channel's SensorFrequency setting button, and every change of that
// channel's frequency emits the title again, the first change at once and a flood of them once a frame
// ("transducerTitleFrameTimer") with the frequency of that moment. Without a bound setting button only the
// title is kept.
class TransducerFrequencySelector : public QObject
{
    Q_OBJECT
public:
    explicit TransducerFrequencySelector(QObject* parent = nullptr);

    // Stored only; the next setTransducerChannel binds to it.
    void setPressReceiver(QAbstractButton* receiver);
    // Stores the channel; with a receiver set, moves the forwarding and the title to that channel and emits
    // its title.
    void setTransducerChannel(QString channel);
    QString getTransducerChannel() const { return transducerChannel; }
    // With a receiver the selector follows its channel's frequency itself.
    bool hasPressReceiver() const { return !pressReceiver.isNull(); }

signals:
    void signalRightTitleLableText(QString text);

public slots:
    // Emits the title now.
    void changeLabelText();
    // The channel's frequency changed: the title follows it once a frame.
    void followFrequency();

private:
    QPointer<QAbstractButton> pressReceiver;
    QString transducerChannel;
    QMetaObject::Connection titleConnection;
    QMetaObject::Connection pressForwarding;
    QMetaObject::Connection releaseForwarding;
    PacedAction* title_frame;
};

#endif // TRANSDUCERFREQUENCYSELECTOR_H
