#ifndef SLIDERPRESSFILTER_H
#define SLIDERPRESSFILTER_H

#include <QObject>

class QMouseEvent;
class QSlider;

// Lets a press on a vertical slider's track jump the slider to the pressed place, unless the press lies within
// 49 px of the handle, which is left to the slider for dragging.
class SliderPressFilter : public QObject
{
    Q_OBJECT
public:
    explicit SliderPressFilter(QObject* parent = nullptr);

    void setSlider(QSlider* slider);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool jumpToPressPosition(QMouseEvent* event);

    QSlider* slider = nullptr;
};

#endif // SLIDERPRESSFILTER_H
