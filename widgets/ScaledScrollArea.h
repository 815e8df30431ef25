#ifndef SCALEDSCROLLAREA_H
#define SCALEDSCROLLAREA_H

#include <QScrollArea>

// A scroll area of the screens: from its construction, before any content is placed in it, its scroll bars
// carry the screen scaling's style sheet (CustomLayout::scrollBarStyleSheet). Registered by the layout at the
// same scale, it is not styled again, content and all. The forms make their scroll areas of this class.
class ScaledScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScaledScrollArea(QWidget* parent = nullptr);
};

#endif // SCALEDSCROLLAREA_H
