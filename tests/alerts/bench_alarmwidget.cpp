#include <QPainter>
#include <QtTest>

#include "AlarmPanelFixture.h"

// One re-evaluation of the alert table followed by one paint of the open list, with all nine entries
// active (three listed, six hidden, images scaled for the rows); and the collapsed panel painted again as it
// stands, as every frame of the echogram below it paints it.
class BenchAlarmWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void setAlarmAndExpandedPaint();
    void unchangedCollapsedRepaint();

private:
    QScopedPointer<AlarmPanelWindow> f;
};

void BenchAlarmWidget::initTestCase()
{
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    f.reset(new AlarmPanelWindow);
    f->show();
}

void BenchAlarmWidget::cleanup()
{
    f->reset();
}

void BenchAlarmWidget::setAlarmAndExpandedPaint()
{
    for (int i = 0; i < 9; ++i)
        f->set(i, i % 2, i % 5, "Alert " + QString::number(i));
    f->received();
    f->openList();
    QImage image(f->panel->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QBENCHMARK {
        f->panel->setAlarm();
        f->panel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

// An alarm and a warning shown: the two icons and the clear button over them.
void BenchAlarmWidget::unchangedCollapsedRepaint()
{
    f->set(0, 0, 0, "Shallow Water");
    f->set(1, 1, 0, "Deep Water");
    f->received();
    QImage image(f->panel->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkBlue);
    QPainter painter(&image);
    QBENCHMARK {
        f->panel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

QTEST_MAIN(BenchAlarmWidget)
#include "bench_alarmwidget.moc"
