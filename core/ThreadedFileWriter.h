#ifndef THREADEDFILEWRITER_H
#define THREADEDFILEWRITER_H

#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QString>

// A text file of bounded length kept in memory line by line and written back, whole and atomically, on a
// thread of the global pool. While a write runs, further writes wait; only the newest text per file is
// written once it has finished. The file is UTF-8 both ways.
class ThreadedFileWriter : public QObject
{
    Q_OBJECT
public:
    explicit ThreadedFileWriter(QObject* parent = nullptr);

    void setFileName(const QString& fileName) { this->fileName = fileName; }
    // Until set, the number of lines is not limited.
    void setMaxLines(int maxLines) { this->maxLines = maxLines; }
    void setRolling(bool rolling) { this->rolling = rolling; }

    bool isEmpty() const { return buffer.isEmpty(); }
    bool isFull() const { return lineCount >= maxLines; }
    bool isRolling() const { return rolling; }
    int getLineCount() const { return lineCount; }
    QString getBuffer() const { return buffer; }

    // Carriage returns and line feeds in the line become "<CR>" and "<LF>" (in the caller's string too).
    // False, with nothing changed, when the buffer is full and not rolling; rolling drops the oldest lines.
    bool appendLine(QString& line);
    void clear();
    void writeToFile();
    // Replaces the buffer with the file's text up to its first zero byte, keeping the newest lines.
    void readFromFile();
    void writeToFilePrivate(const QString& fileName, const QString& text);

private slots:
    void writingToFileFinished();

private:
    void dropOldestLines();

    QString fileName;
    int maxLines;
    int lineCount = 0;
    QString buffer;
    bool rolling = false;
    QMap<QString, QString> pendingWrites;
    QFutureWatcher<void> watcher;
};

#endif // THREADEDFILEWRITER_H
