#ifndef STANDBYCOVERPAINTING_H
#define STANDBYCOVERPAINTING_H

#include <QImage>
#include <QObject>
#include <QString>

class QPushButton;

// The painting of the main window's standby covers. A cover is a full-window button with a text in a font
// larger than the glyphs the raster engine keeps, so painting it draws every letter as a path: most of the
// work of a repaint in standby, and a new cover is made for every standby. The first cover is rendered once
// into an image; every later paint of a cover that looks the same (size, text, font, palette, state, style
// sheets of the cover and its ancestors, style) draws that image instead. A cover that looks otherwise, a
// pressed one for instance, paints itself. A watched cover is also kept marked opaque, after every polish.
class StandbyCoverPainting : public QObject
{
public:
    explicit StandbyCoverPainting(QObject* parent = nullptr);

    // The cover, shown, is painted from now on through this object.
    void watch(QPushButton* cover);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString looksOf(const QPushButton* cover);

    QString renderedLooks;
    QImage rendered;
    bool rendering = false;
};

#endif // STANDBYCOVERPAINTING_H
