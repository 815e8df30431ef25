#ifndef INFORMATIONWIDGET_H
#define INFORMATIONWIDGET_H

#include <QHash>
#include <QWidget>

class PropertyInfo;
class QTableWidget;
class TableItemWrapper;

// A read-only panel of setting and runtime values, one line each: the displayed name and the value text. While
// visible the texts follow their descriptors; while hidden the panel holds no connections. Runtime values out of
// their limits get a coloured value cell. Fonts, the spacer column and rows scale with the panel against its
// base size.
class InformationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InformationWidget(QWidget* parent = nullptr);

    // A descriptor whose name is already shown is ignored: the first one stays.
    void addInformation(PropertyInfo* info);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void connectInformation(bool connect);

    QTableWidget* table;
    QHash<QString, PropertyInfo*> informationByName;
    QHash<PropertyInfo*, TableItemWrapper*> nameItems;
    QHash<PropertyInfo*, TableItemWrapper*> valueItems;
};

#endif // INFORMATIONWIDGET_H
