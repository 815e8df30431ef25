/*
 * Lets a user log in with a password typed on an on-screen keyboard. Keys arrive from the keyboard
 * in slotKeyPressed, which edits a hidden line edit, and the password is checked from that one.
 * The user sees the keyboard's own line instead, so changes made here are written back with
 * slotSetText to keep the two in step. A match starts the timer whose timeout leads through reset
 * to logout.
 */
#include "widgets/PasswordWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "data/ServiceLoginSetup.h"
#include "screens/BaseScreen.h"
#include "widgets/CustomDialog.h"
#include "widgets/CustomLayout.h"
#include "widgets/QVirtualKeyboard.h"
#include "widgets/ReadableText.h"

namespace {
const int loginDurationMs = 4 * 60 * 60 * 1000;
const int designFontPixels = 20;
}

PasswordWidget::PasswordWidget(QWidget* parent)
    : QWidget(parent)
    , label(new QLabel(this))
    , entry(new QLineEdit(this))
    , login_setup(new ServiceLoginSetup(this))
    , keyboard(new QVirtualKeyboard(this))
    , entry_style("QLineEdit {background-color: green; border: none;}")
    , logout_timer(new QTimer(this))
{
    // These sizes are provisional: resizeEvent lays out caption, entry and keyboard anew from the
    // size the pad is given.
    const int w = width();
    const int h = height();
    QFont font = label->font();
    font.setPixelSize(designFontPixels);

    label->setObjectName("password_label");
    label->resize(w, int(0.1 * h));
    label->setFont(font);
    label->setText("PASSWORD:");
    // The caption's green hardly shows on the white pad: it is darkened until it reads there.
    label->setStyleSheet(ReadableText::rule(QStringLiteral("QLabel"), QColor(82, 255, 96), Qt::white));
    label->move(0, 0);

    entry->setObjectName("password_entry");
    entry->setEchoMode(QLineEdit::Password);
    entry->resize(w / 4, h / 10);
    entry->setStyleSheet("background-color: green;");
    entry->setFont(font);
    entry->move(0, int(0.1 * h));
    entry->setFocus(Qt::OtherFocusReason);
    entry->hide();

    keyboard->setObjectName("virtual_keyboard");
    keyboard->setPasswordEchoMode(true);
    keyboard->move(0, h - keyboard->height() - label->height());
    keyboard->show();

    logout_timer->setObjectName("logout_timer");

    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    login_setup->load();

    connect(keyboard, &QVirtualKeyboard::keyPressed, this, &PasswordWidget::slotKeyPressed);
    connect(logout_timer, &QTimer::timeout, this, &PasswordWidget::reset);
}

void PasswordWidget::paintEvent(QPaintEvent* event)
{
    // A style sheet of an ancestor takes the pad's filled background away: the pad paints it itself.
    QPainter(this).fillRect(event->rect(), Qt::white);
}

// At a height of 480 the hidden entry takes 48 to 96, the caption 96 to 144 and the keyboard, 480
// * 3 / 5 = 288 high, 144 to 432. The fractions depend on each other: changing one alone makes the
// parts overlap or leaves a gap.
void PasswordWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    QFont font = entry->font();
    font.setPixelSize(int(designFontPixels * CustomLayout::getScaleFactor()));

    entry->resize(w / 4, h / 10);
    entry->setFont(font);
    entry->move(0, int(0.1 * h));

    label->resize(w, int(0.1 * h));
    label->setFont(font);
    label->move(0, int(0.2 * h));

    keyboard->setFixedSize(w, h * 3 / 5);
    keyboard->move(0, int(0.3 * h));
}

void PasswordWidget::clearEntry()
{
    entry->setStyleSheet(entry_style);
    entry->clear();
    keyboard->slotSetText(entry->text());
}

void PasswordWidget::refuse()
{
    auto* window = qobject_cast<BaseScreen*>(this->window());
    if (!window) {
        qWarning() << "PasswordWidget: not inside the main window, a wrong password cannot be reported";
        return;
    }
    window->getCustomDialog()->showDialog("Wrong password!", "x", 0);
    window->raiseBrightnessWidget();
}

void PasswordWidget::slotKeyPressed(KeyEventInfo event)
{
    switch (event.key) {
    case Qt::Key_Cancel:
        clearEntry();
        emit cancel();
        break;
    case Qt::Key_Backspace:
        // The keyboard has shortened its own line already; a blank shown there never reached the entry, so
        // the entry takes the keyboard's text without blanks.
        keyboard->slotSetText(keyboard->currentText());
        entry->setText(keyboard->currentText().remove(QLatin1Char(' ')));
        break;
    case Qt::Key_Enter:
        if (login_setup->checkPassword(entry->text())) {
            emit login();
            entry->clear();
            // Starting a running timer restarts it, so a repeated login counts its four hours from
            // now.
            logout_timer->start(loginDurationMs);
            keyboard->slotSetText(entry->text());
        } else {
            refuse();
        }
        break;
    default: {
        entry->setStyleSheet(entry_style);
        // The line edit inserts the character by its own key handling, hidden or not. sendEvent
        // delivers at once and takes no ownership, so the event can live on the stack.
        QKeyEvent key(QEvent::Type(event.type), event.key, Qt::NoModifier, event.text, false, 1);
        QApplication::sendEvent(entry, &key);
        break;
    }
    }
}

// The timer is not single-shot: without the stop, logout would be emitted again every four hours.
void PasswordWidget::reset()
{
    logout_timer->stop();
    emit logout();
}

// Only the typed text goes; the logout timer runs on, so a login outlasts the pad's being hidden.
void PasswordWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    clearEntry();
}
