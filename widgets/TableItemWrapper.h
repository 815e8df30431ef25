#ifndef TABLEITEMWRAPPER_H
#define TABLEITEMWRAPPER_H

#include <QColor>
#include <QObject>

class QTableWidgetItem;

// One table cell with slots, so that descriptor signals can drive it. The text is kept in the theme colour in
// force; a value out of its limits gets a half-transparent background.
class TableItemWrapper : public QObject
{
    Q_OBJECT
public:
    explicit TableItemWrapper(const QString& text, QObject* parent = nullptr);

    QTableWidgetItem* getItem() const { return item; }

public slots:
    void setText(QString text);
    void setTextColor(QColor color);
    void setBackgroundColor(QColor color);
    void valueIsInsideLimitsChanged(bool is_inside_limits);

private slots:
    void themeColorChanged();

private:
    QColor limitColor;
    QTableWidgetItem* item;
};

#endif // TABLEITEMWRAPPER_H
