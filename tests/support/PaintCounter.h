#ifndef PAINTCOUNTER_H
#define PAINTCOUNTER_H

#include <QEvent>
#include <QList>
#include <QObject>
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

// While it lives, the widget's siblings, and all below them, are not painted. A widget that lets what lies
// beneath show through is painted again whenever that is: the echogram scrolling with the clock or a picture
// its renderer hands over late on a busy machine. Held still, what is counted for the widget is its own.
class SiblingsHeldStill
{
public:
    explicit SiblingsHeldStill(QWidget* widget)
    {
        for (QWidget* sibling : widget->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (sibling != widget && sibling->updatesEnabled()) {
                sibling->setUpdatesEnabled(false);
                held << sibling;
            }
    }
    ~SiblingsHeldStill()
    {
        for (QWidget* sibling : qAsConst(held))
            sibling->setUpdatesEnabled(true);
    }
    SiblingsHeldStill(const SiblingsHeldStill&) = delete;
    SiblingsHeldStill& operator=(const SiblingsHeldStill&) = delete;

private:
    QList<QWidget*> held;
};

#endif // PAINTCOUNTER_H
