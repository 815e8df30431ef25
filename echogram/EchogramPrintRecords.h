#ifndef ECHOGRAMPRINTRECORDS_H
#define ECHOGRAMPRINTRECORDS_H

#include <QDateTime>
#include <QMetaType>
#include <QPicture>
#include <QString>

// What a printable echogram hands to its print job: finished strips and event marks, as plain values
// that travel through queued calls to the job's thread.

// Header texts of the navigation block.
struct NavigationInfo
{
    QString latitude;
    QString longitude;
    QString sogGps;
    QString sogLog;
    QString stwLog;
    QString heading;
    QString rot;
};

// Header texts of the transceiver block.
struct TransceiverInfo
{
    QString channel;
    QString frequency;
    QString gain;
    QString power;
    QString tvg;
};

// One printed strip: its pictures (bounding rectangles span the strip, at most 600 x 500), the times of
// its first ping and of its end, the header texts at its start and its depth range in the display unit.
struct ImageData
{
    QPicture stripPicture;
    QPicture statusPicture;
    QPicture marksPicture;
    QDateTime startTime;
    QDateTime endTime;
    NavigationInfo navigationInfo;
    TransceiverInfo transceiverInfo;
    int range = 0;
    QString unitText;
    // A different range than the previous strip's rescales that strip instead of leaving a gap.
    bool rangeContinues = false;
};

// One event mark of the marks table.
struct MarkData
{
    QString text;
    QString dateTime;
    QString depth;
};

Q_DECLARE_METATYPE(ImageData)
Q_DECLARE_METATYPE(MarkData)

#endif // ECHOGRAMPRINTRECORDS_H
