#ifndef MSGXDR_H
#define MSGXDR_H

#include <QList>
#include <QStringList>

#include "nmea/NmeaMessage.h"

// Transducer measurements, in quadruples of type, value, unit and transducer name. Only draft measurements
// are kept: type "D", a value of at least 0, unit "M" and a name.
// $--XDR,a,x.x,a,c--c[,a,x.x,a,c--c]...*hh<CR><LF>
class MsgXdr : public NmeaMessage
{
    Q_OBJECT
public:
    explicit MsgXdr(const QString& talker);

    // Keeps the usable quadruples; the others and a trailing incomplete one are dropped. Always 0.
    int deserializeParamaters(const QString& fieldText) override;

    QStringList getTypes() const { return types; }
    QList<float> getValues() const { return values; }
    QStringList getUnits() const { return units; }
    QStringList getNames() const { return names; }

private:
    QStringList types;
    QList<float> values;
    QStringList units;
    QStringList names;
};

#endif // MSGXDR_H
