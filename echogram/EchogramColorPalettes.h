#ifndef ECHOGRAMCOLORPALETTES_H
#define ECHOGRAMCOLORPALETTES_H

#include <QColor>
#include <QList>
#include <QVector>
#include <QRgb>

#include "echogram/EchogramColorPalette.h"

// The echogram colour schemes, by the index of the EchoColour setting: 0 "Brown", 1 "Orange",
// 2 "Yellow", 3 "Grey"; and the scheme of printed echograms. Built once; the data root owns the one
// instance. An index outside the list selects "Brown".
class EchogramColorPalettes
{
public:
    EchogramColorPalettes();

    QVector<QRgb> getColorTable(int index) const;
    QColor getInactiveColor(int index) const;
    // The no-echo colours of all screen schemes, in index order: what a view shows where nothing echoes.
    QList<QColor> getInactiveColors() const;
    // What each translucent face shows over each scheme's no-echo colour: the backgrounds of a text laid on
    // such a face over an echogram where nothing echoes.
    QList<QColor> facesOverInactiveColors(const QList<QColor>& faces) const;
    QVector<QRgb> getPrintColorTable() const;
    QColor getPrintInactiveColor() const;
    int getPaletteCount() const { return palettes.size(); }

private:
    const EchogramColorPalette& palette(int index) const;

    QVector<EchogramColorPalette> palettes;
    QVector<EchogramColorPalette> printPalettes;
};

#endif // ECHOGRAMCOLORPALETTES_H
