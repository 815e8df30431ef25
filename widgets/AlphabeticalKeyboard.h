#ifndef ALPHABETICALKEYBOARD_H
#define ALPHABETICALKEYBOARD_H

#include <QButtonGroup>

#include "widgets/KeyboardLayoutBase.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The letter page of the on-screen keyboard, shown first: an edit line above three QWERTY rows and a row of
// "123", "Cancel", "Space" and "Enter". Shift steps off -> shift (one upper-case letter) -> caps lock -> off;
// the lamp on the Shift key shows grey, blue or red.
class AlphabeticalKeyboard : public KeyboardLayoutBase
{
    Q_OBJECT
public:
    explicit AlphabeticalKeyboard(QWidget* parent = nullptr);

    // Writes the letters in the case of the shift state onto the letter keys.
    void updateKeyLabels();

private slots:
    void slotLetterKeyClicked(QAbstractButton* button);
    void slotFuncKeyClicked(QAbstractButton* button);
    // Does nothing; connected to nothing.
    void slotKeyPressed(QAbstractButton*);

protected:
    void buildStyleSheets(bool rebuilt) override;
    QList<QPushButton*> iconKeys() const override;

private:
    void setLampStyle();

    QVBoxLayout* outer_column;
    QWidget* panel;
    QVBoxLayout* panel_column;
    QHBoxLayout* edit_row;
    QHBoxLayout* key_rows[4];
    QButtonGroup letter_keys;
    QButtonGroup function_keys;
    bool caps_lock = false;
    bool shift = false;
    QLabel* shift_lamp;
};

#endif // ALPHABETICALKEYBOARD_H
