#ifndef ECHOSOUNDERSETUPSCREENFIXTURE_H
#define ECHOSOUNDERSETUPSCREENFIXTURE_H

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

// The settings the echosounder setup screen and the transducer picker work on, reached as the screens reach them.

// The style sheets of the screen's buttons that a rule disables and enables.
const QString disabledSheet = "QPushButton{\nbackground-color:rgb(109, 109, 109);\nborder: transparent;\n"
                              "color:rgb(200, 200, 200);\n\n}\n\nQPushButton:pressed{\nborder: 3px solid rgb(82, "
                              "255, 96);\n\n}\n";
const QString enabledSheet = "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder: 1px solid rgb(82, 255, "
                             "96);\ncolor:rgb(0, 0, 0);\n\n}\n\nQPushButton:pressed{\nborder: 3px solid rgb(82, 255, "
                             "96);\n\n}\n";

inline EnumPropertyInfo* setupEnum(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property, group);
}

inline EnumPropertyInfo* localEnum(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getLocalSettingsDataInfo()->getEnumPropertyInfo(property, group);
}

inline EnumPropertyInfo* channelEnum(const QString& property, int channel)
{
    return setupEnum(property, "TransducerSetup" + QString::number(channel));
}

inline ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

inline EsTransducerSetup* channelSetup(int channel)
{
    ESTransducerSelectSetup* channels = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return channel == 1 ? channels->TransducerSetup1() : channels->TransducerSetup2();
}

inline ESTestScreenSetup* testScreenSetup()
{
    return ESDataClass::instance()->getSetup()->getTestScreenSetup();
}

inline ESKX70Setup* junctionBoxUnit()
{
    return ESDataClass::instance()->getSetup()->getKX70Setup();
}

// Every descriptor shows its setting again, as the central object does once the main window is built; the
// rules that follow the descriptors run with it.
inline void refreshDescriptorTrees()
{
    ESDataInfoClass::instance()->getSetupDataInfo()->updateAllGUIs();
    ESDataInfoClass::instance()->getLocalSettingsDataInfo()->updateAllGUIs();
}

// The frames in which the plan and the setting names show a channel's received position.
inline QList<QTimer*> positionFrames()
{
    QList<QTimer*> timers;
    for (QWidget* window : QApplication::topLevelWidgets())
        timers << window->findChildren<QTimer*>(QRegularExpression("^(position|channel_name)_[12]_frame_timer$"));
    return timers;
}

// The open frames end now, showing what they held back; the next position received is shown at once.
inline void endPositionFrames()
{
    for (QTimer* timer : positionFrames()) {
        if (timer->isActive()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
        timer->stop();
    }
}

// The settings the transducer rules read and write, back at their defaults, then shown again.
inline void restoreTransducerDefaults()
{
    ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()
        ->setDefaultValuesFromClassInfo_RecursivelyForAllChildren({});
    testScreenSetup()->setDefaultValuesFromClassInfo({});
    options()->setDefaultValuesFromClassInfo({});
    ESLocalSetup* local = ESDataClass::instance()->getLocalSetup();
    for (ESRuntimeScreenSetup* page :
         {local->getRuntimeScreenSetupA(), local->getRuntimeScreenSetupB(), local->getRuntimeScreenSetupC()})
        page->setShowPage(0);
    refreshDescriptorTrees();
    endPositionFrames();
}

// The single-property records sent to the junction box while it exists.
struct SentRecords {
    QSignalSpy spy{SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString};

    QStringList all() const
    {
        QStringList records;
        for (const QList<QVariant>& emission : spy)
            records << emission.at(0).toString();
        return records;
    }
    QStringList naming(const QString& property) const
    {
        QStringList records;
        for (const QString& record : all()) {
            if (record.contains("," + property + "="))
                records << record;
        }
        return records;
    }
};

#endif // ECHOSOUNDERSETUPSCREENFIXTURE_H
