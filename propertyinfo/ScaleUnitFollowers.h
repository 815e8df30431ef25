#ifndef SCALEUNITFOLLOWERS_H
#define SCALEUNITFOLLOWERS_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class AbstractDataInfoClass;
class EnumPropertyInfo;
class ESOptionsSetup;
class PacedAction;
class PropertyInfo;

// The descriptors that show a depth or a speed in the unit of a scale setting of the options setup
// ("ScalesDepth", "ScalesSpeed"). A new scale gives all of them its unit together, once a frame
// (depthUnitFrameTimer, speedUnitFrameTimer): the first change at once, those that follow within the frame
// once at its end with the last scale. Within a frame every follower keeps the unit it shows, so that what
// it reads, converts and shows stays in one unit; the scale descriptor follows its setting at once, and so
// does what a follower stores for the unit (the history range value).
class ScaleUnitFollowers : public QObject
{
    Q_OBJECT
public:
    static ScaleUnitFollowers* depth();
    static ScaleUnitFollowers* speed();

    void add(PropertyInfo* info);
    void remove(PropertyInfo* info);
    PacedAction* frame() const { return paced; }

    // The scale descriptor of the options setup found through the root; null without that setting.
    static EnumPropertyInfo* scaleOf(AbstractDataInfoClass* root, const QString& scaleProperty);

private:
    using ScaleSignal = void (ESOptionsSetup::*)(int);

    ScaleUnitFollowers(const QString& scaleProperty, ScaleSignal scaleSignal, const QString& timerName);
    void follow(ESOptionsSetup* options);
    void scaleChanged(int index);
    void showScale();
    EnumPropertyInfo* scale();

    const QString scaleProperty;
    const ScaleSignal scaleSignal;
    QVector<PropertyInfo*> followers;
    int lastIndex = 0;
    PacedAction* paced;
    QPointer<ESOptionsSetup> followedOptions;
    QPointer<AbstractDataInfoClass> scaleRoot;
    QPointer<EnumPropertyInfo> cachedScale;
};

#endif // SCALEUNITFOLLOWERS_H
