#ifndef ETHERNETINTERFACES_H
#define ETHERNETINTERFACES_H

#include <QObject>
#include <QString>

class EthInterfaceData;

// The unit's Ethernet interface and the board's network configuration "/etc/network/interfaces": the
// loopback-only text and the full text with the two Ethernet ports. Only a "LINUX" unit writes the file.
class EthernetInterfaces : public QObject
{
    Q_OBJECT
public:
    EthernetInterfaces(QObject* parent, const QString& interfaceName);
    ~EthernetInterfaces() override;

    bool init();
    // Both are the one interface record.
    EthInterfaceData* getPrimaryInterface() const { return primary; }
    EthInterfaceData* getSecondaryInterface() const { return primary; }

    QString getInterfacesPath() const { return interfacesPath; }
    QString getLoopbackOnlyText() const { return loopbackOnlyText; }
    QString getFullText() const { return fullText; }
    // The full text with the given eth0 address, netmask and gateway.
    QString fullTextFor(const QString& address, const QString& netmask, const QString& gateway) const;

public slots:
    // Writes the full text, with the eth0 values the interface record holds, then announces it.
    void writeToInterfaces();

private:
    EthInterfaceData* further[4] = {nullptr, nullptr, nullptr, nullptr};
    EthInterfaceData* primary;
    QString interfacesPath;
    QString loopbackOnlyText;
    QString fullText;
};

#endif // ETHERNETINTERFACES_H
