#ifndef MODELWIRING_H
#define MODELWIRING_H

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>

#include "NamedChild.h"
#include "../widgets/KeyTapping.h"
#include "../widgets/MainWindowOverlay.h"
#include "data/CoalescedSetupWriter.h"
#include "data/ESDataClass.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/BottomBarsModelInterface.h"
#include "propertyinfo/ModelInterfaceContainer.h"
#include "propertyinfo/RuntimeModelInterface.h"
#include "propertyinfo/SetupEnumInterface.h"
#include "propertyinfo/SetupValueInterface.h"
#include "propertyinfo/SetupDataInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/CustomDialog.h"
#include "widgets/KeyBoardScreen.h"
#include "widgets/LongPressMenuScreen.h"
#include "widgets/NumericalKeyboard.h"
#include "widgets/PasswordWidget.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/SetupLongPressScreen.h"

// The main window as it hands its shared widgets to the model interfaces at start-up: the text entry screen,
// the login pad, the message dialog and the two long-press overlays, wired in the start-up order (the entry
// screen and the pad come with the setup menu, which the window builds once it has painted). The interfaces
// live for the whole run, so one wiring serves a whole test program.
struct ModelWiring {
    BaseScreen window;
    KeyBoardScreen* keyboardScreen = nullptr;
    PasswordWidget* pad = nullptr;
    LongPressMenuScreen* optionsScreen = nullptr;
    SetupLongPressScreen* valueList = nullptr;

    ModelWiring()
    {
        ESDataClass::instance();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("main window not exposed");
        window.buildSetupMenu();
        optionsScreen = overlay<LongPressMenuScreen>("long_press_menu");
        valueList = overlay<SetupLongPressScreen>("setup_long_press_menu");
        keyboardScreen = createInMainWindow<KeyBoardScreen>(window);
        pad = createInMainWindow<PasswordWidget>(window);

        ModelInterfaceContainer* container = ModelInterfaceContainer::instance();
        container->setKeyboard(keyboardScreen);
        container->setPasswordWidget(pad);
        container->setCustomDialog(window.getCustomDialog());
        container->setLongPressMenuScreen(optionsScreen);
        container->setSetupLongPressScreen(valueList);
    }

    template <typename T>
    T* overlay(const char* name)
    {
        auto* screen = new T(namedChild<QWidget>(&window, "custom_layout"));
        screen->setObjectName(name);
        screen->setGeometry(0, 0, 800, 480);
        screen->setStyleSheet("background-color: transparent;");
        return screen;
    }

    static void refreshAllDescriptors()
    {
        ESDataInfoClass::instance()->getSetupDataInfo()->updateAllGUIs();
        ESDataInfoClass::instance()->getLocalSettingsDataInfo()->updateAllGUIs();
    }

    // The "name=value" items of a settings file of this display, once the saves held back for their second
    // are written.
    static QStringList savedSettings(const QString& file)
    {
        CoalescedSetupWriter::instance()->flush();
        QFile saved("Setup_Files/HDX 200/" + file);
        if (!saved.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(saved.readAll()).split(QRegularExpression("[,\\n]"), Qt::SkipEmptyParts);
    }

    // A setup-screen button bound as the setup menu binds it: parts 0, 2 and 3 of its name. Descriptors keep
    // their buttons, so each button lives as long as the window and is made once. A name that names no
    // setting fails the test at the caller's line and gives nullptr (a test function takes it through FOUND).
    QPushButton* setupButton(const QString& name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        // Only a button made here: the window's own setup screens have buttons of the same names.
        QWidget* layout = namedChild(&window, "custom_layout", file, line);
        if (!layout)
            return nullptr;
        if (auto* made = layout->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly))
            return made;
        const QStringList parts = name.split('_');
        SetupPropertyInfo* info =
            parts.size() < 4 ? nullptr
                             : ESDataInfoClass::instance()->getSetupPropertyInfo(parts[0], parts[2], parts[3]);
        if (!info) {
            QTest::qFail(qPrintable("no setting for " + name), file, line);
            return nullptr;
        }
        auto* button = new QPushButton(layout);
        button->setObjectName(name);
        button->setGeometry(600, 400, 150, 60);
        button->show();
        info->setButton(button);
        return button;
    }

    // The pad's letters, then Enter.
    void logIn()
    {
        QWidget* letters = pad->getKeyboard()->findChild<AlphabeticalKeyboard*>();
        tapKeys(letters, {"h", "a", "r", "b", "o", "u", "r", "Enter"});
    }
    void logOut() { emit pad->logout(); }

    // Keys of the text entry screen's keyboard, by their names on either page.
    void type(const QStringList& keys)
    {
        QVirtualKeyboard* keyboard = keyboardScreen->getKeyboard();
        for (const QString& key : keys) {
            QWidget* page = keyboard->currentLayoutName() == "Numerical"
                                ? static_cast<QWidget*>(keyboard->findChild<NumericalKeyboard*>())
                                : static_cast<QWidget*>(keyboard->findChild<AlphabeticalKeyboard*>());
            tapKey(keyNamed(page, key));
        }
    }
    QString editLine() const { return keyboardScreen->getKeyboard()->currentText(); }

    CustomDialog* dialog() { return window.getCustomDialog(); }
    // The dialog's message; empty, with the test failed, when it has no message label.
    QString dialogText(const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        const QLabel* label = namedChild<QLabel>(dialog(), "label", file, line);
        return label ? label->text() : QString();
    }
    // The dialog's answer buttons: "ok_btn" on the left (Yes), "cancel_btn" on the right (No, or Ok alone).
    // A missing one fails the test and gives nullptr.
    QPushButton* dialogButton(const char* name, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        return namedChild<QPushButton>(dialog(), name, file, line);
    }
};

inline QStringList listRows(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A short press: released at once.
inline void shortPress(QAbstractButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// A press held past the one-second long-press time, then released: the long-press timer the press started
// (that of the model interface the button belongs to, reached through the event loop) runs out before the
// release. A press the interfaces ignore (an invalid value) starts none, and nothing runs out.
inline void longPress(QAbstractButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    const QList<QObject*> interfaces = {SetupEnumInterface::instance(), SetupValueInterface::instance(),
                                        RuntimeModelInterface::instance(), BottomBarsModelInterface::instance()};
    for (QObject* interface : interfaces) {
        QTimer* timer = interface->findChild<QTimer*>("long_press_timer", Qt::FindDirectChildrenOnly);
        if (timer && timer->isActive()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
    }
    QTest::mouseRelease(button, Qt::LeftButton);
}

#endif // MODELWIRING_H
