#ifndef PAINTCOUNTER_H
#define PAINTCOUNTER_H

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// While it lives, the widgets given, and all below them, are not painted. A widget that lets what lies beneath
// show through is painted again whenever that is: the echogram scrolling with the clock or a picture its renderer
// hands over late on a busy machine. Held still, what is counted for the widget is its own.
class HeldStill
{
public:
    template <typename Widget>
    explicit HeldStill(const QList<Widget*>& widgets)
    {
        for (QWidget* widget : widgets)
            if (widget->updatesEnabled()) {
                widget->setUpdatesEnabled(false);
                held << widget;
            }
    }
    ~HeldStill()
    {
        for (QWidget* widget : qAsConst(held))
            if (widget)
                widget->setUpdatesEnabled(true);
    }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

private:
    QList<QPointer<QWidget>> held;
};

// The widget's siblings held still.
class SiblingsHeldStill : public HeldStill
{
public:
    explicit SiblingsHeldStill(QWidget* widget)
        : HeldStill(siblings(widget))
    {
    }

private:
    static QList<QWidget*> siblings(QWidget* widget)
    {
        QList<QWidget*> found =
            widget->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        found.removeAll(widget);
        return found;
    }
};

#endif // PAINTCOUNTER_H
