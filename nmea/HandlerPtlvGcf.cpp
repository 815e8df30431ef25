/*
 * Collects the unit's identity, versions and network settings into one plain structure and writes
 * them as two reply sentences. The structure is filled from the setup that fits the kind of unit,
 * so the code that builds the sentences need not tell them apart. Both parts are made with the
 * same message object, one after the other, and leave together once both texts exist.
 */
#include "nmea/HandlerPtlvGcf.h"

#include "core/SoftwareVersionParser.h"
#include "core/SystemInformation.h"
#include "data/DU_R210_Setup.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "nmea/MsgPtlvCfgr.h"
#include "nmea/NmeaHandlerContainer.h"
#include "nmea/UnitSetups.h"

namespace {
const QLatin1String productCodeWhenEmpty("150");
const int sfiPrefixLength = 2;

struct Configuration {
    QString serialNumber;
    QString version;
    QString ip;
    QString mac;
    QString localSfiDigits;
    QString pairedSfiDigits;
    int groupNumber = 0;
    QString transceiverSerialNumber;
    QString transceiverFirmwareVersion;
};

// What a unit does not have stays empty: a display unit leaves both transceiver fields blank, a
// junction box the paired SFI.
Configuration ownConfiguration(const SystemInformation* identity)
{
    Configuration configuration;
    if (identity->isSoftwareCU) {
        const DU_R210_Setup* display = UnitSetups::display();
        configuration.serialNumber = QString::number(display->getDisplaySerialNumber());
        configuration.version = display->getSoftwareVersion();
        configuration.ip = display->getIP();
        configuration.mac = display->getMacAddress();
        // Drops the two characters of the talker, so that "XX0012" goes out as "0012";
        // HandlerPtlvScf puts the talker back in front of four received digits. An SFI of two
        // characters or fewer gives an empty field.
        configuration.localSfiDigits = display->getLocalSFI().mid(sfiPrefixLength);
        configuration.pairedSfiDigits = display->getPairedSFI().mid(sfiPrefixLength);
        // Groups are held from 0 and reported from 1, so a stored 0 goes out as 1; HandlerPtlvScf
        // subtracts the 1 again.
        configuration.groupNumber = display->getGroup() + 1;
        return configuration;
    }
    const ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    const ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    configuration.serialNumber = QString::number(junctionBox->KX70SerialNumber());
    configuration.version = junctionBox->SoftwareVersion();
    configuration.ip = junctionBox->IP();
    configuration.mac = junctionBox->MacAddress();
    configuration.localSfiDigits = junctionBox->LocalSFI().mid(sfiPrefixLength);
    configuration.groupNumber = junctionBox->Group() + 1;
    configuration.transceiverSerialNumber = options->TransceiverSerialNumber();
    configuration.transceiverFirmwareVersion = options->TranscieverFirmwareVersion();
    return configuration;
}

// A display unit with none of the listed flags reports the junction box's name, not its own.
QString systemName(const SystemInformation* identity)
{
    const bool displayName = identity->isSoftwareCU
        && (identity->isWindows || identity->isHdx200 || identity->isHdx300 || identity->isNavbox2000
            || identity->extraProduct3 || identity->extraProduct5);
    QString name = displayName ? UnitSetups::display()->getSystemName() : UnitSetups::junctionBox()->SystemName();
    // Works on the local copy, so the setting keeps its spaces: "Deck Unit 1" is reported as
    // "Deck_Unit_1".
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

void setParameters(MsgPtlvCfgr& reply, int partIndex, const QStringList& parameters)
{
    ValidatedStringProperty* const fields[] = {reply.Param1, reply.Param2, reply.Param3, reply.Param4,
                                               reply.Param5, reply.Param6, reply.Param7, reply.Param8};
    reply.MessagePartIndex->setValue(partIndex);
    // QStringList::value returns an empty string beyond the end of the list. Part 1 passes six
    // parameters, so Param7 and Param8 are set to empty; a short list never leaves values of an
    // earlier part behind.
    for (int i = 0; i < 8; ++i)
        fields[i]->setValue(parameters.value(i));
}
}

HandlerPtlvGcf::HandlerPtlvGcf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("GCF"), false, parent, true)
{
}

void HandlerPtlvGcf::handleReceivedMessage(NmeaMessage* message)
{
    Q_UNUSED(message)
    const SystemInformation* identity = SystemInformation::instance();
    const Configuration configuration = ownConfiguration(identity);
    const QString productCode = identity->getProductCode().isEmpty() ? QString(productCodeWhenEmpty)
                                                                     : identity->getProductCode();
    MsgPtlvCfgr reply(QString{});
    QList<QString> sentences;
    setParameters(reply, 1,
                  {productCode, systemName(identity), configuration.serialNumber,
                   SoftwareVersionParser(configuration.version).getCompatibilityVersion(),
                   configuration.transceiverSerialNumber, configuration.transceiverFirmwareVersion});
    // The text has to be taken before the next setParameters call, which overwrites the same
    // message.
    sentences.append(reply.getCompleteMessage());
    // An address with fewer than four parts leaves the remaining fields empty, again through
    // value().
    const QStringList ipParts = configuration.ip.split(QLatin1Char('.'));
    setParameters(reply, 2,
                  {ipParts.value(0), ipParts.value(1), ipParts.value(2), ipParts.value(3), configuration.mac,
                   configuration.localSfiDigits, configuration.pairedSfiDigits,
                   QString::number(configuration.groupNumber)});
    sentences.append(reply.getCompleteMessage());
    // Without a registered CFGR handler the request stays unanswered.
    if (NmeaHandler* replying = NmeaHandlerContainer::instance()->getHandler(QStringLiteral("PTLV"),
                                                                             QStringLiteral("CFGR")))
        replying->sendCompleteMessageListToEnabledPorts(sentences);
}
