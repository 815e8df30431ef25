#ifndef ESRUNTIMESETUPSCREEN_H
#define ESRUNTIMESETUPSCREEN_H

#include <QWidget>

namespace Ui {
class ESRuntimeSetupScreen;
}
class PacedAction;
class QAbstractButton;
class QStackedWidget;
class RuntimeScreens;

// The setup of the runtime pages A ("Transducer 1"), B ("Transducer 2") and C ("Both"): one column of setting
// buttons per page, and beside it the live runtime pages, borrowed from the main window while this screen is
// shown, as a scaled preview that takes no touches, over a colour bar that follows the echo colour of the page
// being set up. Page indexes are the same here and in the runtime pages: 0 A, 1 B, 2 C.
class ESRuntimeSetupScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESRuntimeSetupScreen(QWidget* parent = nullptr);
    ~ESRuntimeSetupScreen() override;

protected slots:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void navigationButtonClicked(QAbstractButton* button);
    void updateEchogramColorBar(int color_index = -1);
    void channel_1_PrimaryChanged(int v);

private:
    void connectEchoColourOfCurrentPage();
    void disconnectEchoColours();
    QAbstractButton* pageButton(int index) const;
    void showPrimaryPageLocked();

    Ui::ESRuntimeSetupScreen* ui;
    RuntimeScreens* runtimeScreens = nullptr;
    QStackedWidget* runtimeScreensHome = nullptr;
    // Whether channel 1 is primary as last received: its "Show Page" button is locked, once a frame.
    bool channel1Primary = true;
    PacedAction* primaryPageLock = nullptr;
};

#endif // ESRUNTIMESETUPSCREEN_H
