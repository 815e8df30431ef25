#ifndef NETWORKSELECTWIDGET_H
#define NETWORKSELECTWIDGET_H

#include <QString>
#include <QWidget>

namespace Ui {
class NetworkSelectWidget;
}

// The small start-up window in which the operator confirms the network interface (every interface that is
// up, by its human-readable name). After the confirmation, and whenever the interface is already known, the
// same window shows the loading notice while the system is built.
class NetworkSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NetworkSelectWidget(QWidget* parent = nullptr);
    ~NetworkSelectWidget() override;

    void setLoadingText(const QString& text);
    QString getLoadingText() const { return loadingText; }
    // Hides the choice and shows the loading text over the whole window, painted at once: the event loop is
    // blocked while the system is built.
    void showLoadingText();

signals:
    void networkName(QString network_name);

private slots:
    void on_pushButton_clicked();

private:
    Ui::NetworkSelectWidget* ui;
    QString loadingText;
};

#endif // NETWORKSELECTWIDGET_H
