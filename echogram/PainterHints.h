#ifndef PAINTERHINTS_H
#define PAINTERHINTS_H

#include <QPainter>

// The painter's high-quality antialiasing hint by its value: the echogram marks still switch it as they
// always have, and the name alone is marked obsolete.
constexpr QPainter::RenderHint highQualityAntialiasingHint = QPainter::RenderHint(0x08);

#endif // PAINTERHINTS_H
