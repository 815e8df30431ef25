#ifndef KEYBOARDSCREEN_H
#define KEYBOARDSCREEN_H

#include <QWidget>

class QLabel;
class QVirtualKeyboard;

// Full-screen entry of a setting's new value: the caption "Enter <name>:" above the on-screen keyboard in
// the lower left part of a white screen. The owner sets the base size before the first resize; the caption
// font follows the width against it.
class KeyBoardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit KeyBoardScreen(QWidget* parent = nullptr);

    QVirtualKeyboard* getKeyboard() const { return keyboard; }
    void setCaption(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCaption();

    QLabel* caption;
    QVirtualKeyboard* keyboard;
};

#endif // KEYBOARDSCREEN_H
