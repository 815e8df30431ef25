#ifndef ECHOSCOPESCREEN_H
#define ECHOSCOPESCREEN_H

#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "data/ESDataClass.h"
#include "data/ESDiagnosticsSetup.h"
#include "data/ESLocalSetup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTestScreenSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SnrCalibrationSetup.h"
#include "diagnostics/EchoScopeWidget.h"
#include "widgets/ExtendedRuntimeScreenButton.h"

// The echo scope at the design size of the diagnostics screen, with the signal-range setting connected back
// to it as the application core connects it, over settings put back to their starting values.
namespace EchoScopeScreen {

inline ESSetup* setup() { return ESDataClass::instance()->getSetup(); }
inline ESOtherLocalSettings* localSettings() { return ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings(); }
inline ESOptionsSetup* options() { return setup()->getSetupSetup()->OptionsSetup(); }
inline EsTransducerSetup* transducer(int number)
{
    ESTransducerSelectSetup* select = setup()->getSetupSetup()->TransducerSelectSetup();
    return number == 2 ? select->TransducerSetup2() : select->TransducerSetup1();
}

inline void resetSettings()
{
    localSettings()->setScopeRangeY(20.0);
    setup()->getSnrCalibSetup()->setStatus(0);
    options()->setScalesDepth(0);
    for (int number : {1, 2}) {
        EsTransducerSetup* ts = transducer(number);
        ts->setRange(3);
        ts->setSoftwareGain(1);
        ts->setCombinedGain(1);
        ts->setPowerPercentage(50);
        ts->setSensorFrequency(1);
        ts->setSensorFrequencyLow(1);
        ts->setSensorFrequencyHigh(1);
    }
}

inline std::unique_ptr<EchoScopeWidget> makeScope()
{
    resetSettings();
    auto scope = std::make_unique<EchoScopeWidget>();
    scope->resize(800, 448);
    scope->layoutButtons();
    QObject::connect(localSettings(), &ESOtherLocalSettings::ScopeRangeYChanged, scope.get(),
                     &EchoScopeWidget::setDisplayed_Y_range);
    return scope;
}

inline ExtendedRuntimeScreenButton* button(const QWidget& scope, const char* name)
{
    return scope.findChild<ExtendedRuntimeScreenButton*>(QString::fromLatin1(name));
}

inline QString withoutItalics(QString text)
{
    return text.remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>"));
}

inline QString valueOf(const QWidget& scope, const char* name)
{
    return withoutItalics(button(scope, name)->findChild<QLabel*>(QStringLiteral("value_label"))->text());
}

// A button's title as it reads, its rich-text line breaks as line breaks.
inline QString titleOf(const QWidget& scope, const char* name)
{
    return withoutItalics(button(scope, name)->findChild<QLabel*>(QStringLiteral("text_label"))->text())
        .replace(QStringLiteral("<br>"), QStringLiteral("\n"));
}

// Lets the named timer of the scope expire now.
inline bool expire(const QWidget& scope, const char* timerName)
{
    QTimer* timer = scope.findChild<QTimer*>(QString::fromLatin1(timerName));
    if (!timer || !timer->isActive())
        return false;
    timer->stop();
    return QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

inline void release(const QWidget& scope, const char* name)
{
    QMetaObject::invokeMethod(button(scope, name), "buttonReleased", Qt::DirectConnection);
}

} // namespace EchoScopeScreen

#endif // ECHOSCOPESCREEN_H
