#ifndef CLEARBUTTONFACE_H
#define CLEARBUTTONFACE_H

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QPushButton;

// Skips the paints of a push button while it draws nothing: a push area laid over a moving echogram, clear until
// it is touched, is painted with every frame of it, and its style sheet's rules are looked up and its clear
// background and border drawn each time. Once per look its face is drawn onto a clear image as its paint event
// draws it; while that image stays clear, its paints are skipped. Any event to the button but a paint or a move makes the next paint look
// again (a style, palette or property change, a touch, the pointer entering or leaving), and so does a change of
// its size, state or style sheet. A button whose face shows anything is painted by itself, pixel for pixel as ever.
class ClearButtonFace : public QObject
{
    Q_OBJECT
public:
    // Installs one on the button (once; a second call returns the first).
    static ClearButtonFace* keep(QPushButton* button);

    // How many times the button was drawn to look at its face.
    int lookedAt() const { return lookCount; }
    // The next paint looks again: the style reads the program's sheets anew (a theme change) without an event
    // to the button.
    void forget() { known = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClearButtonFace(QPushButton* button);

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

    Look currentLook() const;
    bool drawsNothing();

    QPointer<QPushButton> button;
    Look look;
    // Whether the face of `look` is known, and whether it is clear.
    bool known = false;
    bool clear = false;
    int lookCount = 0;
};

#endif // CLEARBUTTONFACE_H
