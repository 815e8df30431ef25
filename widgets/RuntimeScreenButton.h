#ifndef RUNTIMESCREENBUTTON_H
#define RUNTIMESCREENBUTTON_H

#include <QColor>
#include <QStringList>
#include <QWidget>

#include "widgets/ButtonType.h"
#include "widgets/enum_ColorPalette.h"

namespace Ui {
class RuntimeScreenButton;
}

// The touch button of the runtime pages: a title at the top, a large value at the bottom, and either one
// push area over the whole face ("single_btn") or two halves, up on the left and down on the right, each
// marked by an arrow in the theme colour. Unit and label words listed below are set in italics. It only
// reports presses and releases; its owner tells it what to show.
class RuntimeScreenButton : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreenButton(QWidget* parent = nullptr);
    ~RuntimeScreenButton() override;

    void setTitle(QString text);
    void setValue(QString text);
    // Every space-separated part of the text equal to words[i] becomes markedWords[i]; runs of spaces stay.
    static void setTextWithItalicWords(QString& text, const QStringList& words, const QStringList& markedWords);

    // False shows the title, the value and the single button's text in orange.
    void setIntegrityOk(bool ok);
    void setSingleButtonMode(bool single);
    void setButtonsDefault(bool on);
    // A translucent grey band behind the title; the title then keeps its colour whatever the integrity.
    void setTitleBackground();

signals:
    void buttonPressed(ButtonType);
    void buttonReleased();

protected slots:
    void reloadUpAndDownArrowIcons(enum_ColorPalette color_enum);
    void reloadUpAndDownArrowIcons(QColor color);

private:
    Ui::RuntimeScreenButton* ui;
};

#endif // RUNTIMESCREENBUTTON_H
