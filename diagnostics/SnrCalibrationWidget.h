#ifndef SNRCALIBRATIONWIDGET_H
#define SNRCALIBRATIONWIDGET_H

#include <QString>
#include <QWidget>

class ESTransducerSelectSetup;
class PacedAction;
class SnrCalibrationResultsModel;
class SnrCalibrationSetup;

namespace Ui {
class SnrCalibrationWidget;
}

// The SNR calibration wizard, shown over the runtime pages while a calibration runs. It shows one page per
// calibration status that the junction box reports and sends the operator's choices and commands; it never
// changes its page by itself. Made by the main window's form, it builds its pages only when the window asks or
// when it is first shown; what it was given and received meanwhile is shown then as if it had been built at once.
class SnrCalibrationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SnrCalibrationWidget(QWidget *parent = nullptr);
    ~SnrCalibrationWidget() override;

    void setSnrCalibrationSetup(SnrCalibrationSetup *setup);
    void setTransducerSetups(ESTransducerSelectSetup *setups);
    void build();
    bool isBuilt() const { return built; }
    void setVisible(bool visible) override;

signals:
    void aboutToBuild();
    void builtNow();

public slots:
    // Statuses 0 (waiting) to 5 (finished) select their page; 0 also drops the result rows; others do nothing.
    void setCalibrationStatus(int v);
    void startCalibration();
    void restartCalibration();
    void cancelCalibration();
    void acceptCalibration();
    void goToManualDepthEntry();
    void updateNextButtonEnabled();
    // Channels 1 and 2 only.
    void updateDepthButtonEnabled(int channel);
    // Shows the result of a channel that takes part in the calibration; a channel that does not has no rows.
    void updateResult(int channel, bool low_freq, QString result_str);

private:
    void setupResultsTable();
    void connectButtons();
    void setupManualDepthEntry();
    void setupChannelSelection();
    void setupProgressBar();
    bool hasPage(int status) const;
    // A status received from the junction box: the page of the last one is shown at once, or within a burst
    // once a frame; Waiting drops the result rows at once.
    void statusReceived(int v);
    void showPage(int status);
    void dropResults();
    // Sends the command property with the value 1 ("Execute"); its stored value stays 0.
    void sendCommand(const char *property);
    bool isChannelSelected(int channel) const;
    // A channel taken out of the calibration loses its rows; one taken in gets them with its next results.
    void dropUnselectedChannel(int channel);
    void updateNoteLabel();
    // Each sets its widget once built; before, the value is kept for the building.
    void showCaption(int channel);
    void setDepthButtonEnabled(int channel, bool enabled);
    void setNextButtonEnabled(bool enabled);
    void showProgress(int value);
    void bindButtons();

    Ui::SnrCalibrationWidget *ui = nullptr;
    bool built = false;
    SnrCalibrationSetup *snrCalibrationSetup = nullptr;
    ESTransducerSelectSetup *transducerSelectSetup = nullptr;
    SnrCalibrationResultsModel *resultsModel = nullptr;
    int receivedStatus = 0;
    PacedAction *pageFrame = nullptr;
    // The last position text of each channel, and the frames that show it in the channel's caption.
    QString positionTexts[2];
    PacedAction *captionFrames[2] = {};
    // What the widgets would show had they been built at once; -1 or a null text where nothing was set yet.
    struct Held {
        int page = -1;
        int noteShown = -1;
        int depthEnabled[2] = {-1, -1};
        int nextEnabled = -1;
        int progress = -1;
        QString captions[2];
    } held;
};

#endif // SNRCALIBRATIONWIDGET_H
