#ifndef ECHOTESTDATA_H
#define ECHOTESTDATA_H

#include <QByteArray>
#include <QString>

#include "echogram/EchosounderDataBuffer.h"

// Pings as the junction box sends them: 500 samples and the information text, after its
// 13-character header "HDX200_C1" + kind + "_".
namespace EchoTestData {

// The 17-field record with the given time, depth below the transducer and range.
inline QString record(const QString& time = "14-22-07-125", const QString& depth = "12.3", const QString& range = "500")
{
    return "05-03-2019," + time + "," + depth + ",10.8,14.1," + range + ",17,16,24.5,310.2,412,3.0,10.0,12.7,150,430,64";
}

inline QString header(const QString& kind)
{
    return "HDX200_C1" + kind + "_";
}

inline QByteArray samples(int value, int count = 500)
{
    return QByteArray(count, char(value));
}

// Appends one ping of the given samples to a buffer.
inline void appendPing(EchosounderDataBuffer& buffer, const QByteArray& samples, const QString& depth = "-100",
                       const QString& range = "500")
{
    QString info = record("14-22-07-125", depth, range);
    buffer.addColumn(reinterpret_cast<const unsigned char*>(samples.constData()), info);
}

} // namespace EchoTestData

#endif // ECHOTESTDATA_H
