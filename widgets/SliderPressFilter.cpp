/*
 * Gets the slider's mouse presses ahead of the slider and turns those far from the handle into a
 * value. Before setSlider is given a slider, every event passes through.
 */
#include "widgets/SliderPressFilter.h"

#include <QMouseEvent>
#include <QSlider>
#include <cmath>
#include <cstdlib>

SliderPressFilter::SliderPressFilter(QObject* parent)
    : QObject(parent)
{
}

void SliderPressFilter::setSlider(QSlider* watched_slider)
{
    slider = watched_slider;
    if (slider)
        slider->installEventFilter(this);
}

bool SliderPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (slider && watched == slider && event->type() == QEvent::MouseButtonPress)
        return jumpToPressPosition(static_cast<QMouseEvent*>(event));
    return false;
}

bool SliderPressFilter::jumpToPressPosition(QMouseEvent* event)
{
    const int height = slider->height();
    const int range = slider->maximum() - slider->minimum();
    // Both divide below: without them there is no place to jump to.
    if (height <= 0 || range <= 0)
        return false;
    const double handle = double(slider->value() - slider->minimum()) / range * height;
    const int y = qRound(event->localPos().y());
    const int fromBottom = std::abs(y - height);
    // For a range of 0 to 100, height 200 and value 50, the handle counts as 100 px up; a press at
    // y 40 is 160 px up, offset 60, giving value 80.
    const int offset = fromBottom - int(std::floor(handle));
    if (offset >= -49 && offset <= 49)
        return false;
    slider->setValue(int(double(range) * fromBottom / height + slider->minimum()));
    // Stops the press here, so the slider does not handle it as well.
    return true;
}
