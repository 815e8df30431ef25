#ifndef UDPCODEERRORLOGGER_H
#define UDPCODEERRORLOGGER_H

#include <QList>
#include <QObject>
#include <QVector>

// Counters of one family of datagram error codes (a run of consecutive codes, one of which is read only
// and stands for the sum of the others), with the code list that the error reports use and the code
// counted last. Counts and the sum stop at the largest int.
class UdpCodeErrorLogger : public QObject
{
    Q_OBJECT
public:
    // Codes first..last form the family; sumCode is one of them and has no counter of its own.
    UdpCodeErrorLogger(int firstCode, int lastCode, int sumCode, const QList<int>& codeList, QObject* parent);

    // The code becomes the last code whatever its value; only a counted code of the family is raised.
    void increaseErrorCounter(int code);
    // -1 outside the family; the sum code gives the total.
    int getErrorCount(int code) const;
    int getTotalErrorCount() const;
    QList<int> getErrorTypes() const { return codeList; }
    // The count of every entry of the code list (-1 for the entries outside the family).
    QList<int> getErrorCounts() const;
    int getLastErrorType() const { return lastErrorType; }
    int getLastErrorTypeCount() const { return getErrorCount(lastErrorType); }
    // Zeroes the counters; the last code stays.
    void resetCounters();

protected:
    virtual void errorCounted(int code);

private:
    // Sets counts near the largest int, which counting cannot reach within a test's time.
    friend class TestErrorLogger;

    bool isCounted(int code) const;

    const int firstCode;
    const int sumCode;
    QVector<int> counters;
    const QList<int> codeList;
    int lastErrorType = 0;
};

#endif // UDPCODEERRORLOGGER_H
