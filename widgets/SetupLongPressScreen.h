#ifndef SETUPLONGPRESSSCREEN_H
#define SETUPLONGPRESSSCREEN_H

#include <QStringList>
#include <QWidget>

namespace Ui {
class SetupLongPressScreen;
}

// The overlay on which one value of an option list is picked directly. Rows show each option followed by
// the unit; "Ok" gives the picked option without the unit, "Auto" asks for the automatic functions, and
// every button hides the screen, empties the list and ends with closed().
class SetupLongPressScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SetupLongPressScreen(QWidget* parent = nullptr);
    ~SetupLongPressScreen() override;

    void setOptions(const QStringList& options, const QString& unit);
    // The title "Select value for <name>:".
    void setPropertyName(const QString& name);
    void setTitleText(const QString& text);
    void setAutoButtonVisible(bool visible);

signals:
    void valueChanged(QString value);
    void turnOnAutoFunctions();
    void closed();

protected slots:
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void on_cancel_btn_2_clicked();
    void on_ok_btn_clicked();
    void on_listWidget_itemSelectionChanged();
    void on_auto_btn_clicked();

private:
    // Row heights and the list height for the number of rows and the vertical scale factor.
    void sizeRows();
    void finish();

    QStringList items;
    QString unit_suffix;
    QString title;
    Ui::SetupLongPressScreen* ui;
    int design_list_height;
};

#endif // SETUPLONGPRESSSCREEN_H
