#ifndef NUMERICALKEYBOARD_H
#define NUMERICALKEYBOARD_H

#include <QButtonGroup>

#include "widgets/KeyboardLayoutBase.h"

class QHBoxLayout;
class QVBoxLayout;

// The numeric page of the on-screen keyboard: an edit line above a telephone block of digits, "-" and ".",
// beside a column of Backspace, "Cancel", "Enter" and "ABC" (which asks for the letter page).
class NumericalKeyboard : public KeyboardLayoutBase
{
    Q_OBJECT
public:
    explicit NumericalKeyboard(QWidget* parent = nullptr);

private slots:
    void slotNumKeyClicked(QAbstractButton* button);
    void slotFuncKeyClicked(QAbstractButton* button);

protected:
    QList<QPushButton*> iconKeys() const override;

private:
    QHBoxLayout* main_row;
    QWidget* left_panel;
    QVBoxLayout* left_column;
    QHBoxLayout* edit_row;
    QHBoxLayout* key_rows[4];
    QButtonGroup number_keys;
    QWidget* right_panel;
    QVBoxLayout* right_column;
    QButtonGroup function_keys;
};

#endif // NUMERICALKEYBOARD_H
