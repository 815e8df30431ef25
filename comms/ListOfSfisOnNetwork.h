#ifndef LISTOFSFISONNETWORK_H
#define LISTOFSFISONNETWORK_H

#include <QObject>
#include <QStringList>
#include <QStringView>

// The System Function IDs (two letters, four digits) that matter to this unit: its own (local) SFI, the
// SFI it uses towards its partner unit (paired), every SFI seen on the network and the SFIs it is
// connected to. A control unit is connected to one SFI at a time.
//
// instance() builds only the lists, since the data root asks for the live list while it is being built;
// the settings are read and followed from the first other call on, once the data root exists.
class ListOfSfisOnNetwork : public QObject
{
    Q_OBJECT
public:
    static ListOfSfisOnNetwork* instance();
    void init();

    // The live list of SFIs on the network, read by the SFI validators of the settings.
    QStringList* getSfiList() { return &sfisOnNetwork; }

    QString getLocalSfi();
    QString getPairedSfi();
    bool isDisplayConnected();
    QStringList getSfisOnNetwork();
    QStringList getConnectedSfis();
    QStringList getConnectedDisplaySfis();
    // "" while nothing is connected.
    QString getFirstConnectedSfi();

    // Exactly two ASCII letters (either case) followed by four digits.
    static bool isWellFormedSfi(QStringView text);

public slots:
    // These three take only well-formed SFIs (the new one, for a change); anything else changes nothing.
    void addSfi(const QString& sfi);
    void connectSfi(const QString& sfi);
    void deviceOnNetworkChangedLocalSfi(const QString& newSfi, const QString& oldSfi);
    void removeSfi(const QString& sfi);
    void disconnectSfi(const QString& sfi);

signals:
    // Junction box only.
    void commsToDisplayStateChanged(bool commsOk);
    void newDisplayConnected(const QString& sfi);

private slots:
    void externalLocalSfiChanged(const QString& sfi);

private:
    ListOfSfisOnNetwork();
    void attachToSettings();
    bool refusedSfi(const QString& sfi) const;
    bool reportsDisplayComms() const;

    enum SettingsState { NotAttached, Attaching, Attached };

    bool displayConnected = false;
    const QString errorText;
    const QString displayPlaceholder;
    const QString junctionBoxPlaceholder;
    QStringList sfisOnNetwork;
    QStringList connectedSfis;
    QStringList connectedDisplaySfis;
    QString localSfi;
    QString pairedSfi;
    SettingsState settingsState = NotAttached;
};

#endif // LISTOFSFISONNETWORK_H
