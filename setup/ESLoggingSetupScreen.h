#ifndef ESLOGGINGSETUPSCREEN_H
#define ESLOGGINGSETUPSCREEN_H

#include <QWidget>

namespace Ui {
class ESLoggingSetupScreen;
}
class QAbstractButton;

// The logging page of the echosounder setup: a navigation page leading to the history logging settings and to
// the communication logging settings with their input, output and error sub-pages. While an inner page is open
// the main window's config button leads back to the navigation page instead of leaving the setup. The title
// of each page is its accessible description.
class ESLoggingSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESLoggingSetupScreen(QWidget* parent = nullptr);
    ~ESLoggingSetupScreen() override;

signals:
    void signalRightTitleLabelText(QString text);

protected slots:
    void navigationButtonClicked(QAbstractButton* button);
    void navigateBackToNavigationPage();
    void commsNavigationButtonClicked(QAbstractButton* btn);

private slots:
    void on_stacked_es_logging_setup_currentChanged(int index);

private:
    Ui::ESLoggingSetupScreen* ui;
};

#endif // ESLOGGINGSETUPSCREEN_H
