#ifndef THEMEBEFOREPOLISH_H
#define THEMEBEFOREPOLISH_H

#include <QObject>

class QWidget;

// While it lives (from the start of a window's construction to its first show), every widget about to be polished
// for the first time, other than the window itself, takes the theme in force (ThemeColorSingleton::themeProperty)
// unless it is left alone by the screen scaling ("ExcludeFromCL") or carries a theme already: its first polish
// styles it in that theme, and switching to the theme in force later polishes nothing again. A widget may be
// polished before it is placed in the window, so the window is not asked. A style sheet set on any widget
// meanwhile has its theme markers expanded at once (see ThemeStyleSheet).
class ThemeBeforePolish : public QObject
{
    Q_OBJECT
public:
    explicit ThemeBeforePolish(QWidget* window);
    ~ThemeBeforePolish() override;

    // At the window's first show, once it has polished what it shows: the widgets of the window still not
    // polished (those made inside a widget polished already, whose polish Qt posts for later) take the theme in
    // force now, for that first polish.
    void themeUnpolishedWidgets();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeTheme(QWidget* widget) const;

    QWidget* window;
};

#endif // THEMEBEFOREPOLISH_H
