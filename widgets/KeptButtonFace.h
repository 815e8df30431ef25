#ifndef KEPTBUTTONFACE_H
#define KEPTBUTTONFACE_H

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include "widgets/KeptDrawings.h"

class QPushButton;

// Keeps the face of a push button laid over a moving echogram, which is painted with every frame of it: the
// style sheet's rules looked up, its background, border and text drawn, its text laid out each time. Once per look
// the face is drawn onto clear images as its paint event draws it. While it is clear, its paints are skipped. While
// it shows something, it is copied from two kept drawings, its bevel and its label, where that copy gives every
// pixel its paint event gives, tried once per look on a backdrop of random colours; a face for which it does not (a
// border over a translucent background, whose blending rounds differently in two steps) and a button with focus
// are painted by the button itself, pixel for pixel as ever. The faces of the last three looks are kept (a unit
// shown in each of its three units in turn is looked at once per unit). Any event to the button but a paint or a
// move lets all of them go (a style, palette, font or property change, a touch, the pointer entering or leaving);
// a change of its size, state, text or style sheet is another look.
class KeptButtonFace : public QObject
{
    Q_OBJECT
public:
    // Installs one on the button (once; a second call returns the first). It sees a paint after the filters
    // installed after it: installed before a text fitter, it draws the text as fitted at that paint.
    static KeptButtonFace* keep(QPushButton* button);

    // How many times the button was drawn to look at its face.
    int lookedAt() const { return lookCount; }
    // Whether the face of the last look is copied rather than painted by the button.
    bool copiesFace() const { return faces.size() > 0 && !faces.newest().clear && faces.newest().copied; }
    // The next paint looks again: the style reads the program's sheets anew (a theme change) without an event
    // to the button.
    void forget() { faces.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeptButtonFace(QPushButton* button);

    // Everything the face depends on that may change without an event to the button.
    struct Look
    {
        QSize size;
        qreal ratio = 1;
        bool down = false;
        bool checked = false;
        bool underMouse = false;
        bool focused = false;
        bool enabled = true;
        bool isDefault = false;
        bool flat = false;
        QString text;
        qint64 icon = 0;
        QString styleSheet;
        bool operator==(const Look& other) const;
    };

    // A look's face: whether it is clear; whether it is copied from `bevel` and `label`, each cut to what it
    // draws, at its place on the face.
    struct Face
    {
        bool clear = false;
        bool copied = false;
        QImage bevel;
        QImage label;
        QPoint bevelAt;
        QPoint labelAt;
    };

    Look currentLook() const;
    // Draws the face, tells whether it is clear, and keeps the bevel and the label where their copy shows as the
    // face does.
    Face lookAt();
    QImage clearImage() const;
    void sizeAsButton(QImage& image) const;

    QPointer<QPushButton> button;
    KeptDrawings<Look, Face> faces;
    int lookCount = 0;
};

#endif // KEPTBUTTONFACE_H
