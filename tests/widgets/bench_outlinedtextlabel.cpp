#include <QTest>

#include "widgets/OutlinedTextLabel.h"

// One paint of a depth read-out: "12.5 <i>m</i>" at 30 px with an outline of 2; a read-out sized again for the
// sample it already has, as every setting re-emitted at start-up does.
class BenchOutlinedTextLabel : public QObject
{
    Q_OBJECT
private slots:
    void paint();
    void sizeForTheSameSample();
};

void BenchOutlinedTextLabel::paint()
{
    OutlinedTextLabel label;
    QFont font;
    font.setPixelSize(30);
    label.setTextFont(font);
    label.setTextColor(QColor(82, 255, 96));
    label.setOutlineColor(Qt::black);
    label.setOutlineWidth(2);
    label.setBackgroundColor(QColor(40, 40, 40, 200));
    label.setText("12.5 <i>m</i>");
    label.adjustSizeToText("888.8 m");
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    label.render(&image);

    QBENCHMARK {
        label.render(&image);
    }
}

void BenchOutlinedTextLabel::sizeForTheSameSample()
{
    OutlinedTextLabel label;
    QFont font;
    font.setPixelSize(30);
    label.setTextFont(font);
    label.setText("12.5 <i>m</i>");
    label.adjustSizeToText("888.8 m");

    QBENCHMARK {
        label.adjustSizeToText("888.8 m");
    }
}

QTEST_MAIN(BenchOutlinedTextLabel)
#include "bench_outlinedtextlabel.moc"
