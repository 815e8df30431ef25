#ifndef RUNTIMEPRESSFILTER_H
#define RUNTIMEPRESSFILTER_H

#include <QObject>

class RuntimeScreens;

// Event filter of the runtime pages: every press on a page button or a page layout shows the side and bottom
// information again and restarts its hiding time; the first press on a page layout while the side
// information is hidden does nothing else. The unit and transducer buttons are left out.
class RuntimePressFilter : public QObject
{
    Q_OBJECT
public:
    explicit RuntimePressFilter(RuntimeScreens* screens);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RuntimeScreens* screens;
};

#endif // RUNTIMEPRESSFILTER_H
