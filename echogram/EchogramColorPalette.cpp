/*
 * Interpolates colours between stops on a 0-to-1 scale and stores 256 of them as a lookup table.
 * Every constructor puts a stop at 0.0 before building the table, and getColor depends on that
 * stop for its lookups.
 */
#include "echogram/EchogramColorPalette.h"

namespace {
const QColor defaultInactiveColor(25, 25, 25);
const int tableSize = 256;
} // namespace

EchogramColorPalette::EchogramColorPalette()
{
    colorStops.insert(0.0, QColor(0, 0, 0));
    generateColorTable();
    inactiveColor = defaultInactiveColor;
}

EchogramColorPalette::EchogramColorPalette(const QList<QColor>& colors)
{
    // Four colours give stops at 0, 0.25, 0.5 and 0.75, and the last one holds up to 1.0.
    const double step = colors.isEmpty() ? 0.0 : 1.0 / colors.size();
    for (int i = 0; i < colors.size(); ++i)
        colorStops.insert(i * step, colors.at(i));
    if (colorStops.isEmpty())
        colorStops.insert(0.0, QColor(0, 0, 0));
    generateColorTable();
    inactiveColor = defaultInactiveColor;
}

EchogramColorPalette::EchogramColorPalette(const QList<QPair<double, QColor>>& stops)
{
    colorStops.insert(0.0, QColor(0, 0, 0));
    for (const auto& stop : stops) {
        if (isValidPosition(stop.first))
            colorStops.insert(stop.first, stop.second);
    }
    generateColorTable();
    inactiveColor = defaultInactiveColor;
}

bool EchogramColorPalette::isValidPosition(double position)
{
    return position >= 0.0 && position <= 1.0;
}

QColor EchogramColorPalette::getColor(double position) const
{
    if (!isValidPosition(position))
        return colorStops.first();
    auto upper = colorStops.upperBound(position);
    if (upper == colorStops.constEnd())
        return colorStops.last();
    auto lower = upper;
    // Stepping back is possible because the stop at 0.0 is never above a valid position.
    --lower;
    // With stops at 0 and 0.5, position 0.125 gives w = 0.25, so red going from 0 to 200 becomes
    // 50. Map keys are distinct, so the divisor is not 0.
    const double w = (position - lower.key()) / (upper.key() - lower.key());
    const double a = 1.0 - w;
    const QColor& low = lower.value();
    const QColor& high = upper.value();
    return QColor(int(low.red() * a + high.red() * w), int(low.green() * a + high.green() * w),
                  int(low.blue() * a + high.blue() * w), 255);
}

QColor EchogramColorPalette::getColor(quint8 value) const
{
    // Differs slightly from the table, which divides by 255: value 128 is position 0.5 here but
    // about 0.502 there.
    return getColor(value * (1.0 / 256.0));
}

bool EchogramColorPalette::addColor(double position, const QColor& color)
{
    if (!isValidPosition(position))
        return false;
    colorStops.insert(position, color);
    generateColorTable();
    return true;
}

void EchogramColorPalette::setInactiveColor(const QColor& color)
{
    inactiveColor = color;
    colorTable[tableSize - 1] = color.rgb();
}

void EchogramColorPalette::generateColorTable()
{
    QVector<QRgb> table(tableSize);
    for (int k = 0; k < tableSize; ++k)
        table[k] = getColor(double(k) / 255.0).rgb();
    colorTable = table;
}
