#ifndef SIMPLEGENERICSETUP_H
#define SIMPLEGENERICSETUP_H

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// A setup page built in code: a scroll area of rows, each a label with a push button over its right part. Rows
// alternate between two greys. The buttons are only named here; the setting bound to a name gives its text.
class SimpleGenericSetup : public QWidget
{
    Q_OBJECT
public:
    explicit SimpleGenericSetup(QWidget* parent = nullptr);

    virtual QString getButtonName(const QString& property) const = 0;

    // Base size and size of the page; builds the scroll area. Called once per page.
    void setSize(const QSize& size);
    void addRow(const QString& text, const QString& buttonName, int row);
    void updateContentSize();

protected:
    int label_width = 291;
    int row_height = 64;
    int button_width = 100;
    int button_height = 40;
    int button_x = 165;
    int button_top_margin = 11;
    int label_font_size = 14;
    int button_font_size = 11;
    int label_indent = 10;
    QString odd_row_style;
    QString even_row_style;
    QScrollArea* scroll_area = nullptr;
    QList<QLabel*> labels;
    QList<QPushButton*> buttons;

private:
    void createScrollArea();
    QSize contentSize(int rows) const;
};

#endif // SIMPLEGENERICSETUP_H
