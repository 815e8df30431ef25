#ifndef RUNTIMESCREENS_H
#define RUNTIMESCREENS_H

#include <QWidget>

class QTimer;

// The runtime pages. Their side and bottom information is shown after every touch and hidden again when
// "info_hide_timer" (single-shot, 5000 ms) runs out.
class RuntimeScreens : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreens(QWidget* parent = nullptr);

    bool isSideInfoShown() const { return side_info_shown; }

public slots:
    void showBottomAndSideInfo();
    void hideSideInfo();

private:
    QTimer* info_hide_timer;
    bool side_info_shown = true;
};

#endif // RUNTIMESCREENS_H
