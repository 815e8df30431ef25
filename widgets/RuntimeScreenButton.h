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
class PacedAction;
class QLabel;

// The touch button of the runtime pages: a title at the top, a large value at the bottom, and either one
// push area over the whole face ("single_btn") or two halves, up on the left and down on the right, each
// marked by an arrow in the theme colour. Unit and label words listed below are set in italics. It only
// reports presses and releases; its owner tells it what to show.
// What received data changes it follows a frame at a time (the follow operations): the last state is kept at
// once, the first change of the title, the value, the integrity or the mode after a quiet frame is shown at
// once, further changes within the frame once when it ends, with the last of them; being told what it shows
// already costs nothing. The setters show at once.
class RuntimeScreenButton : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreenButton(QWidget* parent = nullptr);
    ~RuntimeScreenButton() override;

    void setTitle(QString text);
    void setValue(QString text);
    // As the setters, for what received data changes: shown at most once a frame.
    void followTitle(QString text);
    void followValue(QString text);
    void followIntegrityOk(bool ok);
    void followSingleButtonMode(bool single);
    // The last title and value given, as given, even while their labels wait for the frame's end.
    QString title() const { return titleText.given; }
    QString value() const { return valueText.given; }
    // Every space-separated part of the text equal to words[i] becomes markedWords[i]; runs of spaces stay.
    static void setTextWithItalicWords(QString& text, const QStringList& words, const QStringList& markedWords);

    // False shows the title, the value and the single button's text in orange.
    void setIntegrityOk(bool ok);
    bool isIntegrityOk() const { return integrityWanted; }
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
    // The title and value as they are, with no words set in italics, followed as received data.
    void followPlainTitle(const QString& text);
    void followPlainValue(const QString& text);

protected:
    // Shows the text in the title or value label: at once, or else within the frame.
    void showTitle(const QString& given, const QString& shown, bool withinFrame);
    void showValue(const QString& given, const QString& shown, bool withinFrame);

private:
    void applyIntegrity();
    void applyMode();

    // How a given text is shown on its label (words set in italics, ...).
    using Shaping = QString (*)(QString);
    // A label's text: as last given, as it is to be shown, and the frame that paces its received changes. A
    // followed text is shaped for showing only when the frame shows it: a flood shapes its last text once.
    struct FramedText {
        QLabel* label = nullptr;
        QString given;
        QString wanted;
        // How `given` was followed; null when it came already shaped.
        Shaping givenShaping = nullptr;
        bool shapingPending = false;
        PacedAction* frame = nullptr;
        void show(const QString& givenText, const QString& shown, bool withinFrame);
        void follow(const QString& givenText, Shaping shaping);
        void showFrame();
    };

    Ui::RuntimeScreenButton* ui;
    FramedText titleText;
    FramedText valueText;
    bool integrityWanted = true;
    // -1 until the owner chooses a mode: all seven children shown, as the form builds them.
    int singleModeWanted = -1;
    int singleModeShown = -1;
    PacedAction* integrityFrame;
    PacedAction* modeFrame;
};

#endif // RUNTIMESCREENBUTTON_H
