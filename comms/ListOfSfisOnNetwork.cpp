/*
 * Tracks which SFIs a unit sees and is connected to, with separate rules for a software junction
 * box and for other units. The getters defined here and the slots that change the lists start with
 * attachToSettings(), which reads the local and paired SFI once. connectSfi() enters an SFI in the
 * network list before the connected lists, removeSfi() takes it out of all three, and
 * disconnectSfi() leaves the network list alone. A junction box also signals new connections, the
 * first one and the loss of the last one.
 */
#include "comms/ListOfSfisOnNetwork.h"

#include <QDebug>
#include <QTimer>

#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESSetup.h"

namespace {
const int displayCommsTimeoutMs = 10000;
const int sfiLetters = 2;
const int sfiDigits = 4;
// The letters in the last four places fail isWellFormedSfi(), so this never equals an SFI taken by
// addSfi() or connectSfi(). Disconnecting it removes none of those and only re-evaluates the
// connection state.
const QLatin1String anyDisplay("XXXXXX");
}

ListOfSfisOnNetwork* ListOfSfisOnNetwork::instance()
{
    static ListOfSfisOnNetwork* list = new ListOfSfisOnNetwork;
    return list;
}

ListOfSfisOnNetwork::ListOfSfisOnNetwork()
    : QObject(nullptr)
    , errorText(QStringLiteral("ERROR"))
    , displayPlaceholder(QStringLiteral("XX9998"))
    , junctionBoxPlaceholder(QStringLiteral("TL9998"))
{
    const SystemInformation* identity = SystemInformation::instance();
    // On a local link outside Windows the partner counts as seen and connected from the start:
    // XX9998 for a junction box, TL9998 otherwise. connectedDisplaySfis stays empty.
    if (identity->localLinkMode && !identity->isWindows) {
        const QString& partner = identity->isSoftwareJB ? displayPlaceholder : junctionBoxPlaceholder;
        sfisOnNetwork.append(partner);
        connectedSfis.append(partner);
    }
    if (reportsDisplayComms()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("displayCommsTimer"));
        timer->setSingleShot(true);
        timer->setInterval(displayCommsTimeoutMs);
        // Fires once. If nothing has connected by then, disconnectSfi() finds connectedSfis empty
        // and reports the comms as lost; otherwise the connected lists stay as they are.
        connect(timer, &QTimer::timeout, this, [this] { disconnectSfi(anyDisplay); });
        timer->start();
    }
}

void ListOfSfisOnNetwork::init()
{
    attachToSettings();
}

bool ListOfSfisOnNetwork::reportsDisplayComms() const
{
    const SystemInformation* identity = SystemInformation::instance();
    return identity->isSoftwareJB && identity->ownInterfaces && !identity->isNavbox1000 && !identity->isNavbox2000;
}

void ListOfSfisOnNetwork::attachToSettings()
{
    // Attaching returns here too: a call that comes back while the data root is built or an SFI is
    // set below does not recurse, and sees the values read so far.
    if (settingsState != NotAttached)
        return;
    settingsState = Attaching;
    const SystemInformation* identity = SystemInformation::instance();
    ESDataClass* root = ESDataClass::instance();
    if (identity->isSoftwareJB) {
        ESKX70Setup* junctionBox = root->getSetup()->getKX70Setup();
        localSfi = junctionBox->LocalSFI();
        pairedSfi = identity->localLinkMode ? junctionBoxPlaceholder : localSfi;
        connect(junctionBox, &ESKX70Setup::LocalSFIChanged, this, &ListOfSfisOnNetwork::externalLocalSfiChanged);
    } else if (identity->localLinkMode && !identity->isWindows) {
        DU_R210_Setup* display = root->getLocalSetup()->getDisplaySetup();
        localSfi = pairedSfi = displayPlaceholder;
        // Each SFI is set only where it differs. This branch connects no change signal, so
        // localSfi and pairedSfi stay XX9998.
        if (display->getLocalSFI() != displayPlaceholder)
            display->setLocalSFI(displayPlaceholder);
        if (display->getPairedSFI() != junctionBoxPlaceholder)
            display->setPairedSFI(junctionBoxPlaceholder);
    } else {
        DU_R210_Setup* display = root->getLocalSetup()->getDisplaySetup();
        localSfi = pairedSfi = display->getLocalSFI();
        connect(display, &DU_R210_Setup::LocalSFIChanged, this, &ListOfSfisOnNetwork::externalLocalSfiChanged);
        // No junction box gets here, so connectSfi() replaces the single connected SFI with the
        // newly paired one; a malformed one leaves the old connection in place.
        connect(display, &DU_R210_Setup::PairedSFIChanged, this, &ListOfSfisOnNetwork::connectSfi);
    }
    settingsState = Attached;
}

QString ListOfSfisOnNetwork::getLocalSfi()
{
    attachToSettings();
    return localSfi;
}

QString ListOfSfisOnNetwork::getPairedSfi()
{
    attachToSettings();
    return pairedSfi;
}

bool ListOfSfisOnNetwork::isDisplayConnected()
{
    attachToSettings();
    return displayConnected;
}

QStringList ListOfSfisOnNetwork::getSfisOnNetwork()
{
    attachToSettings();
    return sfisOnNetwork;
}

QStringList ListOfSfisOnNetwork::getConnectedSfis()
{
    attachToSettings();
    return connectedSfis;
}

QStringList ListOfSfisOnNetwork::getConnectedDisplaySfis()
{
    attachToSettings();
    return connectedDisplaySfis;
}

QString ListOfSfisOnNetwork::getFirstConnectedSfi()
{
    attachToSettings();
    return connectedSfis.isEmpty() ? QString() : connectedSfis.first();
}

bool ListOfSfisOnNetwork::isWellFormedSfi(QStringView text)
{
    if (text.size() != sfiLetters + sfiDigits)
        return false;
    // Plain ranges are used because QChar::isLetter() and isDigit() also accept non-ASCII
    // characters. AB1234 passes; A12345 fails at index 1, where a letter is due.
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (i < sfiLetters ? !letter : !digit)
            return false;
    }
    return true;
}

// A received SFI becomes a TAG field and a filter key, so only the SFI form itself is taken.
bool ListOfSfisOnNetwork::refusedSfi(const QString& sfi) const
{
    if (isWellFormedSfi(sfi))
        return false;
    qDebug().nospace().noquote() << "SFI refused, not two letters and four digits: \"" << sfi << '"';
    return true;
}

void ListOfSfisOnNetwork::addSfi(const QString& sfi)
{
    attachToSettings();
    if (refusedSfi(sfi))
        return;
    if (!sfisOnNetwork.contains(sfi))
        sfisOnNetwork.append(sfi);
}

void ListOfSfisOnNetwork::removeSfi(const QString& sfi)
{
    attachToSettings();
    if (!sfisOnNetwork.removeOne(sfi))
        return;
    connectedSfis.removeOne(sfi);
    connectedDisplaySfis.removeOne(sfi);
}

void ListOfSfisOnNetwork::connectSfi(const QString& sfi)
{
    attachToSettings();
    if (refusedSfi(sfi))
        return;
    addSfi(sfi);
    const SystemInformation* identity = SystemInformation::instance();
    if (!identity->isSoftwareJB) {
        // The new SFI replaces the connected one, which stays in sfisOnNetwork. No signal is
        // emitted on this path.
        connectedSfis = QStringList{sfi};
        connectedDisplaySfis = QStringList{sfi};
        return;
    }
    // Must come before the append, since the empty list is what marks a first connection. A second
    // SFI does not emit this again.
    if (reportsDisplayComms() && connectedSfis.isEmpty())
        emit commsToDisplayStateChanged(true);
    if (!connectedSfis.contains(sfi))
        connectedSfis.append(sfi);
    // XX9998 is kept out of the display list, so on a local link it does not make displayConnected
    // true.
    if (sfi != displayPlaceholder && !connectedDisplaySfis.contains(sfi))
        connectedDisplaySfis.append(sfi);
    if (identity->localLinkMode)
        displayConnected = !connectedDisplaySfis.isEmpty();
    emit newDisplayConnected(sfi);
}

void ListOfSfisOnNetwork::disconnectSfi(const QString& sfi)
{
    attachToSettings();
    const SystemInformation* identity = SystemInformation::instance();
    if (identity->localLinkMode && identity->isLinux && sfi == errorText)
        return;
    qDebug().nospace().noquote() << "Disconnect SFI: " << sfi;
    connectedSfis.removeOne(sfi);
    connectedDisplaySfis.removeOne(sfi);
    if (identity->localLinkMode)
        displayConnected = !connectedDisplaySfis.isEmpty();
    // Here the SFI that emptied the list is connected again at once, so the test below finds the
    // list filled and reports no loss. A malformed SFI is refused and the list stays empty.
    if (identity->isSoftwareJB && identity->localLinkMode && identity->isWindows && connectedSfis.isEmpty())
        connectSfi(sfi);
    // Also emitted when the call removed nothing, which the start-up timeout relies on.
    if (reportsDisplayComms() && connectedSfis.isEmpty())
        emit commsToDisplayStateChanged(false);
}

void ListOfSfisOnNetwork::deviceOnNetworkChangedLocalSfi(const QString& newSfi, const QString& oldSfi)
{
    attachToSettings();
    // Equal SFIs must stop here, or removeSfi() at the end would delete the entry that should
    // stay.
    if (newSfi == oldSfi || refusedSfi(newSfi))
        return;
    // The new SFI goes in before the old one comes out, so a junction box's connectedSfis does not
    // run empty and no comms change is signalled.
    if (connectedSfis.contains(oldSfi))
        connectSfi(newSfi);
    else
        addSfi(newSfi);
    removeSfi(oldSfi);
}

void ListOfSfisOnNetwork::externalLocalSfiChanged(const QString& sfi)
{
    // On a local link pairedSfi keeps the value it got when attaching.
    localSfi = sfi;
    if (!SystemInformation::instance()->localLinkMode)
        pairedSfi = sfi;
}
