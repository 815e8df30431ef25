#ifndef BUFFEREDRECORDER_H
#define BUFFEREDRECORDER_H

#include <QString>
#include <QtGlobal>

#include "core/WholeFileSave.h"

// The text log of one file, kept in memory and rewritten whole, never appended to.
// One record: "dd-MMM-yyyy_hh:mm:ss (UTC) >> " text "<<" (month name of the system locale); a coded record's
// text is the code in decimal, ": " and the text. Nothing separates records but their closing "<<".
// A text cannot end its record nor begin another: each "<" in it that is followed by "<", by "~" or by the
// end of the text is written "<~" (read back, "<~" stands for "<"); other texts are written as they are.
// The file holds exactly the records as Latin-1 (other characters become "?").
// A file taken over without any "<<" counts one record per line, and trimming drops its lines one by one.
// Every write replaces the file whole: the new text takes the file's name only once all of it was written, so
// a write that fails leaves the last good log as it was. A write counts only when it reached the file whole;
// until then the records stay pending, and the first failure of a failing stretch is reported once as a
// warning naming the file and the system's error.
class BufferedRecorder
{
public:
    // Takes over the newest max_records records the file holds, counted by their ends (a file without any
    // counts lines); a record without its end, last in the file, is ended. Only the end of the file is read,
    // largestFileTakenOver bytes at most, and a record or line longer than the longest record is cut. Only a
    // regular file is taken over: a FIFO or a device at the path is never read, written nor replaced.
    BufferedRecorder(const QString& file_path, int max_records);
    // Saves the log one last time, on the disk before it takes the file's name.
    virtual ~BufferedRecorder();

    // The most that max_records records of the longest kind the unit writes occupy in a file.
    static qint64 largestFileTakenOver(int max_records);

    void addRecord(const QString& text);
    void addCodedRecord(int code, const QString& text);

    // The next write goes to the new path; nothing is read or written now.
    void setFilePath(const QString& file_path);
    QString getFilePath() const { return filePath; }

    // Replaces the file whole when records were added, or are pending, since the last write. The new file
    // reaches the disk with the system's write-back, here and below.
    void writeToFile();
    // Replaces the file whole, whether or not anything changed.
    void flushToFile();

private:
    void loadFromFile(const QString& path);
    // "dd-MMM-yyyy_hh:mm:ss (UTC) >> " of the application's UTC now, made once per second.
    QString stamp();
    void save(WholeFileSave::Sync sync);
    void writeSucceeded();
    void writeFailed(const QString& error);

    QString filePath;
    // The log is the text from `front` on; what lies before it has been dropped.
    QString records;
    int front = 0;
    int recordCount = 0;
    int maxRecords;
    bool changed = false;
    bool failing = false;
    // Length of the text at the front taken over from a file without records, whose lines count as records.
    int foreignLength = 0;
    qint64 stampSecond = 0;
    QString stampText;
};

#endif // BUFFEREDRECORDER_H
