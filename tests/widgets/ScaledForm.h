#ifndef SCALEDFORM_H
#define SCALEDFORM_H

#include <QFont>
#include <QTest>
#include <QWidget>

#include "widgets/CustomLayout.h"

// A CustomLayout with the design size 800 x 480 holding one test form that covers it; children are added to
// the form at their design geometry before the first resize, which registers them.
struct ScaledForm {
    CustomLayout layout{nullptr, 800, 480};
    QWidget* form = new QWidget(&layout);

    ScaledForm() { form->setGeometry(0, 0, 800, 480); }

    // A child designed at `geometry` with a 12 pt font.
    static QWidget* designed(QWidget* widget, QWidget* parent, const QRect& geometry)
    {
        widget->setParent(parent);
        widget->setGeometry(geometry);
        QFont font = widget->font();
        font.setPointSize(12);
        widget->setFont(font);
        return widget;
    }

    // The first call shows the layout and so registers the form; later calls re-lay it out.
    bool resizeTo(int width, int height)
    {
        layout.resize(width, height);
        if (!layout.isVisible()) {
            layout.show();
            if (!QTest::qWaitForWindowExposed(&layout))
                return false;
        }
        return layout.size() == QSize(width, height);
    }
};

#endif // SCALEDFORM_H
