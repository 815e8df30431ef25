/*
 * Checks the colours of a grabbed window and builds colours and pictures to compare with.
 * samplesBelow turns named samples into samples that point at widgets, and verifySamples maps
 * their points into root, reads the pixels there and judges each with colourNear. The area
 * functions scan a rectangle clipped to the image. Points in root serve directly as pixel
 * positions, so the grab needs one pixel per widget unit.
 */
#include "ImageSamples.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QPainter>
#include <QTest>
#include <QWidget>

bool colourNear(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString rgbText(const QColor& colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// Lets QPainter blend a single pixel, so the result has the painter's own rounding: black of alpha
// 128 over white gives a grey near 127.
QColor blendedOver(const QColor& fill, const QColor& below)
{
    QImage blend(1, 1, QImage::Format_ARGB32);
    blend.fill(below);
    QPainter painter(&blend);
    painter.fillRect(QRect(0, 0, 1, 1), fill);
    painter.end();
    return blend.pixelColor(0, 0);
}

QRect areaIn(const QWidget* root, const QWidget* widget)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

int pixelsNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    // An area wholly outside the image leaves an empty rectangle whose bottom lies above its top,
    // so the loops do not run and the count is 0.
    const QRect inside = area & image.rect();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += colourNear(image.pixelColor(x, y), colour, tolerance);
    }
    return count;
}

QColor mostCommonColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Alpha is forced to opaque so that pixels differing only in alpha count as one colour.
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    // With no pixels counted this stays 0, which fromRgb turns into opaque black. On a tie the
    // colour the hash yields first wins, and that order is unspecified.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

double luminanceContrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int pixelsNear(const QImage& image, const QWidget* root, const QWidget* widget, const QColor& colour, int tolerance)
{
    return pixelsNear(image, areaIn(root, widget), colour, tolerance);
}

void verifySamples(const QImage& image, const QWidget* root, const QList<Sample>& samples)
{
    QStringList faults;
    for (const Sample& sample : samples) {
        const QPoint at = sample.widget == root ? sample.at : sample.widget->mapTo(root, sample.at);
        const QColor found = image.pixelColor(at);
        if (!colourNear(found, sample.expected, sample.tolerance))
            faults << QString("%1 at %2,%3: %4 instead of %5")
                          .arg(sample.what)
                          .arg(at.x())
                          .arg(at.y())
                          .arg(rgbText(found), rgbText(sample.expected));
    }
    // All faults are joined into one message. QVERIFY2 returns only from this function, so the
    // calling test function runs on after a failure.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QList<Sample> samplesBelow(const QWidget* window, const QWidget* scope, const QList<NamedSample>& named)
{
    QList<Sample> samples;
    if (!scope) {
        // qFail records the failure without leaving the function, hence the explicit return of an
        // empty list.
        QTest::qFail("no scope to look the samples up in", __FILE__, __LINE__);
        return samples;
    }
    QStringList missing;
    for (const NamedSample& sample : named) {
        const QWidget* widget = sample.widget.isEmpty() ? window : scope->findChild<QWidget*>(sample.widget);
        if (widget)
            samples << Sample{sample.widget.isEmpty() ? "window" : sample.widget, widget, sample.at, sample.expected,
                              sample.tolerance};
        else
            missing << sample.widget;
    }
    // Missing names are reported together after the loop, and the samples that were found are
    // still returned.
    if (!missing.isEmpty())
        QTest::qFail(qPrintable("no widget " + missing.join(", ") + " below " + scope->objectName()), __FILE__,
                     __LINE__);
    return samples;
}

QImage randomBackdrop(const QSize& size)
{
    QImage backdrop(size, QImage::Format_RGB32);
    // A fixed start makes each run give the same picture. It must not be 0, since the xor and
    // shift steps would then yield 0 for ever.
    quint32 seed = 2463534242u;
    for (int y = 0; y < backdrop.height(); ++y) {
        for (int x = 0; x < backdrop.width(); ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            backdrop.setPixel(x, y, 0xff000000u | (seed & 0xffffffu));
        }
    }
    return backdrop;
}
