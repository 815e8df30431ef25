#ifndef ALARMWIDGET_H
#define ALARMWIDGET_H

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class ES_Alerts;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class SerializableAlertInfo;
class TextFitter;

// The alert panel over the header of the main window. Collapsed, it shows the images of the most urgent
// alarm and warning (or the test, muted-sensor and simulation indicators) over an invisible button that
// opens the list; expanded, a grey box lists up to three alerts with their "Acknowledge" buttons. Alerts
// that await acknowledgement blink every 500 ms ("blink_timer"). It asks the main window to keep the
// screen bright enough while an alarm or warning awaits acknowledgement and hands the operator's
// acknowledgement to the alert table. A state outside the known alert states counts as Normal. It is shown
// only outside standby: under the standby cover it offers nothing.
class AlarmWidget : public QWidget
{
    Q_OBJECT
public:
    // overlay is the main window's dimming overlay, kept above the panel.
    AlarmWidget(ES_Alerts* alerts, QWidget* parent, QWidget* overlay);

    // Both forms' sizes from the base size and the screen's scale factors.
    void updateIconSizes();
    // Whether the runtime pages lie below the panel (true at start). The runtime pages' "Extra Large" font
    // size gives the collapsed images their full size there only: over the setup screens, which the operator
    // reads from close by, they keep half size and cover less.
    void setOverRuntimePages(bool over);
    // The header's lower edge, in the coordinates of the panel's parent (0, at start, sets no limit). Over the
    // setup screens the collapsed images, and the button under them, stay within the header: where the half-size
    // images would reach below it (on the smaller display) they are drawn smaller, from the header's top, since
    // below the header they would lie over a setting's caption or value.
    void setHeaderBottom(int y);

    // Where the two images of the collapsed form lie, in the coordinates of the panel's parent, whether they
    // are lit or not: what the panel may cover of the screens below it.
    QRect collapsedImagesArea() const;
    // Whether the list is open (the expanded form).
    bool isListOpen() const { return !collapsed; }

    int indicatorIconCount() const;
    int activeAlertCount() const;
    bool hasActiveAlerts() const;
    bool hasUnacknowledgedAlerts() const;
    void applyRoundedMask();
    // The panel is shown only in normal mode: standby hides it under the cover, whatever it showed, since
    // nothing but the wake-up is sent to the junction box in standby and an acknowledgement would be lost;
    // back in normal mode it is shown again in the form it had, with the alerts that came in meanwhile. The
    // main window passes its standby on when its cover comes or goes.
    void setStandby(bool standby);

signals:
    void alarmPath(QString path);
    void ackAlerts();
    void changeDisplayDimming(bool alarm_active);
    void navigateToDiagnosticSetup();
    // The panel moved, or its images changed their size.
    void collapsedImagesAreaChanged();
    // The list was opened or closed.
    void listOpenChanged(bool open);

public slots:
    void setAlarm();

private slots:
    void toggleIcon();
    void buttonClicked();
    void closeClicked();
    void ackClicked(int i);
    void changeAlarmIconSize(int v);
    void upButtonClicked();
    void downButtonClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void layoutButtons();
    void showCollapsed();
    void showExpanded();
    void updateArrowButtons();
    void collectActiveAlarms();
    void collectActiveWarnings();
    // The lowest state of the entries of one priority, and whether one of them awaits acknowledgement;
    // a change of that presence is reported to the main window.
    void collectGroup(int priority, int& worstState, bool& unackPresent);
    // iconScale from the font size asked for and the screens below; the images' area reported when it changes.
    void applyIconScale();

    QList<SerializableAlertInfo*> entries() const;
    QSize indicatorSize() const;
    // Where the button that opens the list lies in the collapsed form: over the images it shows.
    QRect indicatorGeometry() const;
    // The scale and top edge of the collapsed images: iconScale from (15, 15), or within the header.
    struct ImagePlacement {
        float scale;
        int top;
    };
    ImagePlacement imagePlacement() const;
    // Where an image is drawn in a slot (0 or 1) of the collapsed form, in the panel's coordinates.
    QRect imageSlot(const QImage& image, int slot) const;
    QRect blinkingArea() const;
    // An image as drawn smoothly scaled to `size`, kept: the collapsed panel lies over the echogram and is
    // painted with each of its frames, and copying a kept drawing gives the very pixels that scaling it again
    // gives. Null when no image could be made; the panel then scales it as it draws.
    QImage scaledIcon(const QImage& image, const QSize& size, qreal ratio);
    void paintCollapsed(QPainter& painter);
    void paintExpanded(QPainter& painter);
    void listRow(QPainter& painter, int i, const SerializableAlertInfo* entry, int row);

    ES_Alerts* alerts;
    QWidget* overlay;
    QVector<QImage> stateIcons;
    QVector<QImage> warningIcons;
    QImage testAlarmIcon;
    QImage simulationIcon;
    QImage muteIcon;
    const QImage* alarmIcon = nullptr;
    const QImage* warningIcon = nullptr;
    struct ScaledIcon {
        qint64 key;
        qreal ratio;
        QImage drawn;
    };
    // The newest last; a few, for the icons of the states shown and those of the blinking phases.
    QList<ScaledIcon> scaledIcons;
    QList<QLabel*> textLabels;
    QList<QPushButton*> ackButtons;
    // Each acknowledge button keeps "Acknowledge" whole at the font the panel gives it.
    QList<TextFitter*> ackFitters;
    QPushButton* indicatorButton;
    QPushButton* exitButton;
    QPushButton* helpButton;
    QPushButton* upButton;
    QPushButton* downButton;
    QTimer* blinkTimer;
    QString buttonStyle;
    QSize collapsedSize{-1, -1};
    QSize expandedSize{-1, -1};
    const QPoint margin{15, 15};
    float iconScale = 0.5f;
    bool fullSizeAsked = false;
    bool inStandby = false;
    // The last evaluation found something to show; standby hides it.
    bool shownOutsideStandby = false;
    bool overRuntimePages = true;
    int headerBottom = 0;
    int scrollOffset = 0;
    int rowCount = 0;
    const int maxRows = 3;
    int worstAlarmState = 5;
    int worstWarningState = 5;
    bool collapsed = true;
    bool blinkPhase = false;
    bool blinkRunning = false;
    bool alarmBlinks = false;
    bool warningBlinks = false;
    bool simulationShown = false;
    bool sensorMutedShown = false;
    bool alarmUnackPresent = false;
    bool warningUnackPresent = false;
    bool selfResizing = false;
    bool resizing = false;
};

#endif // ALARMWIDGET_H
