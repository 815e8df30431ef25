/*
 * Builds the screen schemes and the print scheme once, in the constructor, and answers the queries
 * from those two lists. A screen lookup by index goes through palette(), so the colour table and
 * the inactive colour for one index come from the same scheme. The print scheme lies in a list of
 * its own and so never turns up among the selectable schemes or their inactive colours.
 */
#include "echogram/EchogramColorPalettes.h"

#include "data/OptionIndex.h"

#include "widgets/CustomColorDefinitions.h"

namespace {

void appendScheme(QVector<EchogramColorPalette>& schemes, const QList<QColor>& colors, const QColor& inactive)
{
    schemes.append(EchogramColorPalette(colors));
    // The colour is set on the element already stored in the list, so the append has to come
    // first: last() needs a non-empty list and would otherwise recolour the scheme before.
    schemes.last().setInactiveColor(inactive);
}

} // namespace

// Each append to `palettes` takes the next index, so a scheme inserted between two others would
// change what the existing index values select.
EchogramColorPalettes::EchogramColorPalettes()
{
    appendScheme(printPalettes,
                 {QColor(255, 255, 255), QColor(255, 255, 255), QColor(255, 255, 255), QColor(0, 80, 64),
                  QColor(0, 120, 40), QColor(40, 160, 0), QColor(120, 200, 0), QColor(200, 200, 0),
                  QColor(240, 240, 0), QColor(252, 200, 0), QColor(224, 120, 0), QColor(180, 80, 0),
                  QColor(160, 0, 20), QColor(120, 0, 40), QColor(80, 0, 20), QColor(40, 0, 0)},
                 QColor(255, 255, 255));
    // Brown
    appendScheme(palettes,
                 {QColor(40, 120, 252), QColor(40, 120, 252), QColor(40, 120, 252), QColor(0, 80, 168),
                  QColor(0, 40, 160), QColor(0, 0, 128), QColor(0, 80, 64), QColor(0, 120, 40), QColor(40, 160, 0),
                  QColor(120, 200, 0), QColor(200, 200, 0), QColor(240, 240, 0), QColor(252, 200, 0),
                  QColor(224, 120, 0), QColor(180, 80, 0), QColor(160, 0, 20), QColor(120, 0, 40),
                  QColor(80, 0, 20), QColor(40, 0, 0)},
                 QColor(41, 110, 253));
    // Orange
    appendScheme(palettes,
                 {QColor(0, 0, 0), QColor(0, 0, 0), QColor(100, 50, 0), QColor(125, 60, 0), QColor(153, 76, 0),
                  QColor(255, 128, 0)},
                 QColor(25, 25, 25));
    // Yellow
    appendScheme(palettes,
                 {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(47, 79, 2), QColor(79, 111, 4),
                  QColor(103, 135, 8), QColor(114, 146, 10), QColor(159, 191, 16), QColor(163, 195, 19),
                  QColor(207, 239, 24)},
                 QColor(25, 25, 25));
    // Grey
    appendScheme(palettes,
                 {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(45, 88, 94), QColor(60, 112, 122),
                  QColor(85, 138, 150), QColor(90, 162, 178), QColor(105, 188, 206), QColor(120, 214, 234),
                  QColor(135, 240, 255)},
                 QColor(25, 25, 25));
}

const EchogramColorPalette& EchogramColorPalettes::palette(int index) const
{
    // at() does not correct an index itself, so the value must be brought into the list's range
    // first.
    return palettes.at(OptionIndex::withinOptions(index, palettes.size(), "EchoColour"));
}

QVector<QRgb> EchogramColorPalettes::getColorTable(int index) const
{
    return palette(index).getColorTable();
}

QColor EchogramColorPalettes::getInactiveColor(int index) const
{
    return palette(index).getInactiveColor();
}

QList<QColor> EchogramColorPalettes::getInactiveColors() const
{
    QList<QColor> colours;
    for (const EchogramColorPalette& scheme : palettes)
        colours.append(scheme.getInactiveColor());
    return colours;
}

QList<QColor> EchogramColorPalettes::facesOverInactiveColors(const QList<QColor>& faces) const
{
    QList<QColor> colours;
    // Grouped by scheme, then by face: with two faces and the four schemes the list has 8 entries,
    // and scheme 2 with face 1 is entry 2 x 2 + 1 = 5.
    for (const QColor& water : getInactiveColors())
        for (const QColor& face : faces)
            colours.append(CustomColorDefinitions::paintedOver(face, water));
    return colours;
}

QVector<QRgb> EchogramColorPalettes::getPrintColorTable() const
{
    // The constructor appends exactly one print scheme, so index 0 exists.
    return printPalettes.at(0).getColorTable();
}

QColor EchogramColorPalettes::getPrintInactiveColor() const
{
    return printPalettes.at(0).getInactiveColor();
}
