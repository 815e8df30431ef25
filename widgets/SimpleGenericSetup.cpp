/*
 * Places setup rows by computed coordinates inside a scroll area, without a layout. setSize has to
 * come first, as it creates the scroll area and the content widget that addRow and
 * updateContentSize work on. updateContentSize belongs after the last addRow, since it derives the
 * height from the number of labels.
 */
#include "widgets/SimpleGenericSetup.h"

#include <QLabel>
#include <QPushButton>

#include "widgets/ScaledScrollArea.h"

namespace {
const int scrollBarWidth = 16;
}

SimpleGenericSetup::SimpleGenericSetup(QWidget* parent)
    : QWidget(parent)
    , odd_row_style("background-color:rgb(206, 206, 206);")
    , even_row_style("background-color:rgb(149, 149, 149);")
{
}

void SimpleGenericSetup::setSize(const QSize& size)
{
    // The base size must be set before createScrollArea, which reads it for the scroll area.
    setBaseSize(size);
    resize(size);
    createScrollArea();
}

void SimpleGenericSetup::createScrollArea()
{
    scroll_area = new ScaledScrollArea(this);
    scroll_area->setBaseSize(baseSize());
    scroll_area->resize(baseSize());
    // The content keeps the size updateContentSize gives it, instead of being fitted to the
    // viewport.
    scroll_area->setWidgetResizable(false);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    scroll_area->setWidget(new QWidget(scroll_area));
}

void SimpleGenericSetup::addRow(const QString& text, const QString& buttonName, int row)
{
    QWidget* content = scroll_area->widget();
    auto* label = new QLabel(text, content);
    labels.append(label);
    label->setScaledContents(false);
    QFont labelFont = label->font();
    labelFont.setPointSize(label_font_size);
    label->setFont(labelFont);
    label->setIndent(label_indent);
    label->setBaseSize(label_width, row_height);
    // The position comes from row alone, so rows must be numbered from 0 without gaps to match the
    // height contentSize computes.
    label->setGeometry(0, row * row_height, label_width, row_height);
    label->setStyleSheet(row % 2 == 1 ? odd_row_style : even_row_style);

    auto* button = new QPushButton(content);
    buttons.append(button);
    QFont buttonFont = button->font();
    buttonFont.setPointSize(button_font_size);
    button->setFont(buttonFont);
    button->setBaseSize(button_width, button_height);
    // Row 2 starts at 2 * 64 = 128, so its button's top is at 139. Created after the label, the
    // button lies above it.
    button->setGeometry(button_x, label->y() + button_top_margin, button_width, button_height);
    button->setObjectName(buttonName);
}

QSize SimpleGenericSetup::contentSize(int rows) const
{
    // Five rows need 320; on a page 300 high the width becomes 291 - 16 = 275, which still holds
    // the buttons, ending at 265.
    const int height = rows * row_height;
    // Room for the vertical scroll bar when the rows do not fit.
    const int width = scroll_area->baseSize().height() < height ? label_width - scrollBarWidth : label_width;
    return QSize(width, height);
}

void SimpleGenericSetup::updateContentSize()
{
    QWidget* content = scroll_area->widget();
    const QSize size = contentSize(labels.size());
    content->setBaseSize(size);
    content->resize(size);
}
