#include "nmea/HandlerPtlvScf.h"

#include <QDebug>

#include <algorithm>

#include "core/SystemInformation.h"
#include "data/CoalescedSetupWriter.h"
#include "data/DU_R210_Setup.h"
#include "data/ESKX70Setup.h"
#include "data/IpValidator.h"
#include "nmea/MsgPtlvScf.h"
#include "nmea/UnitSetups.h"

namespace {
const int sfiDigitCount = 4;

bool isFourDigits(const QString& text)
{
    if (text.size() != sfiDigitCount)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The SFI the field stands for, or empty when the field is empty or refused. Every TAG block the unit
// sends carries its SFI in exactly six characters, so nothing but four digits behind the talker is taken.
QString receivedSfi(const ValidatedStringProperty* field, const char* fieldName)
{
    if (!field->isValid())
        return QString();
    if (!isFourDigits(field->value())) {
        qDebug().noquote().nospace() << "SCF: " << fieldName << " refused, not four digits: \"" << field->value()
                                     << '"';
        return QString();
    }
    return SystemInformation::instance()->talkerId + field->value();
}

// The system name goes out in part 1 of the configuration reply, between the product code and the serial
// number: "$PTLVCFGR,1,161,<name>,<serial number>,<version>,,,,*hh\r\n". With the longest serial number
// (4294967295) and the longest compatibility version (three fields of three digits) the name may have this
// many characters, one byte each, for the reply to stay within 82 bytes.
const int longestSystemName = 82 - QStringLiteral("$PTLVCFGR,1,161,,4294967295,999.999.999,,,,*00\r\n").size();

// A character the sentence layer reserves for its own structure, or a control character.
bool isReservedCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\$!*,^~").contains(c);
}

// A character that a sentence cannot carry: IEC 61162-1 allows printable ASCII only.
bool isOutsidePrintableAscii(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() > 0x7e;
}

// The text with every character outside printable ASCII written as \xNN (\uNNNN above Latin-1), for a
// debug line that a terminal shows as it is.
QString printable(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (!isOutsidePrintableAscii(c)) {
            shown += c;
            continue;
        }
        const bool latin1 = c.unicode() <= 0xff;
        shown += QLatin1String(latin1 ? "\\x" : "\\u")
            + QString::number(c.unicode(), 16).toUpper().rightJustified(latin1 ? 2 : 4, QLatin1Char('0'));
    }
    return shown;
}

// Whether the received name is taken: it must be a field of the reply as it is.
bool acceptedSystemName(const ValidatedStringProperty* field)
{
    if (!field->isValid())
        return false;
    const QString name = field->value();
    if (std::any_of(name.cbegin(), name.cend(), isReservedCharacter)) {
        qDebug().noquote().nospace() << "SCF: SystemName refused, reserved character: \"" << name << '"';
        return false;
    }
    if (std::any_of(name.cbegin(), name.cend(), isOutsidePrintableAscii)) {
        qDebug().noquote().nospace() << "SCF: SystemName refused, not printable ASCII: \"" << printable(name) << '"';
        return false;
    }
    if (name.size() > longestSystemName) {
        qDebug().noquote().nospace() << "SCF: SystemName refused, longer than " << longestSystemName
                                     << " characters: \"" << name << '"';
        return false;
    }
    return true;
}

// The joined address when the validator accepts it, else empty.
QString receivedIp(const MsgPtlvScf& configuration)
{
    const QString ip = configuration.IP1->value() + QLatin1Char('.') + configuration.IP2->value() + QLatin1Char('.')
        + configuration.IP3->value() + QLatin1Char('.') + configuration.IP4->value();
    IpValidator validator(QStringLiteral("- Invalid value!"));
    return validator.validate(ip) ? ip : QString();
}
}

HandlerPtlvScf::HandlerPtlvScf(QObject* parent)
    : NmeaHandler(nullptr, QStringLiteral("SCF"), false, parent, true)
{
}

void HandlerPtlvScf::handleReceivedMessage(NmeaMessage* message)
{
    auto* configuration = qobject_cast<MsgPtlvScf*>(message);
    if (!configuration)
        return;
    const QString ip = receivedIp(*configuration);
    const QString localSfi = receivedSfi(configuration->LocalSfi, "LocalSfi");
    const bool nameValid = acceptedSystemName(configuration->SystemName);
    const bool groupValid = configuration->Group->isValid();
    const int groupIndex = configuration->Group->value() - 1;

    const QString name = configuration->SystemName->value();
    CoalescedSetupWriter* writer = CoalescedSetupWriter::instance();

    // Only a value that differs from the setting is set and signalled, and only then is the file saved.
    if (SystemInformation::instance()->isSoftwareCU) {
        const QString pairedSfi = receivedSfi(configuration->PairedSfi, "PairedSfi");
        DU_R210_Setup* display = UnitSetups::display();
        bool changed = false;
        if (nameValid && name != display->getSystemName()) {
            display->setSystemName(name);
            changed = true;
        }
        if (!ip.isEmpty() && ip != display->getIP()) {
            display->setIP(ip);
            changed = true;
        }
        if (!localSfi.isEmpty() && localSfi != display->getLocalSFI()) {
            display->setLocalSFI(localSfi);
            changed = true;
        }
        if (!pairedSfi.isEmpty() && pairedSfi != display->getPairedSFI()) {
            display->setPairedSFI(pairedSfi);
            changed = true;
        }
        if (groupValid && groupIndex != display->getGroup()) {
            display->setGroup(groupIndex);
            changed = true;
        }
        if (changed)
            writer->save(display);
        return;
    }

    // The junction box also sends each changed setting on.
    ESKX70Setup* junctionBox = UnitSetups::junctionBox();
    QStringList changed;
    if (nameValid && name != junctionBox->SystemName()) {
        junctionBox->setSystemName(name);
        changed << QStringLiteral("SystemName");
    }
    if (!ip.isEmpty() && ip != junctionBox->IP()) {
        junctionBox->setIP(ip);
        changed << QStringLiteral("IP");
    }
    if (!localSfi.isEmpty() && localSfi != junctionBox->LocalSFI()) {
        junctionBox->setLocalSFI(localSfi);
        changed << QStringLiteral("LocalSFI");
    }
    if (groupValid && groupIndex != junctionBox->Group()) {
        junctionBox->setGroup(groupIndex);
        changed << QStringLiteral("Group");
    }
    for (const QString& property : qAsConst(changed))
        writer->send(junctionBox, property);
    if (!changed.isEmpty())
        writer->save(junctionBox);
}
