#ifndef MESSAGELINES_H
#define MESSAGELINES_H

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The messages of every kind that begin with a text, in order, while the object exists; every message still
// reaches the handler installed before (the test framework's, which checks expected messages). Messages of
// several threads at once are all kept: read the lines once those threads are done.
class MessageLines
{
public:
    explicit MessageLines(const QString& prefix)
        : prefix(prefix)
    {
        self() = this;
        previous = qInstallMessageHandler(&MessageLines::handle);
    }
    ~MessageLines()
    {
        qInstallMessageHandler(previous);
        self() = nullptr;
    }
    MessageLines(const MessageLines&) = delete;
    MessageLines& operator=(const MessageLines&) = delete;

    QStringList lines;

private:
    static MessageLines*& self()
    {
        static MessageLines* current = nullptr;
        return current;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.startsWith(self()->prefix)) {
            static QMutex appending;
            QMutexLocker locker(&appending);
            self()->lines << message;
        }
        self()->previous(type, context, message);
    }

    const QString prefix;
    QtMessageHandler previous = nullptr;
};

#endif // MESSAGELINES_H
