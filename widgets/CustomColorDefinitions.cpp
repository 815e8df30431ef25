#include "widgets/CustomColorDefinitions.h"

#include <QDebug>

namespace {
const QColor paletteColors[] = {
    QColor(82, 255, 96), QColor(82, 225, 96), QColor(82, 190, 96),
    QColor(215, 190, 0), QColor(195, 175, 0), QColor(175, 160, 0),
};
}

const QStringList CustomColorDefinitions::colorNames = {
    "Bright_Green", "Green", "Pale_Green", "Bright_Yellow", "Yellow", "Pale_Yellow"};

const QColor CustomColorDefinitions::outOfLimitsColor = QColor(180, 180, 85);

QColor CustomColorDefinitions::getColor(int value)
{
    if (value >= 1 && value <= 5)
        return paletteColors[value];
    return paletteColors[0];
}

QString CustomColorDefinitions::getColorName(int value)
{
    return colorNames.value(value);
}

QString CustomColorDefinitions::getColorRgbString(int value)
{
    const QColor color = getColor(value);
    return QString("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

QColor CustomColorDefinitions::getColorFromColorName(const QString& name)
{
    const int index = colorNames.indexOf(name);
    if (index < 0) {
        qDebug() << "Wrong color name as argument in CustomColorDefinitions::getColorFromColorName()";
        return QColor();
    }
    return getColor(index);
}
