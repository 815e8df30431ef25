/*
 * Stacks a letter page and a numeric page and passes their keys on through one signal. Both pages
 * feed slotKeyPressed, and so does the inactivity timer, which poses as a Cancel key. Each page
 * has its own text, so slotSetText writes to both and slotSwitchLayout carries the text over
 * before it turns the page.
 */
#include "widgets/QVirtualKeyboard.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>

#include "widgets/AlphabeticalKeyboard.h"
#include "widgets/NumericalKeyboard.h"

namespace {
const int inactivityMs = 15000;
const int alphabeticalPage = 0;
const int numericalPage = 1;
}

QVirtualKeyboard::QVirtualKeyboard(QWidget* parent)
    : QWidget(parent)
{
    // A hidden widget gets its resize event only when it is shown, so resizeEvent does not run
    // here, before the pointers it uses are set.
    resize(initialSize());
    layout_switch_allowed = true;

    background = new QLabel(this);
    background->setObjectName("keyboard_background");
    background->setStyleSheet("background-color:rgb(105, 105, 105);");
    background->setGeometry(0, 0, width(), height());
    background->show();

    pages = new QStackedLayout(this);
    alphabetical = new AlphabeticalKeyboard(this);
    alphabetical->setObjectName("alphabetical_keyboard");
    numerical = new NumericalKeyboard(this);
    numerical->setObjectName("numerical_keyboard");
    for (KeyboardLayoutBase* page : {static_cast<KeyboardLayoutBase*>(alphabetical),
                                     static_cast<KeyboardLayoutBase*>(numerical)}) {
        connect(page, &KeyboardLayoutBase::sigKeyPressed, this, &QVirtualKeyboard::slotKeyPressed);
        connect(page, &KeyboardLayoutBase::sigSwitchLayout, this, &QVirtualKeyboard::slotSwitchLayout);
    }
    // The order fixes the page indices: it must match alphabeticalPage and numericalPage. The
    // first page added becomes the current one.
    pages->addWidget(alphabetical);
    pages->addWidget(numerical);

    inactivity_timer = new QTimer(this);
    inactivity_timer->setObjectName("inactivity_timer");
    inactivity_timer->setSingleShot(true);
    inactivity_timer->setInterval(inactivityMs);
    connect(inactivity_timer, &QTimer::timeout, this,
            [this] { slotKeyPressed(KeyEventInfo(QEvent::KeyPress, Qt::Key_Cancel, QString())); });
}

QSize QVirtualKeyboard::initialSize() const
{
    return parentWidget() ? parentWidget()->size() : QSize(320, 160);
}

QString QVirtualKeyboard::currentLayoutName() const
{
    switch (pages->currentIndex()) {
    case alphabeticalPage: return QStringLiteral("Alphabetical");
    case numericalPage: return QStringLiteral("Numerical");
    default: return QString();
    }
}

QString QVirtualKeyboard::currentText() const
{
    return currentLayoutName() == "Alphabetical" ? alphabetical->text() : numerical->text();
}

void QVirtualKeyboard::setPasswordEchoMode(bool on)
{
    alphabetical->setPasswordEchoMode(on);
    numerical->setPasswordEchoMode(on);
}

// The signal goes out first, so directly connected consumers handle a Cancel before the keyboard
// hides. Other keys restart the countdown: one pressed after 10 s moves the timeout to 25 s.
void QVirtualKeyboard::slotKeyPressed(KeyEventInfo event)
{
    emit keyPressed(event);
    if (event.key == Qt::Key_Cancel)
        hide();
    else
        inactivity_timer->start();
}

void QVirtualKeyboard::slotSetText(QString text)
{
    numerical->setText(text);
    alphabetical->setText(text);
}

void QVirtualKeyboard::slotSwitchLayout()
{
    const int index = pages->currentIndex();
    if (index != alphabeticalPage)
        alphabetical->setText(numerical->text());
    else
        numerical->setText(alphabetical->text());
    // With two pages this toggles: (0 + 1) % 2 = 1 and (1 + 1) % 2 = 0.
    pages->setCurrentIndex((index + 1) % 2);
}

void QVirtualKeyboard::setLayout(QString layoutType)
{
    if (!layout_switch_allowed)
        return;
    // slotSwitchLayout toggles, so it may be called only when the other page is shown; asking for
    // the current page must do nothing.
    if ((layoutType == "Numerical" && pages->currentIndex() != numericalPage)
        || (layoutType == "Alphabetical" && pages->currentIndex() != alphabeticalPage))
        slotSwitchLayout();
}

void QVirtualKeyboard::disableLayoutSwitch()
{
    layout_switch_allowed = false;
}

void QVirtualKeyboard::enableLayoutSwitch()
{
    layout_switch_allowed = true;
}

// The countdown begins on showing, so a keyboard nobody touches cancels itself too.
void QVirtualKeyboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    background->setGeometry(0, 0, width(), height());
    inactivity_timer->start();
}

// The background is outside the stacked layout, which sizes only the page it shows; the rest is
// resized by hand.
void QVirtualKeyboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    background->resize(event->size());
    alphabetical->resize(event->size());
    numerical->resize(event->size());
}
