#ifndef EXTENDEDRUNTIMESCREENBUTTON_H
#define EXTENDEDRUNTIMESCREENBUTTON_H

#include <QFont>
#include <QSize>

#include "widgets/RuntimeScreenButton.h"

class PropertyInfo;
class QLabel;
class QPushButton;

// A runtime button bound straight to one setup descriptor: its push areas drive the descriptor's presses
// (a two-way option list takes the left half forward and the right half in reverse, anything else the
// full face), and its title and value follow the descriptor's name and value texts. The whole face scales
// to any size against the 170 x 63 design.
class ExtendedRuntimeScreenButton : public RuntimeScreenButton
{
    Q_OBJECT
public:
    // A size of 0 x 0 keeps the design geometry.
    explicit ExtendedRuntimeScreenButton(QSize size, QWidget* parent = nullptr);
    // Releases the binding, so that the descriptor keeps no push area of a deleted button.
    ~ExtendedRuntimeScreenButton() override;

    // Replaces the binding; null only releases the old one and the labels keep their texts.
    void setPropertyInfo(PropertyInfo* info, bool show_name, bool show_value);
    PropertyInfo* propertyInfo() const { return boundInfo; }

    // Scales the children from their current geometry by size / design size.
    void resizeToSize(QSize size);
    // Multiplies every descendant's geometry by (sx, sy) and its font point size by min(sx, sy), truncated.
    void scaleChildren(float sx, float sy);

    QFont titleFont() const;
    QFont valueFont() const;
    void setTitleFont(const QFont& font);
    void setValueFont(const QFont& font);
    // Gives the value the part of the face below the title's lines, so that a value too tall for it is set
    // smaller rather than reaching into the title.
    void keepValueBelowTitle();

private:
    void unbindPushAreas();

    PropertyInfo* boundInfo = nullptr;
    QLabel* titleLabel;
    QLabel* valueLabel;
    QPushButton* upButton;
    QPushButton* downButton;
    QPushButton* singleButton;
};

#endif // EXTENDEDRUNTIMESCREENBUTTON_H
