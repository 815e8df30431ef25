#ifndef ECHOGRAMCOLORPALETTE_H
#define ECHOGRAMCOLORPALETTE_H

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVector>
#include <QRgb>

// One echogram colour scheme: colour stops on a 0-to-1 scale and the 256-entry table interpolated from
// them (entry k: the colour at position k / 255). Entry 255 is the inactive colour once it is set.
class EchogramColorPalette
{
public:
    // One black stop at 0.0.
    EchogramColorPalette();
    // n colours: stop i at position i / n; the last colour holds from (n - 1) / n up to 1.0.
    explicit EchogramColorPalette(const QList<QColor>& colors);
    // A black stop at 0.0, then each pair inside [0, 1] in list order (replacing a stop at its position).
    explicit EchogramColorPalette(const QList<QPair<double, QColor>>& stops);

    // Positions outside [0, 1] give the colour of the stop at 0.0.
    QColor getColor(double position) const;
    // The colour at position value / 256.
    QColor getColor(quint8 value) const;
    // False, and nothing changes, for a position outside [0, 1].
    bool addColor(double position, const QColor& color);
    void setInactiveColor(const QColor& color);
    static bool isValidPosition(double position);
    void generateColorTable();

    QVector<QRgb> getColorTable() const { return colorTable; }
    QColor getInactiveColor() const { return inactiveColor; }

private:
    QMap<double, QColor> colorStops;
    QVector<QRgb> colorTable;
    QColor inactiveColor;
};

#endif // ECHOGRAMCOLORPALETTE_H
