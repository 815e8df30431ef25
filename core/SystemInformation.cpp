/*
 * Keeps one identity record for the whole process and derives the flags and the display name from
 * its texts. The first instance() call settles which record that is: an installed one, or else one
 * built from the constants below. From then on installForTesting() refuses a replacement.
 */
#include "core/SystemInformation.h"

#include <QDebug>
#include <cstdlib>

namespace {
const char* const buildHardwareType = "CU";
const char* const buildSoftwareType = "CU";
// With this value isLinux is false, so the storage polling and the voltage reading return early.
const char* const buildPlatform = "WINDOWS";
// Has to be one of the six product texts the constructor compares, or the first instance() call
// aborts the process.
const char* const buildProduct = "HDX200";
const char* const buildTalkerId = "SD";
const char* const buildProductCode = "161";
}

namespace {
SystemInformation* installedRecord = nullptr;
bool recordInUse = false;
}

SystemInformation* SystemInformation::instance()
{
    // The initializer of a local static runs once, even when several threads call first. The
    // record is not deleted afterwards, so the pointer stays valid until the process ends.
    static SystemInformation* record = [] {
        recordInUse = true;
        if (installedRecord)
            return installedRecord;
        return new SystemInformation(buildHardwareType, buildSoftwareType, buildPlatform, buildProduct,
                                     buildTalkerId, buildProductCode);
    }();
    return record;
}

bool SystemInformation::installForTesting(SystemInformation* record)
{
    if (recordInUse || !record) {
        qDebug().noquote() << "SystemInformation::installForTesting(): the identity is already in use";
        // Ownership passes on refusal too: the caller must not use the record after a false
        // result.
        delete record;
        return false;
    }
    // An earlier installed record can go, because instance() has not handed it out yet.
    delete installedRecord;
    installedRecord = record;
    return true;
}

SystemInformation::SystemInformation(const QString& hardware, const QString& software, const QString& platformText,
                                     const QString& productText, const QString& talker, const QString& code)
    : hardwareType(hardware)
    , softwareType(software)
    , platform(platformText)
    , product(productText)
    , talkerId(talker)
    , productCode(code)
{
    // The comparisons are exact and case-sensitive. An unknown hardware, software or platform text
    // just leaves its flags false; only an unknown product is fatal.
    isHardwareJB = hardwareType == QLatin1String("JB");
    isHardwareCU = hardwareType == QLatin1String("CU");
    isSoftwareJB = softwareType == QLatin1String("JB");
    isSoftwareCU = softwareType == QLatin1String("CU");
    isWindows = platform == QLatin1String("WINDOWS");
    isLinux = platform == QLatin1String("LINUX");
    isHdx100 = product == QLatin1String("HDX100");
    isHdx200 = product == QLatin1String("HDX200");
    isHdx300 = product == QLatin1String("HDX300");
    isNavbox1000 = product == QLatin1String("NAV_BOX1000");
    isNavbox2000 = product == QLatin1String("NAV_BOX2000");
    isVp2 = product == QLatin1String("VP2");
    extraProduct1 = extraProduct2 = extraProduct3 = extraProduct4 = extraProduct5 = false;
    localLinkMode = false;
    ownInterfaces = true;

    // The display name can differ from the product text: "NAV_BOX1000" becomes "NAVBOX NB1200".
    if (isHdx100)
        productName = "HDX 100";
    else if (isHdx200)
        productName = "HDX 200";
    else if (isHdx300)
        productName = "HDX 300";
    else if (isNavbox1000)
        productName = "NAVBOX NB1200";
    else if (isNavbox2000)
        productName = "NAVBOX NX21";
    else if (isVp2)
        productName = "VP2";
    else {
        qDebug().noquote() << "SystemInformation::SystemInformation() - PRODUCT TYPE NOT INITIALIZED!!!";
        std::abort();
    }

    const QString line(62, QLatin1Char('W'));
    qDebug().noquote() << line;
    qDebug().noquote() << "Product: " + productName;
    qDebug().noquote() << "Hardware: " + hardwareType;
    qDebug().noquote() << "Software: " + softwareType;
    qDebug().noquote() << line;
}
