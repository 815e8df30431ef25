/*
 * Accepts dotted four-part addresses and separately notes whether an accepted one lies in a
 * private range, so a valid public address returns true with approved set to false.
 */
#include "data/IpValidator.h"

#include <QStringList>
#include <QVector>

IpValidator::IpValidator(const QString& message)
    : Validator(message)
    , unapprovedAddressText(QStringLiteral("Unapproved IP address, approved ranges are:\n"
                                           "(10.0.0.0 - 10.255.255.255),\n"
                                           "(172.16.0.0 - 172.31.255.255),\n"
                                           "(192.168.0.0 - 192.168.255.255)"))
{
}

bool IpValidator::validate(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        approved = false;
        return false;
    }
    QVector<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        // Base 10 is explicit, so a leading zero does not mean octal; an empty part, as in
        // "10..0.1", fails to parse.
        numbers.append(part.toInt(&ok, 10));
        if (!ok)
            return false;
    }
    const int a = numbers[0], b = numbers[1], c = numbers[2], d = numbers[3];
    const auto inByteRange = [](int n) { return n >= 0 && n <= 255; };
    if (!inByteRange(a) || !inByteRange(b) || !inByteRange(c) || d < 1 || d > 254) {
        approved = false;
        return false;
    }
    if (a == 239 && b == 192 && c == 0 && d <= 64) {
        approved = false;
        return false;
    }
    approved = a == 10 || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
    return true;
}
