/*
 * Builds the numeric layout: edit line and number keys on the left, function keys on the right. A
 * number key changes the edit line and also reports itself through sigKeyPressed; Cancel and Enter
 * only report, leaving their effect to the receiver.
 */
#include "widgets/NumericalKeyboard.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char* const numberKeyTexts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "."};
const char* const functionKeyTexts[] = {"Backspace", "Cancel", "Enter", "ABC"};
enum FunctionKey { Backspace = 0 };
}

NumericalKeyboard::NumericalKeyboard(QWidget* parent)
    : KeyboardLayoutBase(parent)
{
    resize(initialSize());
    buildStyleSheets(false);

    left_panel = new QWidget(this);
    right_panel = new QWidget(this);
    main_row = new QHBoxLayout(this);
    main_row->setSpacing(5);
    main_row->setContentsMargins(5, 5, 5, 5);
    left_column = new QVBoxLayout(left_panel);
    left_column->setSpacing(3);
    left_column->setContentsMargins(0, 0, 0, 0);

    createEditLine();
    // This row and the key rows have no parent until addLayout hands them to the left column.
    edit_row = new QHBoxLayout;
    edit_row->addWidget(edit_line);

    for (QHBoxLayout*& row : key_rows)
        row = new QHBoxLayout;

    // Ids follow the array order, and the grid relies on it: row 3, column 1 is id 10, the "0"
    // key.
    int id = 0;
    for (const char* text : numberKeyTexts)
        addKey(number_keys, id++, text);
    connect(&number_keys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &NumericalKeyboard::slotNumKeyClicked);

    id = 0;
    for (const char* text : functionKeyTexts)
        addKey(function_keys, id++, text);
    // The key shows only its icon, so the click slot must recognise it by pointer, not by text.
    function_keys.button(Backspace)->setText(QString());
    connect(&function_keys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &NumericalKeyboard::slotFuncKeyClicked);

    left_column->addLayout(edit_row, 5);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            key_rows[row]->addWidget(number_keys.button(row * 3 + column));
        left_column->addLayout(key_rows[row], 6);
    }
    main_row->addWidget(left_panel, 3);

    right_column = new QVBoxLayout(right_panel);
    right_column->setSpacing(3);
    right_column->setContentsMargins(0, 0, 0, 0);
    // Stretches add up to 29 on both sides (5 + 4 x 6 and 5 + 3 x 8), which keeps Backspace
    // roughly level with the edit line.
    for (int key = 0; key < 4; ++key)
        right_column->addWidget(function_keys.button(key), key == Backspace ? 5 : 8);
    setKeyIcon(static_cast<QPushButton*>(function_keys.button(Backspace)), ":/Resources/delArrow.png");
    main_row->addWidget(right_panel, 1);

    filterKeyEvents();
}

QList<QPushButton*> NumericalKeyboard::iconKeys() const
{
    return {static_cast<QPushButton*>(function_keys.button(0)), static_cast<QPushButton*>(function_keys.button(1))};
}

void NumericalKeyboard::slotNumKeyClicked(QAbstractButton* button)
{
    const QString text = button->text();
    // Appends at the end, wherever the cursor was; setText then leaves the cursor at the end.
    edit_line->setText(edit_line->text() + text);
    // For these characters the Unicode value equals the Qt key code: "7" gives 55, Qt::Key_7.
    emitKey(text.at(0).unicode(), text);
}

void NumericalKeyboard::slotFuncKeyClicked(QAbstractButton* button)
{
    if (button == function_keys.button(Backspace)) {
        edit_line->backspace();
        emitKey(Qt::Key_Backspace, QString());
    } else if (button->text() == "Cancel") {
        emitKey(Qt::Key_Cancel, QString());
    } else if (button->text() == "Enter") {
        emitKey(Qt::Key_Enter, enterText());
    } else if (button->text() == "ABC") {
        // Caps Lock stands for the layout key here, and is reported before the switch is
        // requested.
        emitKey(Qt::Key_CapsLock, QString());
        emit sigSwitchLayout();
    }
}
