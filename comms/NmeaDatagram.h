#ifndef NMEADATAGRAM_H
#define NMEADATAGRAM_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// One sentence datagram held by the sentence-group buffers: its bytes ("UdPbC", NUL, lines), its message
// tag a-b-c-n (the last line's "g:" and the first line's "n:"), the SFIs that still owe an
// acknowledgement, a resend counter and its flags.
class NmeaDatagram
{
public:
    NmeaDatagram();
    NmeaDatagram(const QByteArray& datagram, const QStringList& destinationSfis);

    QByteArray getDatagram() const { return datagram; }
    void setDatagram(const QByteArray& bytes) { datagram = bytes; }
    QString getTag() const { return tag; }

    bool isAcknowledged() const { return acknowledged; }
    void setAcknowledged(bool value) { acknowledged = value; }
    bool isSetup() const { return setup; }
    void setSetup(bool value) { setup = value; }
    bool isInternalInterface() const { return internalInterface; }
    void setInternalInterface(bool value) { internalInterface = value; }
    bool hasValidTagBlocks() const { return validTagBlocks; }
    void setValidTagBlocks(bool value) { validTagBlocks = value; }

    int getResendCounter() const { return resendCounter; }
    int increaseResendCounter() { return ++resendCounter; }
    QStringList getPendingSfis() const { return pendingSfis; }

    // Drops the SFI from the pending ones; the last one makes the datagram acknowledged, any other has its
    // "d:" fields removed so that a resend goes to the others only.
    void acknowledgeSfi(const QString& sfi);

    // Lines that hold a "$" sentence ending in CR LF.
    int countSentences() const;
    // The sentences of a datagram in order, without TAG blocks; empty when a TAG block's checksum is wrong.
    static QStringList getSentences(const QByteArray& datagram);
    // The datagram as Latin-1 text: the header's NUL (byte 5) left out, up to the next NUL.
    static QString textOf(const QByteArray& datagram);

private:
    QByteArray datagram;
    QString tag;
    bool acknowledged = false;
    bool setup = false;
    bool internalInterface = true;
    bool validTagBlocks = false;
    int resendCounter = -1;
    QStringList pendingSfis;
};

#endif // NMEADATAGRAM_H
