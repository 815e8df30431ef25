#ifndef DEPTHMARKS_H
#define DEPTHMARKS_H

#include <QColor>
#include <QLine>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The depth scale of an echogram: short ticks at the table's depth steps along the left and right edges,
// every few ticks a longer (major) one, and depth labels left of the right major ticks. On screen the
// owner paints the ticks and the labels are children of the drawing widget; for printing the ticks, dashed
// depth lines and label texts are drawn straight onto a painter. Depths are in whatever unit the owner uses.
class DepthMarks : public QObject
{
    Q_OBJECT
public:
    explicit DepthMarks(QWidget* drawingWidget, QObject* parent = nullptr);
    ~DepthMarks() override;

    void setDepthRange(const double& range);
    // The range at the drawing widget's present size (setDepthRange and resizeDepthMarks in one): the ticks
    // and the labels are placed once for both.
    void setDepthRangeAtWidgetSize(double range);
    // The printing area; no labels are made.
    void setDrawingRect(const QRect& rect);
    // Takes effect when the labels are next rebuilt.
    void setLabelsVisible(bool visible) { labelsShown = visible; }
    // Tick colour now; the labels' theme colour name from the theme in force.
    void setThemeColor(const QColor& color);
    double depthRange() const { return range; }
    bool labelsVisible() const { return labelsShown; }
    int depthToY(double depth) const;
    double markValue(int i) const;

    QList<QLine> getRightTicks() const { return rightTicks; }
    QList<QLine> getLeftTicks() const { return leftTicks; }
    QList<QLabel*> getRightLabels() const { return rightLabels; }
    int getLabelFontPt() const { return labelFontPt; }

public slots:
    void drawMarkLines(QPainter* painter);
    void showDepthMarks(QPainter* painter);
    // Follows the drawing widget's size; needs a drawing widget.
    void resizeDepthMarks();
    // Ticks just right of a printed image of `width` x `height` pixels at `x_pos`, dashed depth lines
    // across it, the labels in a column right of the ticks and the unit text below them.
    void drawLinesAndLabelsForPrinting(QPainter* painter, int depth_range, int x_pos, int width, int height,
                                       int font_size, QString depth_unit);
    void drawLinesAndLabelsForPrinting(QPainter* painter, int depth_range, int x_pos, int width, int height,
                                       int font_size);

private:
    void buildTables();
    void updateScale();
    void computeMarkLines();
    void rebuildLabels();
    void placeLabels(QList<QLabel*>& labels, const QList<QPoint>& points, Qt::Alignment alignment);
    void raiseLabels();
    QLabel* createLabel(Qt::Alignment alignment);
    int labelPrecision() const { return range < 15.0 ? 1 : 0; }
    QList<double> currentTable() const { return depthTables.value(int(range)); }
    int currentMajorInterval() const { return majorIntervals.value(int(range), 2); }

    QWidget* drawingWidget;
    QRect drawingRect = QRect(QPoint(0, 0), QPoint(-1, -1));
    int height = 0;
    int width = 0;
    double range = 500.0;
    bool labelsShown = false;
    bool leftLabelsEnabled = false;
    QList<QLabel*> rightLabels;
    QList<QLabel*> leftLabels;
    QList<QLabel*> spareLabels;
    int majorInterval = 2;
    QList<QPoint> rightPoints;
    QList<QPoint> leftPoints;
    QList<QLine> rightTicks;
    QList<QLine> leftTicks;
    QMap<int, QList<double>> depthTables;
    QMap<int, int> majorIntervals;
    int labelFontBasePt = 30;
    int labelFontPt = 30;
    double referenceWidth = 628.0;
    double referenceHeight = 500.0;
    double scale = 1.0;
    double scaleMultiplier = 1.0;
    QColor lineColor = QColor(82, 255, 96);
    QString themeColorName = QStringLiteral("Bright_Green");
};

#endif // DEPTHMARKS_H
