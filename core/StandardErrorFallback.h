#ifndef STANDARDERRORFALLBACK_H
#define STANDARDERRORFALLBACK_H

#include <QByteArray>
#include <QtGlobal>

// The ending's own writes when no writer takes its last lines over (StandardErrorHandOver says why): what standard
// error takes of them now, without waiting, each line whole and in their order, with room kept for the count of
// the others; then that count. A pipe or terminal is opened anew non-blocking, as a blocking one is shared with
// whoever else writes to it; a socket takes each write with MSG_DONTWAIT and a file never waits for a reader.
class StandardErrorFallback
{
public:
    StandardErrorFallback();
    ~StandardErrorFallback();
    StandardErrorFallback(const StandardErrorFallback&) = delete;
    StandardErrorFallback& operator=(const StandardErrorFallback&) = delete;

    // Writes the lines queued and, last, the line lostLine gives for those not written and the `dropped` before.
    static void writeCounted(const QByteArray& lines, quint64 dropped, const QByteArray& cause);

    // The ending's last line when no writer took its lines over, with its line feed:
    //   No writer for the ending's last lines (<cause>): <n> lines lost
    static QByteArray lostLine(const QByteArray& cause, quint64 count);

private:
    // What is known to leave room for `reserve` bytes after them goes out now, whole: true if it went.
    // `cut` tells whether a part went.
    bool write(const char* data, std::size_t size, qint64 reserve, bool* cut);

    int descriptor = -1;
    int reopened = -1;
    int restoredFlags = -1;
    bool socket = false;
    // What a pipe still takes; -1 where it is not known.
    qint64 room = -1;
};

#endif // STANDARDERRORFALLBACK_H
