#ifndef TEXTFITTING_H
#define TEXTFITTING_H

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

// Texts that must show whole in a rectangle of a fixed size: rather than being cut, a text too long for its
// rectangle at its full font is set in the largest smaller font that fits, never below 6/10 of the full size
// rounded down to a whole size (a 13 px text goes down to 7 px; a still longer text stays cut rather than
// unreadably small). A text keeps its own line breaks and is not wrapped further unless the flags ask for word wrap.
namespace TextFitting {

// The size the text takes at the font: plain text laid out with the Qt::TextFlag and alignment flags (wrapped
// at wrapWidth with Qt::TextWordWrap), rich text as a text document without margin.
QSize textSize(const QFont& font, const QString& text, int flags, bool richText, int wrapWidth);
// How many texts have been laid out to be measured, in all threads: a text measured again in the same font, flags
// and wrap width is taken from its last measurement and not counted. The font fits are kept the same way.
int textLayouts();

// The largest font, from full down to 6/10 of its size rounded down, in whole points or pixels (the unit full is
// given in), for which fits holds; full itself when it holds for full, the smallest size tried when it holds for none.
QFont largestFittingFont(const QFont& full, const std::function<bool(const QFont&)>& fits);

// The largest font as above in which the text fits the box, found from a few sizes measured near the size that
// the text's size in the full font scales to (a text is taken to need no less room in a larger font).
QFont fittingFont(const QFont& full, const QString& text, const QSize& box, int flags, bool richText);

// The room a push button's style leaves for its text (inside the frame, beside the icon, a few pixels clear of
// the frame).
QRect buttonTextRect(const QPushButton* button);

// Whether the label shows its text as rich text (set so, or automatic and looking like markup).
bool isRichLabel(const QLabel* label);

// What a label or button shows and where: its text, the room for it, the layout flags and the format.
struct TextPlace {
    QString text;
    QSize box;
    int flags = 0;
    bool rich = false;
};

// Whether a label's room leaves out what siblings stacked above it cover.
enum class Covers { Avoided, Ignored };

// The room a label's text is laid out in, in the label's coordinates: its contents less margin and, on the
// sides the text is aligned to, its indent.
QRect labelRoom(const QLabel* label);

// The text place of a label or button, measured as the fitter measures it; false for any other widget. A label's
// room is its contents less margin and indent and, with covers avoided, less what a sibling stacked above it
// covers of its text's lines (a line edit, a combo box, a button that shows a text or picture, another label's
// drawn text or picture), a few pixels clear of them. Which covers reach the text is judged with the text drawn in coversJudgedIn, else in
// the label's own font.
bool placeOf(const QWidget* widget, TextPlace& place, Covers covers = Covers::Avoided,
             const QFont* coversJudgedIn = nullptr);

} // namespace TextFitting

// Keeps the text of a label or button whole in the widget's rectangle: fits its font whenever the text, the
// widget's size, its style or its full font change. The full font is the one the widget has from its form, its
// style sheet or the screen scaling; the fitted one is set on the widget only while the text needs it. Where a
// style sheet gives the font size (which outranks a font set on the widget), the fitted size is set as the last
// rule of the widget's own style sheet, which outranks its ancestors' sheets; the own sheet is given back as it
// was once the text fits in the full font again.
class TextFitter : public QObject
{
    Q_OBJECT
public:
    // Installs a fitter on the label or button (once; a second call returns the first fitter).
    static TextFitter* keepWhole(QWidget* labelOrButton);
    // Installs fitters on the labels and buttons below root that exist now.
    static void keepWholeBelow(QWidget* root);

    // Fits the font to the widget's current text and size now.
    void refit();
    // Gives the widget a new full font, fitted at once; a no-op when it is the full font already, so that a
    // widget setting its child's font at every paint does not start the child repainting again.
    void setFullFont(const QFont& font);

    QFont fullFont() const { return full; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TextFitter(QWidget* labelOrButton);
    bool upToDate() const;
    void apply(const QFont& font);

    QPointer<QWidget> widget;
    QFont full;
    QFont fitted;
    bool hasFitted = false;
    QString fittedText;
    QSize fittedSize;
    bool fitting = false;
    // The widget's own style sheet while the fitted size is added to it, and the sheet with the size.
    bool sheetSized = false;
    QString ownSheet;
    QString sizedSheet;
};

#endif // TEXTFITTING_H
