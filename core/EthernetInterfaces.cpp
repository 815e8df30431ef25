/*
 * Builds the text of the board's network configuration and saves it as a whole file. The text is
 * the loopback part, an eth0 block with variable addresses and a fixed eth1 block. Callers fill
 * the interface record first, then call writeToInterfaces, which reads the record at that moment
 * and signals through it once the file is saved.
 */
#include "core/EthernetInterfaces.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "core/EthInterfaceData.h"
#include "core/PlatformLayer.h"
#include "core/RegularFile.h"
#include "core/SystemInformation.h"
#include "core/WholeFileSave.h"

namespace {
const QString defaultAddress = QStringLiteral("10.31.1.97");
const QString defaultNetmask = QStringLiteral("255.255.255.0");
const QString defaultGateway = QStringLiteral("10.31.1.1");

QString orDefault(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}
}

EthernetInterfaces::EthernetInterfaces(QObject* parent, const QString& interfaceName)
    : QObject(parent)
    , primary(new EthInterfaceData(interfaceName))
    , interfacesPath(QStringLiteral("/etc/network/interfaces"))
    , loopbackOnlyText(QStringLiteral("auto lo\n"
                                      "iface lo inet loopback\n"
                                      "\n\n"
                                      "auto lo:1\n"
                                      "iface lo:1 inet static\n"
                                      "address 127.0.0.2\n"
                                      "netmask 255.0.0.0\n"
                                      "gateway 127.0.0.0\n"
                                      "\n\n"
                                      "auto lo:2\n"
                                      "iface lo:2 inet static\n"
                                      "address 127.0.0.3\n"
                                      "netmask 255.0.0.0\n"
                                      "gateway 127.0.0.0\n"))
{
    // Built in the body because fullTextFor reads loopbackOnlyText, which must be set by then.
    // This text keeps the default addresses; writeToInterfaces builds its own and leaves it
    // unchanged.
    fullText = fullTextFor(defaultAddress, defaultNetmask, defaultGateway);
}

EthernetInterfaces::~EthernetInterfaces()
{
    // The record was created without a QObject parent, so nothing else deletes it through the
    // object tree.
    delete primary;
}

bool EthernetInterfaces::init()
{
    return true;
}

QString EthernetInterfaces::fullTextFor(const QString& address, const QString& netmask, const QString& gateway) const
{
    // Only the eth0 values vary. The arguments go in unchecked, so a caller must pass texts
    // without line feeds.
    return loopbackOnlyText + QStringLiteral("\n\n")
        + QStringLiteral("auto eth0\niface eth0 inet static\n")
        + QStringLiteral("address ") + address + QLatin1Char('\n')
        + QStringLiteral("netmask ") + netmask + QLatin1Char('\n')
        + QStringLiteral("gateway ") + gateway + QLatin1Char('\n')
        + QStringLiteral("\n\n")
        + QStringLiteral("auto eth1\niface eth1 inet static\naddress 10.31.1.98\nnetmask 255.255.255.0");
}

void EthernetInterfaces::writeToInterfaces()
{
    // On other units neither the file nor the signal follows.
    if (!SystemInformation::instance()->isLinux)
        return;
    // The record holds only checked dotted addresses, so no text can add a line to the file.
    const QString text = fullTextFor(orDefault(primary->getIP(), defaultAddress),
                                     orDefault(primary->getNetmask(), defaultNetmask),
                                     orDefault(primary->getGateway(), defaultGateway));
    const QString path = PlatformLayer::path(interfacesPath);
    // The system's file, not the program's: where the system keeps it behind a link, the link is followed.
    if (WholeFileSave::save(path, text.toLatin1(), RegularFile::Links::Followed) != WholeFileSave::Outcome::Saved) {
        qDebug().noquote() << "EthernetInterfaces::writeToInterfaces() - cannot write " + path;
        // Leaves before the signal, so receivers hear only of a file that was saved.
        return;
    }
    // The signal belongs to the record, so receivers connect to the object getPrimaryInterface
    // returns, not to this one.
    emit primary->owerwriteInterfacesFile();
}
