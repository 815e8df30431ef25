#ifndef TEXTENTRYOPENING_H
#define TEXTENTRYOPENING_H

#include <QPushButton>
#include <QTest>

#include "../widgets/KeyTapping.h"
#include "screens/BaseScreen.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"

// Opens the text entry screen of a setting as the operator does: its value button pressed and, where the setting
// is protected and the login pad asks, the service password typed and the button pressed again. The screen, or
// nullptr (the test failed) when it did not open.
inline KeyBoardScreen* openTextEntry(BaseScreen& window, QPushButton* valueButton)
{
    auto* screen = window.findChild<KeyBoardScreen*>();
    if (!screen || !valueButton) {
        QTest::qFail("no text entry screen or no value button", __FILE__, __LINE__);
        return nullptr;
    }
    QTest::mouseClick(valueButton, Qt::LeftButton);
    PasswordWidget* pad = window.getPasswordWidget();
    if (pad->isVisible()) {
        tapKeys(pad->getKeyboard()->findChild<AlphabeticalKeyboard*>(), {"h", "a", "r", "b", "o", "u", "r", "Enter"});
        if (!screen->isVisible())
            QTest::mouseClick(valueButton, Qt::LeftButton);
    }
    if (!screen->isVisible()) {
        QTest::qFail("the text entry screen did not open", __FILE__, __LINE__);
        return nullptr;
    }
    return screen;
}

#endif // TEXTENTRYOPENING_H
