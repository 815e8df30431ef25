#ifndef TRANSDUCERSELECTWIDGET_H
#define TRANSDUCERSELECTWIDGET_H

#include <QString>
#include <QWidget>

namespace Ui {
class TransducerSelectWidget;
}
class PacedAction;
class QAbstractButton;
class QTimer;

// The plan view of the vessel with two round connector buttons at each mounting place of a transducer
// (forward, aft, port, starboard). A button's text is its state: empty for a free place, "1" or "2" where that
// channel is mounted; a button's name begins with its place's word ("Fwd_1_btn").
// In edit mode two presses move a channel's label (a labelled button, then a free one) and write the channel's
// Position setting; a labelled button pressed after another swaps the two labels without writing anything.
// Position changes from anywhere else move the labels, once a frame with the last position of each channel; a
// hidden plan moves them when it is shown. Out of edit mode the widget is a picker: one labelled button is
// marked, and the close button reports its channel and place.
class TransducerSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransducerSelectWidget(QWidget* parent = nullptr);
    ~TransducerSelectWidget() override;

    void setEditMode(bool edit) { editMode = edit; }
    bool isEditMode() const { return editMode; }

signals:
    void selectedConnector(QString connector);
    void selectedTransducer(QString connector, QString position);

private slots:
    void transducerButtonClicked(QAbstractButton* button);
    void resetSelectedButton();
    void on_close_btn_clicked();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pickButton(QAbstractButton* button);
    void moveLabel(QAbstractButton* button);
    void placeLabel(const QString& position, const QString& label);
    void clearLabel(const QString& label);
    void updateTransducerPosition(const QString& position, const QString& label);
    void positionChangedFromSettings(const QString& position, const QString& label);
    void showReceivedPosition(int channel);
    void showVesselPicture(const QString& vessel);
    // A place's colour goes by its label: the style engine reads the sheets again for that place only.
    static void restyle(QAbstractButton* place);

    Ui::TransducerSelectWidget* ui;
    bool editMode = true;
    QAbstractButton* selectedButton = nullptr;
    QTimer* selectionTimer;
    // Each channel's last position received, shown when the channel's frame ends.
    QString positionToShow[2];
    bool receivedWhileHidden[2] = {false, false};
    PacedAction* positionFrames[2];
};

#endif // TRANSDUCERSELECTWIDGET_H
