#ifndef ESHISTORYSCREEN_H
#define ESHISTORYSCREEN_H

#include <QWidget>

class ESHistoryFilterProxyModel;
class ESHistoryModel;
class HistoryLoggerContainer;
class QAbstractButton;

namespace Ui {
class ESHistoryScreen;
}

// The depth history screen of the echosounder setup: the graph page (one graph per channel, zoom and move
// buttons driving both) and the table page of the shown channel, filtered by mark type, with the history
// settings beside them.
class ESHistoryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ESHistoryScreen(QWidget* parent = nullptr);
    ~ESHistoryScreen() override;

    void setHistoryLoggers(HistoryLoggerContainer* container);

    ESHistoryModel* channelModel(int channel) const { return channel == 0 ? channel1Model : channel2Model; }
    ESHistoryFilterProxyModel* proxyModel() const { return filterModel; }
    int getShownChannel() const { return shownChannel; }

public slots:
    void navigationButtonClicked(QAbstractButton* button);
    void on_zoom_in_btn_clicked();
    void on_zoom_out_btn_clicked();
    void on_move_left_btn_clicked();
    void on_move_right_btn_clicked();
    void changeShownMarkType(int type);
    void changeShownChannel(int channel);
    void setModelEnabled(int channel, bool enabled);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateZoomButtons();
    void fitTable();

    Ui::ESHistoryScreen* ui;
    ESHistoryModel* channel1Model;
    ESHistoryModel* channel2Model;
    ESHistoryFilterProxyModel* filterModel;
    int shownChannel = 0;
    float timeColumnShare;
    float depthColumnShare;
    float messageColumnShare;
    int visibleRows;
};

#endif // ESHISTORYSCREEN_H
