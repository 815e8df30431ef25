#ifndef PORTSSETUPFIXTURE_H
#define PORTSSETUPFIXTURE_H

#include <QString>
#include <QStringList>
#include <QTest>

#include "NamedChild.h"
#include "data/ESCommunicationsSetup.h"
#include "data/TmpPortsSetupAdapter.h"

// The communications setup with its defaults and the ports adapter over it. apply() takes
// "PortSetupName.Property=value" settings; one that names no port setup or no property fails the test.
struct PortsSetupFixture {
    ESCommunicationsSetup setup{nullptr, QStringLiteral("CommunicationsSetup")};
    TmpPortsSetupAdapter adapter{&setup};

    PortsSetupFixture() { setup.setDefaultValuesFromClassInfo_RecursivelyForAllChildren({}); }

    void apply(const QStringList& settings)
    {
        for (const QString& setting : settings) {
            const QString target = setting.section(QLatin1Char('='), 0, 0);
            QObject* portSetup = NAMED_CHILD(QObject, &setup, target.section(QLatin1Char('.'), 0, 0));
            QVERIFY2(portSetup->setProperty(target.section(QLatin1Char('.'), 1).toLatin1().constData(),
                                            setting.section(QLatin1Char('='), 1).toInt()),
                     qPrintable(setting));
        }
    }
};

#endif // PORTSSETUPFIXTURE_H
