#ifndef ECHOSCOPESCREEN_H
#define ECHOSCOPESCREEN_H

#include <QLabel>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

#include "NamedChild.h"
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

// The named button of the scope; without one the test fails at the caller's line and the answer is nullptr
// (a test function takes it through FOUND).
inline ExtendedRuntimeScreenButton* button(const QWidget& scope, const char* name, const char* file = __builtin_FILE(),
                                           int line = __builtin_LINE())
{
    return namedChild<ExtendedRuntimeScreenButton>(&scope, QString::fromLatin1(name), file, line);
}

// The text of one of a scope button's labels; empty, with the test failed, when there is no such label.
inline QString labelText(const QWidget& scope, const char* name, const QString& label, const char* file,
                         int line)
{
    const ExtendedRuntimeScreenButton* found = button(scope, name, file, line);
    const QLabel* text = found ? namedChild<QLabel>(found, label, file, line) : nullptr;
    return text ? text->text() : QString();
}

inline QString withoutItalics(QString text)
{
    return text.remove(QStringLiteral("<i>")).remove(QStringLiteral("</i>"));
}

inline QString valueOf(const QWidget& scope, const char* name, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE())
{
    return withoutItalics(labelText(scope, name, QStringLiteral("value_label"), file, line));
}

// A button's title as it reads, its rich-text line breaks as line breaks.
inline QString titleOf(const QWidget& scope, const char* name, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE())
{
    return withoutItalics(labelText(scope, name, QStringLiteral("text_label"), file, line))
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

// Without the button the test fails and nothing is released.
inline void release(const QWidget& scope, const char* name, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE())
{
    if (ExtendedRuntimeScreenButton* found = button(scope, name, file, line))
        QMetaObject::invokeMethod(found, "buttonReleased", Qt::DirectConnection);
}

} // namespace EchoScopeScreen

#endif // ECHOSCOPESCREEN_H
