#ifndef RUNTIMESCREENS_H
#define RUNTIMESCREENS_H

#include <QWidget>

class QPushButton;
class QStackedWidget;
class QTimer;

// The runtime pages: the stack of systems "stacked_systems" whose echosounder page "page_ES" holds the stack of
// the three runtime pages "stacked_ES_runtime" (A, B and C). Their side and bottom information is shown after
// every touch and hidden again when "info_hide_timer" (single-shot, 5000 ms) runs out.
class RuntimeScreens : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeScreens(QWidget* parent = nullptr);

    void initialize();
    QStackedWidget* getStackedSystems() const { return stacked_systems; }
    QStackedWidget* getStackedEsRuntime() const { return stacked_ES_runtime; }
    // The header button that presses on the pages' transducer fields are handed to.
    void setTransducerPressReceiver(QPushButton* button) { transducer_press_receiver = button; }
    // True while the pages are borrowed by the runtime-page setup screen as its preview.
    bool isInSetupPreview() const { return in_setup_preview; }
    bool isSideInfoShown() const { return side_info_shown; }

public slots:
    void showBottomAndSideInfo();
    void hideSideInfo();
    // Shows page C, the page of both channels.
    void showPageC();

signals:
    void signalRightTitleLabelText(QString text);

private:
    QStackedWidget* stacked_systems;
    QStackedWidget* stacked_ES_runtime;
    QPushButton* transducer_press_receiver = nullptr;
    QTimer* info_hide_timer;
    bool side_info_shown = true;
    bool in_setup_preview = false;
};

#endif // RUNTIMESCREENS_H
