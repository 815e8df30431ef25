#ifndef RUNTIMEWIDGETES_H
#define RUNTIMEWIDGETES_H

#include <QList>
#include <QString>
#include <QWidget>

class ESRuntimeScreenSetup;
class QGridLayout;
class SingleES_TransducerRuntimeWidget;

// The content of one runtime page: its echogram views, arranged. Pages A and B show one view (channel 1 and
// channel 2), page C both, side by side ("Vertical") or one above the other ("Horizontal") as its
// EchogramSplit setting says; a touch on one of page C's views makes its channel the selected connector and
// frames it. The widget always fills its holder.
class RuntimeWidgetES : public QWidget
{
    Q_OBJECT
public:
    explicit RuntimeWidgetES(QWidget* parent = nullptr);

    // Binds the widget to the page "A", "B" or "C" once.
    void setupForPage(QString page);
    // The value of the page's Echogram1 (index 0) or Echogram2 (index 1) setting.
    int getSources(int index) const;
    QString layoutType() const { return layout_type; }

public slots:
    void changeLayout();

protected slots:
    void setLayout_type(QString layout_type);
    // The view at the index draws the channel named by the value's second word ("Connector 2": channel 2).
    void setEchogramSources(int channel_image_index, QString value);
    void changeFontSize(QString font_size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitToParent();
    void selectConnector(int connector, int framed_view);

    int echogram_count = 2;
    QString layout_type;
    QList<SingleES_TransducerRuntimeWidget*> echogram_views;
    QGridLayout* grid_layout = nullptr;
    bool resize_toggle = true;
    ESRuntimeScreenSetup* runtime_screen_setup = nullptr;
};

#endif // RUNTIMEWIDGETES_H
