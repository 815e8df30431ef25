#ifndef HANDLERSETS_H
#define HANDLERSETS_H

#include <QObject>
#include <QStringList>
#include <QtTest>

#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ValidatedProperty.h"
#include "nmea/NmeaHandler.h"
#include "nmea/NmeaHandlerContainer.h"

// The keys of the set that every unit has, proprietary ones marked "PTLV".
inline QStringList commonHandlerKeys()
{
    return {"DDC",           "SRP",            "PTLVPAIR",     "PTLVSFIACK",  "PTLVSFICHK",
            "PTLVSFITKN",    "PTLVSFICHANGE",  "PTLVDEVSTART", "PTLVSLP",     "PTLVGCF",
            "PTLVSCF",       "PTLVCFGR",       "PTLVERRORTABLE", "PTLVERRORCODE", "PTLVVMPCGTER",
            "PTLVMACA",      "PTLVREBOOT",     "PTLVICM",      "PTLVPARA"};
}

// The keys of the echosounder set.
inline QStringList echosounderHandlerKeys()
{
    return {"ACK", "ACN", "ALC", "ALF", "ALR", "ARC", "DBT", "DPT", "GGA", "GLL", "HBT", "HDT",
            "ZDA", "DBS", "DBK", "XDR", "RMC", "ROT", "PTLVDPT", "PTLVSYC", "DAT", "THS", "VBW", "VTG"};
}

// The key under which each handler of the container's list is found, "PTLV" in front of the proprietary
// ones, sorted; a handler that its own key does not find, or that stands twice in the list, shows as
// "lost <class>".
inline QStringList filedHandlerKeys(const QMap<QString, QString>& keyOfClass = {})
{
    NmeaHandlerContainer* container = NmeaHandlerContainer::instance();
    const QList<NmeaHandler*> handlers = container->getHandlers();
    QStringList keys;
    for (NmeaHandler* handler : handlers) {
        const QString className = QString::fromLatin1(handler->metaObject()->className());
        const QString formatter = keyOfClass.value(className, handler->getFormatter());
        const QString talker = handler->isProprietary() ? QStringLiteral("PTLV") : QStringLiteral("GP");
        const bool found = container->getHandler(talker, formatter) == handler && handler->parent() == container
            && handlers.count(handler) == 1;
        keys << (found ? (handler->isProprietary() ? QStringLiteral("PTLV") : QString()) + formatter
                       : QStringLiteral("lost ") + className);
    }
    keys.sort();
    return keys;
}

inline QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// A test executable per identity: installs it, builds the container and compares the filed keys.
class HandlerSetOfIdentity : public QObject
{
    Q_OBJECT
public:
    HandlerSetOfIdentity(SystemInformation* identity, const QStringList& ownSetKeys)
        : identity(identity)
        , expected(sorted(ownSetKeys + commonHandlerKeys()))
    {
    }

private slots:
    void initTestCase()
    {
        QVERIFY(SystemInformation::installForTesting(identity));
        ESDataClass::instance();
        NmeaHandlerContainer::instance();
        ValidatedProperty::validityTimer()->stop();
    }

    void handlersOfTheIdentity()
    {
        QCOMPARE(filedHandlerKeys({{"HandlerIivbw", "IIVBW"}}), expected);
        QCOMPARE(NmeaHandlerContainer::instance()->getHandlers().size(), expected.size());
        QVERIFY(!NmeaHandlerContainer::instance()->getHandler("PTLV", "VBWX"));
    }

private:
    SystemInformation* identity;
    const QStringList expected;
};

inline SystemInformation* identityWithExtraProduct(const QString& unitKind)
{
    auto* identity = new SystemInformation(unitKind, unitKind, "WINDOWS", "HDX200", "SD", "161");
    identity->extraProduct3 = true;
    return identity;
}

#define HANDLER_SET_TEST_MAIN(identity, ownSetKeys)                                                            \
    int main(int argc, char** argv)                                                                             \
    {                                                                                                           \
        QCoreApplication app(argc, argv);                                                                       \
        HandlerSetOfIdentity test(identity, ownSetKeys);                                                        \
        return QTest::qExec(&test, argc, argv);                                                                 \
    }

#endif // HANDLERSETS_H
