#ifndef ETHINTERFACEDATA_H
#define ETHINTERFACEDATA_H

#include <QObject>
#include <QString>
#include <memory>

class QNetworkInterface;

// The network interface the unit works on, found by its human-readable name, with the address texts of
// the board's Ethernet configuration. Only a "LINUX" unit takes address texts (dotted IPv4 addresses and
// a MAC of six hexadecimal pairs) and starts or stops the interface.
class EthInterfaceData : public QObject
{
    Q_OBJECT
public:
    explicit EthInterfaceData(const QString& name, QObject* parent = nullptr);
    ~EthInterfaceData() override;

    QNetworkInterface* getNetworkInterface() const { return networkInterface.get(); }
    QString getName() const { return name; }
    bool isValid() const { return valid; }
    void setValid(bool isValid) { valid = isValid; }
    QString getIP() const { return ip; }
    QString getNetmask() const { return netmask; }
    QString getGateway() const { return gateway; }
    QString getMAC() const { return mac; }

    static bool isDottedIPv4(const QString& text);
    static bool isMacAddress(const QString& text);

signals:
    void changedIP();
    void owerwriteInterfacesFile();

public slots:
    void setIP(QString IP);
    void setNetmask(QString netmask);
    void setGateway(QString gateway);
    void setMAC(QString MAC);
    void restart();
    void stopInterface();
    void startInterface();

private:
    bool takeAddress(const QString& what, const QString& text, QString& field);

    QString name;
    bool valid = false;
    QString ip;
    QString netmask;
    QString gateway;
    QString mac;
    std::unique_ptr<QNetworkInterface> networkInterface;
};

#endif // ETHINTERFACEDATA_H
