#ifndef ESSETUPSETUPSCREEN_H
#define ESSETUPSETUPSCREEN_H

#include <QWidget>

// The echosounder's own setup page (general options and transducer channels) as the setup pages host it: the
// page, its one-time initialisation and its title signal.
class ESSetupSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESSetupSetupScreen(QWidget* parent = nullptr);

    // Once, from the setup pages' own one-time initialisation.
    void initialize();

signals:
    void signalRightTitleLabelText(QString text);
};

#endif // ESSETUPSETUPSCREEN_H
