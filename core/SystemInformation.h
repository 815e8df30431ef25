#ifndef SYSTEMINFORMATION_H
#define SYSTEMINFORMATION_H

#include <QString>

// The compiled-in identity of this build: unit kind, platform, product and talker,
// with one flag per value that code everywhere tests instead of comparing texts.
class SystemInformation
{
public:
    static SystemInformation* instance();

    // Test seam: makes `record` the identity returned by instance(). Only possible before the first
    // instance() call of the process (returns false afterwards and keeps the record already in use).
    // Takes ownership. Production code never calls it: the compiled-in record is used.
    static bool installForTesting(SystemInformation* record);

    QString getProductName() const { return productName; }
    QString getProductCode() const { return productCode; }

    QString hardwareType;
    QString softwareType;
    QString platform;
    QString product;
    QString talkerId;
    QString productCode;

    bool isHardwareJB = false;
    bool isHardwareCU = false;
    bool isSoftwareJB = false;
    bool isSoftwareCU = false;
    bool isWindows = false;
    bool isLinux = false;
    bool localLinkMode = false;
    bool ownInterfaces = true;
    bool isHdx100 = false;
    bool isHdx200 = false;
    bool isHdx300 = false;
    bool isNavbox1000 = false;
    bool isNavbox2000 = false;
    bool isVp2 = false;
    bool extraProduct1 = false;
    bool extraProduct2 = false;
    bool extraProduct3 = false;
    bool extraProduct4 = false;
    bool extraProduct5 = false;

    QString productName;

    // Builds a record from the six texts; instance() uses the build's own values.
    SystemInformation(const QString& hardware, const QString& software, const QString& platformText,
                      const QString& productText, const QString& talker, const QString& code);
};

#endif // SYSTEMINFORMATION_H
