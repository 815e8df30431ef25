#ifndef QVIRTUALKEYBOARD_H
#define QVIRTUALKEYBOARD_H

#include <QWidget>

#include "widgets/KeyEventInfo.h"

class AlphabeticalKeyboard;
class NumericalKeyboard;
class QLabel;
class QStackedLayout;
class QTimer;

// The on-screen keyboard: the letter page (0, shown first) and the numeric page (1) stacked over a grey
// background. Every key of either page comes out as keyPressed; 15 s without a key give a Cancel key and
// hide the keyboard. The edit lines only show the text: the consumer owns it and writes it back with
// slotSetText after every change.
class QVirtualKeyboard : public QWidget
{
    Q_OBJECT
public:
    explicit QVirtualKeyboard(QWidget* parent = nullptr);

    // The parent's size, or 320 x 160 without a parent.
    virtual QSize initialSize() const;
    // "Alphabetical" (page 0), "Numerical" (page 1), otherwise empty.
    QString currentLayoutName() const;
    // The edit-line text of the page shown.
    QString currentText() const;
    // Masks the typed characters on both pages.
    void setPasswordEchoMode(bool on);

signals:
    void keyPressed(KeyEventInfo event_info);

private slots:
    void slotKeyPressed(KeyEventInfo event);

public slots:
    void slotSetText(QString text);
    void slotSwitchLayout();
    // "Alphabetical" or "Numerical", exactly; nothing while layout switching is disabled.
    void setLayout(QString layoutType);
    void disableLayoutSwitch();
    void enableLayoutSwitch();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStackedLayout* pages;
    QLabel* background;
    AlphabeticalKeyboard* alphabetical;
    NumericalKeyboard* numerical;
    bool layout_switch_allowed;
    QTimer* inactivity_timer;
};

#endif // QVIRTUALKEYBOARD_H
