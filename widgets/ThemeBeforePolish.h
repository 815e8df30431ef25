#ifndef THEMEBEFOREPOLISH_H
#define THEMEBEFOREPOLISH_H

#include <QObject>

class QWidget;

// While it lives (from the start of a window's construction to its first show), every widget about to be polished
// for the first time, other than the window itself, takes the theme in force (its "ThemeColor" property) unless
// it is left alone by the screen scaling ("ExcludeFromCL"): its first polish styles it in that theme, and
// switching to the theme in force later polishes nothing again. A widget may be polished before it is placed
// in the window, so the window is not asked. A style sheet set on any widget meanwhile has its theme markers
// expanded at once (see ThemeStyleSheet).
class ThemeBeforePolish : public QObject
{
    Q_OBJECT
public:
    explicit ThemeBeforePolish(QWidget* window);
    ~ThemeBeforePolish() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
};

#endif // THEMEBEFOREPOLISH_H
