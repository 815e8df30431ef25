/*
 * Shared working of the on-screen keyboards: a subclass creates its keys here, and clicked or
 * physical keys leave as sigKeyPressed. Styles must be built first, because the edit line and each
 * key are given the style string as it stands when they are created. filterKeyEvents comes last,
 * since it reaches only the keys already in the list. From then on mouse moves and releases on the
 * keys are handled here, so that the key under the cursor at release is the one clicked. The edit
 * line must exist before its text is read or set and before the first resize event.
 */
#include "widgets/KeyboardLayoutBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "widgets/CustomLayout.h"

namespace {
const int textChangeMarkMs = 150;
}

KeyboardLayoutBase::KeyboardLayoutBase(QWidget* parent)
    : QWidget(parent)
{
}

QSize KeyboardLayoutBase::initialSize() const
{
    return parentWidget() ? parentWidget()->size() : QSize(320, 240);
}

int KeyboardLayoutBase::fontPixels()
{
    // The fraction is cut off: a scale factor of 1.3 gives 31, not 31.2.
    return int(24 * CustomLayout::getScaleFactor());
}

void KeyboardLayoutBase::buildStyleSheets(bool)
{
    const QString n = QString::number(fontPixels());
    edit_style = "QLineEdit {color:black; font: " + n + "px; background-color: rgb(240, 255, 255)}";
    changed_edit_style = "QLineEdit {color:black; font: " + n + "px; background-color: rgb(240, 255, 255) }";
    key_style = "QPushButton {color: black; font: " + n
        + "px; background-color: rgb(240, 255, 255);}QPushButton:hover {background-color: rgb(210, 233, "
          "245);}QPushButton:pressed {background-color: rgb(135, 206, 235);}";
}

void KeyboardLayoutBase::createEditLine()
{
    text_change_timer = new QTimer(this);
    text_change_timer->setObjectName("text_change_timer");
    connect(text_change_timer, &QTimer::timeout, this, &KeyboardLayoutBase::slotTextChangeTimerTimeout);

    // Created without a parent; the subclass puts it in a layout, which gives it one.
    edit_line = new QLineEdit;
    edit_line->setObjectName("edit_line");
    edit_line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    edit_line->setStyleSheet(edit_style);
    connect(edit_line, &QLineEdit::textChanged, this, &KeyboardLayoutBase::slotTextChanged);
}

QPushButton* KeyboardLayoutBase::addKey(QButtonGroup& group, int id, const QString& text)
{
    auto* key = new QPushButton(text, this);
    key->setObjectName("key_" + text);
    group.addButton(key, id);
    key->setFocusPolicy(Qt::NoFocus);
    key->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    key->setStyleSheet(key_style);
    keys.append(key);
    return key;
}

void KeyboardLayoutBase::setKeyIcon(QPushButton* key, const QString& image)
{
    // The image is scaled to the size the key has now; a later resize changes only the icon size,
    // not this pixmap.
    key->setIcon(QIcon(QPixmap(image).scaled(key->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void KeyboardLayoutBase::filterKeyEvents()
{
    for (QPushButton* key : qAsConst(keys))
        key->installEventFilter(this);
}

void KeyboardLayoutBase::emitKey(int key, const QString& text)
{
    emit sigKeyPressed(KeyEventInfo(QEvent::KeyPress, key, text));
}

QString KeyboardLayoutBase::text() const
{
    return edit_line->text();
}

void KeyboardLayoutBase::setText(QString text)
{
    edit_line->setText(text);
}

void KeyboardLayoutBase::setPasswordEchoMode(bool on)
{
    edit_line->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void KeyboardLayoutBase::slotTextChanged(QString)
{
    edit_line->setStyleSheet(changed_edit_style);
    // Starting a running timer restarts it, so changes at 0 and 100 ms bring the normal style back
    // at 250 ms.
    text_change_timer->start(textChangeMarkMs);
}

void KeyboardLayoutBase::slotTextChangeTimerTimeout()
{
    edit_line->setStyleSheet(edit_style);
    // The timer repeats by default and would otherwise fire every 150 ms.
    text_change_timer->stop();
}

bool KeyboardLayoutBase::eventFilter(QObject* watched, QEvent* event)
{
    // The press still reaches the button, but moves and releases are swallowed: the button first
    // pressed holds the mouse grab and would otherwise click itself. The global cursor position is
    // used because these events go to that button wherever the finger is.
    switch (event->type()) {
    case QEvent::MouseMove:
        slideTo(QCursor::pos());
        return true;
    case QEvent::MouseButtonRelease:
        liftAt(QCursor::pos());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void KeyboardLayoutBase::slideTo(const QPoint& globalPos)
{
    for (QPushButton* key : qAsConst(keys))
        key->setDown(key->rect().contains(key->mapFromGlobal(globalPos)));
}

void KeyboardLayoutBase::liftAt(const QPoint& globalPos)
{
    // The key pressed first is released too when the finger is lifted elsewhere, so it is not left drawn pressed.
    QList<QPushButton*> lifted;
    // Clicks wait until every key is up, so the slots they run see no key still down. A lift
    // outside all keys types nothing.
    for (QPushButton* key : qAsConst(keys)) {
        key->setDown(false);
        if (key->rect().contains(key->mapFromGlobal(globalPos)))
            lifted.append(key);
    }
    for (QPushButton* key : qAsConst(lifted))
        key->click();
}

void KeyboardLayoutBase::keyPressEvent(QKeyEvent* event)
{
    // This is the keypad's Enter, sent like the on-screen one; the main Return key has another
    // code and passes with its own text.
    if (event->key() == Qt::Key_Enter)
        emitKey(Qt::Key_Enter, enterText());
    else
        emit sigKeyPressed(KeyEventInfo(event->type(), event->key(), event->text()));
}

void KeyboardLayoutBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    grabKeyboard();
}

void KeyboardLayoutBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    releaseKeyboard();
}

void KeyboardLayoutBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Widgets hold copies of the style strings, so rebuilding the strings is not enough: each must
    // be set again.
    buildStyleSheets(true);
    edit_line->setStyleSheet(edit_style);
    for (QPushButton* key : qAsConst(keys))
        key->setStyleSheet(key_style);
    const int n = fontPixels();
    for (QPushButton* key : iconKeys())
        key->setIconSize(QSize(n, n));
    // Only a shown layout may hold the keyboard, because hideEvent is what releases it.
    if (isVisible())
        grabKeyboard();
}
