#include "widgets/KeyBoardScreen.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "widgets/QVirtualKeyboard.h"

namespace {
const double keyboardWidthShare = 0.59;
const double keyboardHeightShare = 0.55;
const double keyboardTopShare = 0.45;
const double captionBottomShare = 0.9;
const double captionHeightShare = 0.1;
const double captionPointSize = 14.0;
}

KeyBoardScreen::KeyBoardScreen(QWidget* parent)
    : QWidget(parent)
    , caption(new QLabel(QString(), this))
    , keyboard(new QVirtualKeyboard(this))
{
    caption->setObjectName("caption_label");
    keyboard->setObjectName("virtual_keyboard");
    keyboard->resize(int(keyboardWidthShare * width()), int(keyboardHeightShare * height()));
    keyboard->move(0, height() - keyboard->height());
    caption->setStyleSheet("QLabel{background-color:black; font: 14 pt;}");
    // The style sheet leaves the text colour to the palette, whose default black would vanish on the black bar.
    QPalette captionColours = caption->palette();
    captionColours.setColor(QPalette::WindowText, QColor(82, 255, 96));
    caption->setPalette(captionColours);
    placeCaption();
    caption->setFocusPolicy(Qt::NoFocus);
    caption->show();
    keyboard->show();

    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

void KeyBoardScreen::paintEvent(QPaintEvent* event)
{
    // The theme's style sheet on the main window's background takes the filled background away: the screen
    // paints its white itself, so that nothing of the page beneath shows through.
    QPainter(this).fillRect(event->rect(), Qt::white);
}

void KeyBoardScreen::setCaption(const QString& name)
{
    caption->setText("Enter " + name + ":");
}

void KeyBoardScreen::placeCaption()
{
    caption->setGeometry(0, int(captionBottomShare * height() - keyboard->height()), keyboard->width(),
                         int(captionHeightShare * height()));
}

void KeyBoardScreen::resizeEvent(QResizeEvent* event)
{
    const double f = double(width()) / baseSize().width();
    const int w = int(keyboardWidthShare * width());
    const int h = int(keyboardHeightShare * height());
    keyboard->move(0, int(keyboardTopShare * height()));
    keyboard->resize(w, h);
    keyboard->setFixedSize(w, h);
    placeCaption();
    QFont font = caption->font();
    font.setPointSizeF(f * captionPointSize);
    caption->setFont(font);
    QWidget::resizeEvent(event);
}
