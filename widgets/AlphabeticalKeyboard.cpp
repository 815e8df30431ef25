/*
 * Builds the letter page in code and turns key clicks into both text in its own edit line and key
 * events sent through emitKey. Two button groups, one for letters and one for function keys, each
 * lead to one slot, and the button's id or label tells which key was clicked. The shift and
 * caps_lock flags are the shared state: they set the labels on the letter keys, and a letter click
 * types whatever the label shows. After a change of either flag, the lamp and the labels therefore
 * have to be refreshed.
 */
#include "widgets/AlphabeticalKeyboard.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// In screen order: a letter's index is its button id, so the ranges 0-9, 10-18 and 19-25 used for
// the rows depend on this order.
const QString lowerLetters = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");
// Ids are handed out by position, so the order must match FunctionKey below.
const char* const functionKeyTexts[] = {"Shift", "Backspace", "123", "Space", "Cancel", "Enter"};
enum FunctionKey { Shift = 0, Backspace = 1, Layout = 2, Space = 3, Cancel = 4, Enter = 5 };
const int letterCount = 26;
}

AlphabeticalKeyboard::AlphabeticalKeyboard(QWidget* parent)
    : KeyboardLayoutBase(parent)
{
    resize(initialSize());
    // Called from a constructor, this runs this class's version even when a subclass overrides it.
    buildStyleSheets(false);

    outer_column = new QVBoxLayout(this);
    outer_column->setSpacing(0);
    outer_column->setContentsMargins(0, 0, 0, 0);
    panel = new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    panel->resize(initialSize());
    panel->show();
    outer_column->addWidget(panel);
    panel_column = new QVBoxLayout(panel);
    panel_column->setSpacing(3);
    panel_column->setContentsMargins(5, 5, 5, 5);

    createEditLine();
    edit_row = new QHBoxLayout;
    edit_row->setContentsMargins(0, 0, 0, 0);
    edit_row->addWidget(edit_line);

    // Stretch 5 here against 6 for each of the four key rows makes the edit line slightly lower
    // than a key.
    panel_column->addLayout(edit_row, 5);
    for (QHBoxLayout*& row : key_rows) {
        row = new QHBoxLayout;
        row->setSpacing(3);
        row->setContentsMargins(0, 0, 0, 0);
        panel_column->addLayout(row, 6);
    }

    // The object name keeps the lower-case letter whatever the label shows later, such as "key_a"
    // for id 10.
    for (int id = 0; id < letterCount; ++id)
        addKey(letter_keys, id, QString())->setObjectName("key_" + lowerLetters.mid(id, 1));
    connect(&letter_keys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &AlphabeticalKeyboard::slotLetterKeyClicked);
    updateKeyLabels();

    int id = 0;
    for (const char* text : functionKeyTexts)
        addKey(function_keys, id++, text);
    // Shift and Backspace carry icons instead of text, which is why the click slot recognises them
    // by button and not by label.
    function_keys.button(Shift)->setText(QString());
    function_keys.button(Backspace)->setText(QString());
    connect(&function_keys, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &AlphabeticalKeyboard::slotFuncKeyClicked);
    updateKeyLabels();

    for (int i = 0; i < 10; ++i)
        key_rows[0]->addWidget(letter_keys.button(i));
    // The side stretches of 1 and nine keys of 2 add up to 20, as do 3 + 7 x 2 + 3 in the row
    // below, so letters get about a tenth of the width in all three rows.
    key_rows[1]->addStretch(1);
    for (int i = 10; i < 19; ++i)
        key_rows[1]->addWidget(letter_keys.button(i), 2);
    key_rows[1]->addStretch(1);
    key_rows[2]->addWidget(function_keys.button(Shift), 3);
    for (int i = 19; i < letterCount; ++i)
        key_rows[2]->addWidget(letter_keys.button(i), 2);
    key_rows[2]->addWidget(function_keys.button(Backspace), 3);
    key_rows[3]->addWidget(function_keys.button(Layout), 3);
    key_rows[3]->addWidget(function_keys.button(Cancel), 4);
    key_rows[3]->addWidget(function_keys.button(Space), 7);
    key_rows[3]->addWidget(function_keys.button(Enter), 4);

    auto* shiftKey = static_cast<QPushButton*>(function_keys.button(Shift));
    setKeyIcon(shiftKey, ":/Resources/arrow.png");
    setKeyIcon(static_cast<QPushButton*>(function_keys.button(Backspace)), ":/Resources/delArrow.png");
    // Sized from the Shift key as it is before any layout has run; it keeps that size.
    shift_lamp = new QLabel(shiftKey);
    shift_lamp->setObjectName("shift_lamp");
    // A key 30 pixels high gives a 10-pixel lamp at (7, 7). The geometry must be set before
    // setLampStyle, which takes the corner radius from the lamp's width, here 5, to make it round.
    const int side = shiftKey->height() / 3;
    const int offset = shiftKey->height() / 4;
    shift_lamp->setGeometry(offset, offset, side, side);
    setLampStyle();

    filterKeyEvents();
}

void AlphabeticalKeyboard::buildStyleSheets(bool rebuilt)
{
    KeyboardLayoutBase::buildStyleSheets(rebuilt);
    const QString n = QString::number(fontPixels());
    if (rebuilt) {
        edit_style = "QLineEdit {color:black; font: " + n + "px; background-color: rgb(240, 255, 255);}";
        changed_edit_style = "QLineEdit {color:black; font: " + n + "px; background-color: rgb(240, 255, 255); }";
    } else {
        edit_style = "QLineEdit {color: black; font: " + n + "px; background-color: rgb(240, 255, 255)}";
        changed_edit_style = "QLineEdit {color: black; font: " + n + "px; background-color: rgb(240, 255, 255) }";
    }
}

QList<QPushButton*> AlphabeticalKeyboard::iconKeys() const
{
    // The casts rely on addKey having made these keys as QPushButton objects.
    return {static_cast<QPushButton*>(function_keys.button(Shift)),
            static_cast<QPushButton*>(function_keys.button(Backspace))};
}

void AlphabeticalKeyboard::updateKeyLabels()
{
    const bool upper = caps_lock || shift;
    for (int id = 0; id < letterCount; ++id) {
        const QString letter = lowerLetters.mid(id, 1);
        letter_keys.button(id)->setText(upper ? letter.toUpper() : letter);
    }
}

void AlphabeticalKeyboard::setLampStyle()
{
    QString colour = "px;background: rgb(240, 240, 240);}";
    // The flags are never both set, since the Shift key clears one as it sets the other.
    if (shift)
        colour = "px;background: rgb(0, 0, 240);}";
    else if (caps_lock)
        colour = "px;background: rgb(240, 0, 0);}";
    shift_lamp->setStyleSheet("QLabel{border: 1px solid gray;border-radius: "
                              + QString::number(shift_lamp->width() / 2) + colour);
}

void AlphabeticalKeyboard::slotLetterKeyClicked(QAbstractButton* button)
{
    const QString text = button->text();
    // Text goes to the end wherever the cursor stood, and setText leaves the cursor there.
    edit_line->setText(edit_line->text() + text);
    emitKey(text.at(0).unicode(), text);
    // Shift lasts for one letter: with it on, A then B types "Ab". It is cleared only after the
    // label has been read; caps lock stays.
    if (shift) {
        shift = false;
        setLampStyle();
        updateKeyLabels();
    }
}

void AlphabeticalKeyboard::slotFuncKeyClicked(QAbstractButton* button)
{
    if (button == function_keys.button(Shift)) {
        // off -> shift -> caps lock -> off
        if (shift) {
            shift = false;
            caps_lock = true;
        } else if (caps_lock) {
            caps_lock = false;
        } else {
            shift = true;
        }
        setLampStyle();
        emitKey(Qt::Key_CapsLock, QString());
        updateKeyLabels();
    } else if (button == function_keys.button(Backspace)) {
        // Deletes the selection or the character before the cursor, which is the last one unless
        // the cursor was moved; on an empty line nothing changes.
        edit_line->backspace();
        emitKey(Qt::Key_Backspace, QString());
    } else if (button->text() == "123") {
        // Sends the same key code as Shift but leaves both flags as they are.
        emitKey(Qt::Key_CapsLock, QString());
        emit sigSwitchLayout();
    } else if (button->text() == "Space") {
        edit_line->setText(edit_line->text() + QLatin1Char(' '));
        emitKey(Qt::Key_Space, QString());
    } else if (button->text() == "Cancel") {
        // The edit line keeps its text here; only the key event goes out.
        emitKey(Qt::Key_Cancel, QString());
    } else if (button->text() == "Enter") {
        emitKey(Qt::Key_Enter, enterText());
    }
}

void AlphabeticalKeyboard::slotKeyPressed(QAbstractButton*) {}
