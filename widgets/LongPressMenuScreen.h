#ifndef LONGPRESSMENUSCREEN_H
#define LONGPRESSMENUSCREEN_H

#include <QStringList>
#include <QWidget>

namespace Ui {
class LongPressMenuScreen;
}
class QAbstractButton;
class QButtonGroup;
class QTimer;

// The overlay that offers the long-press actions of a value (reset it, modify it, set it to its default) as up
// to three buttons, from the value's option list "Change;Default:50" and its name. A clicked option is reported
// as its button text; the receiver acts on it and hides the screen. A second page would list the runtime
// values to choose what a field shows; its tab is hidden. A press outside the frame flashes the frame. Made by the
// main window's form, it builds its widgets only when the window asks or when it is first used.
class LongPressMenuScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LongPressMenuScreen(QWidget* parent = nullptr);
    ~LongPressMenuScreen() override;

    void setOptions(QString options, QString name);
    void build();
    bool isBuilt() const { return ui != nullptr; }
    void setVisible(bool visible) override;

signals:
    void aboutToBuild();
    void builtNow();
    void signalRemoteChange(QString details);
    void informationChanged(QString information_name);

private slots:
    void optionClicked(QAbstractButton* button);
    void navigationButtonClicked(QAbstractButton* button);
    void okButtonClicked();
    void applyButtonClicked();
    void on_stacked_long_press_currentChanged(int);
    void on_listWidget_itemSelectionChanged();
    bool eventFilter(QObject* obj, QEvent* event) override;
    void flashFrame();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillOptionButtons();
    void refreshInformationList();
    void setFrameColored(bool colored);
    QString currentInformation() const;

    Ui::LongPressMenuScreen* ui = nullptr;
    QStringList option_texts;
    QButtonGroup* option_group = nullptr;
    QTimer* flash_timer = nullptr;
    int flash_counter = 0;
};

#endif // LONGPRESSMENUSCREEN_H
