#ifndef CUSTOMLAYOUT_H
#define CUSTOMLAYOUT_H

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QVector>
#include <QWidget>

#include "widgets/enum_ColorPalette.h"

class QAbstractScrollArea;

// Background of the main window. Every screen is designed for its design size (its base size); on each resize
// it places, sizes and sets the font of every descendant registered at the first resize from the recorded
// design values, keeps the program-wide scale factors, styles the scroll bars and switches the theme colour
// by the dynamic property ThemeColorSingleton::themeProperty. The window's widgets take the theme in force before
// their first polish from ThemeBeforePolish (screens/).
// Marks in a widget's accessible description: "ExcludeFromCL" (left alone), "ExcludeFromCL_G" (places itself),
// "Runtime Setup Screen" on one of the first six ancestors (scaled down for the runtime-page preview).
// A child of the layout may take a row of its own across the design (setInsertedRow): the design then grows
// by the row's design height, and the window still shows all of it.
class CustomLayout : public QWidget
{
    Q_OBJECT
public:
    explicit CustomLayout(QWidget* parent = nullptr, int designWidth = 800, int designHeight = 480);

    static double getScaleFactorX() { return scaleFactorX; }
    static double getScaleFactorY() { return scaleFactorY; }
    static double getScaleFactor() { return scaleFactor; }
    // Records the design geometry and font of every descendant, once: on the first resize at the latest. An
    // owner that sizes some descendants itself on its own resize calls it first, so that the layout does not
    // take their already scaled sizes for design sizes.
    void recordDesignGeometry();
    // A screen built below the layout after the design was recorded: between the two calls the factors are those
    // of the design, so that the screen is made as it would have been before the first resize; the second
    // records the widgets below root and places, sizes and styles them for the scale in force. Before the design
    // is recorded both do nothing (the second returns false): the first resize records the screen with the rest.
    // A root that is not recorded yet (a screen made directly below the layout) is recorded with its widgets.
    void holdDesignScale();
    bool recordLaterWidgets(QWidget* root);
    // Touch scrolling: the view's viewport follows a dragging left button, without overshoot.
    static void enableKineticScrolling(QAbstractScrollArea* view);
    // The scroll-bar style sheet of the scale in force (the design scale until a layout is first resized). A
    // scroll area given it before its content is placed is not styled again, content and all, when it is
    // registered at that scale.
    static QString scrollBarStyleSheet();
    // The child that takes a row of its own, at its design position and height; none (nullptr) at start. While
    // it is set the design is taller by the row's height: every other child of the layout whose design top lies
    // at or below the row's top moves down by it, every child that covers the whole design height keeps
    // covering it, and the vertical scale factor is the height over the taller design, so that everything below
    // the row is shortened with it and nothing leaves the layout. Placed again at once when set after the
    // first resize.
    void setInsertedRow(QWidget* row);
    QWidget* insertedRow() const { return row; }

public slots:
    void setColorTheme(enum_ColorPalette color_enum);
    void setPreviewColorTheme(enum_ColorPalette color_enum);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct RegisteredWidget {
        QPointer<QWidget> widget;
        QPoint designPosition;
        int designPointSize;
    };

    void calculateScaleFactors();
    // The row's design rectangle; empty while no row is set.
    QRect insertedRowDesign() const;
    // A child's design rectangle with the inserted row taken into account.
    QRect designRect(const QWidget* widget, const QPoint& designPosition, const QRect& rowDesign) const;
    void rescaleWidgets();
    void rescale(const RegisteredWidget& entry, const QRect& rowDesign);
    void registerWidgets();
    void registerWidget(QWidget* widget);
    void applyScrollAreaStyle(QWidget* widget) const;
    void switchTheme(const QString& name, bool visibleOnly);
    static bool insideRuntimeSetupScreen(const QWidget* widget);
    static bool insideSystemTileContainer(const QWidget* widget);

    QVector<RegisteredWidget> registered;
    QPointer<QWidget> row;
    // The row's design rectangle when it was set before the design was recorded (its geometry then).
    QRect rowDesignBeforeRecording;
    QString scrollBarStyle;
    // The factors in force while holdDesignScale holds the design's; zero when it holds nothing.
    double heldFactors[3] = {0, 0, 0};

    static double scaleFactorX;
    static double scaleFactorY;
    static double scaleFactor;
};

#endif // CUSTOMLAYOUT_H
