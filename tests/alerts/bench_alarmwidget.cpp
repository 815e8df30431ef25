#include <QPainter>
#include <QtTest>

#include "AlarmPanelFixture.h"

// One re-evaluation of the alert table followed by one paint of the open list, with all nine entries
// active (three listed, six hidden, images scaled for the rows).
class BenchAlarmWidget : public QObject
{
    Q_OBJECT
private slots:
    void setAlarmAndExpandedPaint();
};

void BenchAlarmWidget::setAlarmAndExpandedPaint()
{
    AlarmPanelWindow::diagnostics()->setSimulateDepth(0);
    AlarmPanelWindow f;
    f.show();
    for (int i = 0; i < 9; ++i)
        f.set(i, i % 2, i % 5, "Alert " + QString::number(i));
    f.received();
    f.openList();
    QImage image(f.panel->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QBENCHMARK {
        f.panel->setAlarm();
        f.panel->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

QTEST_MAIN(BenchAlarmWidget)
#include "bench_alarmwidget.moc"
