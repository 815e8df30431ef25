/*
 * Ties a runtime value to a second one, its angle, so that whoever listens to the value also hears
 * of changes in the angle. The constructor takes just the angle's name from the metadata and
 * throws without one; the descriptor itself is handed over later through setAnglePropertyInfo.
 */
#include "propertyinfo/RuntimePropertyWithAngleInfo.h"

#include <QDebug>

#include "data/SettingMetadataText.h"

RuntimePropertyWithAngleInfo::RuntimePropertyWithAngleInfo(const QString& metadata, QObject* sourceObject)
    : RuntimePropertyWithAngleInfo(SettingMetadataText(metadata), sourceObject)
{
}

RuntimePropertyWithAngleInfo::RuntimePropertyWithAngleInfo(const SettingMetadataText& metadata,
                                                           QObject* sourceObject)
    : RuntimePropertyInfo(metadata, sourceObject)
{
    const QStringList keys{QStringLiteral("angleProperty=")};
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        // The loop runs on after a match, so the last such tag wins.
        if (metadata.tokenHasValue(item) && metadata.matchingKey(item, keys) == 0)
            anglePropertyName = metadata.value(item);
    }
    if (anglePropertyName.isEmpty()) {
        qDebug() << "Angle property not defined for property: " + name;
        throw "Angle property not defined!";
    }
}

void RuntimePropertyWithAngleInfo::setAnglePropertyInfo(RuntimePropertyInfo* angleInfo)
{
    // Without this the old companion would go on raising this descriptor's signals. It must still
    // exist here. Passing the same companion again leaves a single link.
    if (anglePropertyInfo) {
        disconnect(anglePropertyInfo, &PropertyInfo::valueChanged, this, &PropertyInfo::valueChanged);
        disconnect(anglePropertyInfo, &PropertyInfo::integrityChanged, this, &PropertyInfo::integrityChanged);
    }
    anglePropertyInfo = angleInfo;
    if (anglePropertyInfo) {
        // The text passed on is the angle's, so a listener must not take it for this descriptor's
        // own value.
        connect(anglePropertyInfo, &PropertyInfo::valueChanged, this, &PropertyInfo::valueChanged);
        connect(anglePropertyInfo, &PropertyInfo::integrityChanged, this, &PropertyInfo::integrityChanged);
    }
}
