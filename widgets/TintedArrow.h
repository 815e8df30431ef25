#ifndef TINTEDARROW_H
#define TINTEDARROW_H

#include <QColor>
#include <QPixmap>
#include <QString>

// The arrow image in the given colour: its alpha channel as an indexed image whose colour table carries the
// colour with each grey level as alpha. The arrow keeps its shape.
QPixmap tintedArrow(const QString& resource, const QColor& color);

#endif // TINTEDARROW_H
