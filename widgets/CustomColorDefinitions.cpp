/*
 * Holds the six theme colours and works out text colours that stand out from a background. Names
 * and colours sit in two parallel lists, where one index means the same theme. Contrast is
 * computed from relative luminance; readableOn uses it to search for a lightness that reaches a
 * minimum, and readableThemeRules runs that search for each theme and writes the moved colours as
 * style sheet rules.
 */
#include "widgets/CustomColorDefinitions.h"

#include <QDebug>
#include <QtMath>

#include "widgets/ThemeColorSingleton.h"

namespace {
// Takes an sRGB channel from 0 to 1 back to linear light; 82 of 255, about 0.322, gives about
// 0.084.
double linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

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
    // value() returns an empty string for an index outside the list instead of asserting.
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

double CustomColorDefinitions::contrast(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor CustomColorDefinitions::readableOn(const QColor& text, const QColor& background, double minimum)
{
    if (contrast(text, background) >= minimum)
        return text;
    // A grey has the hue -1, which fromHsl accepts, so greys stay grey through the search.
    const int hue = text.hslHue();
    const int saturation = text.hslSaturation();
    const int lightness = text.lightness();
    // Step away from the text's lightness in both directions at once; the first step that reads wins, darker
    // before lighter at equal distance.
    for (int step = 1; step <= 255; ++step) {
        for (const int candidate : {lightness - step, lightness + step}) {
            // Once one side has left the range, the other goes on alone; 255 steps reach both ends
            // from any start.
            if (candidate < 0 || candidate > 255)
                continue;
            // Judged as painted: in whole 8-bit channels, not in the finer steps QColor keeps.
            const QColor exact = QColor::fromHsl(hue, saturation, candidate).toRgb();
            const QColor colour(exact.red(), exact.green(), exact.blue());
            if (contrast(colour, background) >= minimum)
                return colour;
        }
    }
    // The better of black and white has a contrast of at least about 4.58 (the two multiply to
    // 21), so only a higher minimum gets here.
    const QColor darkest = QColor::fromHsl(hue, saturation, 0).toRgb();
    const QColor lightest = QColor::fromHsl(hue, saturation, 255).toRgb();
    return contrast(darkest, background) >= contrast(lightest, background) ? darkest : lightest;
}

QColor CustomColorDefinitions::paintedOver(const QColor& face, const QColor& below)
{
    // As painted: the face's share and the share left to the colour below, each rounded to a whole channel step.
    const double alpha = face.alphaF();
    // Rounding each share by itself can differ from rounding the sum: 5 at alpha 128 of 255 over
    // 230 gives 3 + 115 = 118, not 117.
    const auto channel = [alpha](int top, int bottom) {
        return qMin(255, qRound(top * alpha) + qRound(bottom * (1.0 - alpha)));
    };
    return QColor(channel(face.red(), below.red()), channel(face.green(), below.green()),
                  channel(face.blue(), below.blue()));
}

QString CustomColorDefinitions::readableThemeRules(const QString& selector, const QList<QColor>& backgrounds,
                                                  const QString& states, double minimum)
{
    QString rules;
    for (int palette = 0; palette < colorNames.size(); ++palette) {
        const QColor theme = getColor(palette);
        QColor text = theme;
        for (const QColor& background : backgrounds)
            text = readableOn(text, background, minimum);
        // readableOn hands back the same colour when it reads, so a difference means that a
        // background forced a move. The first arg call fills %1 to %4 in one pass and leaves %5 to
        // %7 for the channels.
        if (text != theme)
            rules += QStringLiteral("%1[%2=\"%3\"]%4{color:rgb(%5, %6, %7);}")
                         .arg(selector, QLatin1String(ThemeColorSingleton::themeProperty), colorNames.at(palette),
                              states)
                         .arg(text.red())
                         .arg(text.green())
                         .arg(text.blue());
    }
    return rules;
}
