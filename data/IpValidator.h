#ifndef IPVALIDATOR_H
#define IPVALIDATOR_H

#include "data/Validator.h"

// A dotted IPv4 unit address: host part 1 to 254, not one of the reserved multicast groups 239.192.0.0 to
// 239.192.0.64. Whether the last accepted address lies in a private range is kept as "approved".
class IpValidator : public Validator
{
public:
    explicit IpValidator(const QString& message);

    bool validate(const QString& text) override;

    bool isApprovedAddress() const { return approved; }
    QString getUnapprovedAddressText() const { return unapprovedAddressText; }

private:
    bool approved = true;
    QString unapprovedAddressText;
};

#endif // IPVALIDATOR_H
