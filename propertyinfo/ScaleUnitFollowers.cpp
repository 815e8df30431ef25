#include "propertyinfo/ScaleUnitFollowers.h"

#include "core/PacedAction.h"
#include "data/ESOptionsSetup.h"
#include "propertyinfo/AbstractDataInfoClass.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/PropertyInfo.h"

ScaleUnitFollowers* ScaleUnitFollowers::depth()
{
    // Kept for the whole run, as the descriptors that follow it are.
    static auto* followers = new ScaleUnitFollowers(QStringLiteral("ScalesDepth"), &ESOptionsSetup::ScalesDepthChanged,
                                                    QStringLiteral("depthUnitFrameTimer"));
    return followers;
}

ScaleUnitFollowers* ScaleUnitFollowers::speed()
{
    static auto* followers = new ScaleUnitFollowers(QStringLiteral("ScalesSpeed"), &ESOptionsSetup::ScalesSpeedChanged,
                                                    QStringLiteral("speedUnitFrameTimer"));
    return followers;
}

ScaleUnitFollowers::ScaleUnitFollowers(const QString& scaleProperty, ScaleSignal scaleSignal, const QString& timerName)
    : QObject(nullptr)
    , scaleProperty(scaleProperty)
    , scaleSignal(scaleSignal)
    , paced(new PacedAction([this] { showScale(); }, PacedAction::frameIntervalMs, timerName, this))
{
}

void ScaleUnitFollowers::add(PropertyInfo* info)
{
    follow(PropertyInfo::optionsSetup());
    if (!followers.contains(info))
        followers.append(info);
}

void ScaleUnitFollowers::remove(PropertyInfo* info)
{
    followers.removeAll(info);
}

void ScaleUnitFollowers::follow(ESOptionsSetup* options)
{
    if (options == followedOptions)
        return;
    if (followedOptions)
        disconnect(followedOptions, scaleSignal, this, &ScaleUnitFollowers::scaleChanged);
    followedOptions = options;
    connect(options, scaleSignal, this, &ScaleUnitFollowers::scaleChanged);
}

// What depends on the unit and is stored follows every scale at once; what is shown, once a frame.
void ScaleUnitFollowers::scaleChanged(int index)
{
    lastIndex = index;
    if (EnumPropertyInfo* scaleInfo = scale()) {
        const QString unit = scaleInfo->valueOfOption(index);
        // By position: a follower that storing removes leaves no pointer behind.
        for (int i = 0; i < followers.size(); ++i)
            followers.at(i)->storeForUnit(unit);
    }
    paced->request();
}

EnumPropertyInfo* ScaleUnitFollowers::scaleOf(AbstractDataInfoClass* root, const QString& scaleProperty)
{
    return qobject_cast<EnumPropertyInfo*>(
        root->getSetupPropertyInfo(QStringLiteral("es"), scaleProperty, QStringLiteral("OptionsSetup")));
}

// Looked up once per root: a root still building its trees finds nothing yet, and is asked again.
EnumPropertyInfo* ScaleUnitFollowers::scale()
{
    AbstractDataInfoClass* root = ESDataInfoClass::instance();
    if (root != scaleRoot || !cachedScale) {
        scaleRoot = root;
        cachedScale = scaleOf(root, scaleProperty);
    }
    return cachedScale;
}

// The scale is the junction box's (or was sent by the descriptor that chose it): the scale descriptor reads
// it from its setting as it reads any received value, and nothing here writes or sends it, which would send
// the junction box back what it sent, or, within a frame, a scale it has changed since. A follower that a
// refresh of another one removes is skipped.
void ScaleUnitFollowers::showScale()
{
    EnumPropertyInfo* scaleInfo = scale();
    if (!scaleInfo)
        return;
    const QString unit = scaleInfo->valueOfOption(lastIndex);
    const QVector<PropertyInfo*> shown = followers;
    for (PropertyInfo* info : shown) {
        if (followers.contains(info))
            info->showInUnit(unit);
    }
}
