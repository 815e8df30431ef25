#ifndef PRINTFIXTURE_H
#define PRINTFIXTURE_H

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <ctime>

#include "EchoTestData.h"
#include "NamedChild.h"
#include "core/ApplicationClock.h"
#include "data/ESDataClass.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/PrintableEchogramWidget.h"
#include "echogram/Printer.h"

// The application clock at a fixed time, the machine locale German, the echo hub without its refresh
// timer and with a clock that never moves, and pings fed through the hub as the junction box sends them.
namespace PrintFixture {

inline QDateTime clockNow;

inline QDateTime testClock()
{
    return clockNow;
}

inline qint64 steadyClock()
{
    return 0;
}

inline MultipleES_TransducersBuffer* hub()
{
    return ESDataClass::instance()->getTransducersBuffer();
}

inline void setUp()
{
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    clockNow = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5), Qt::UTC);
    setSystemUtcClock(&testClock);
    hub()->setMonotonicClock(&steadyClock);
    NAMED_CHILD(QTimer, hub(), QStringLiteral("refreshTimer"))->stop();
}

inline void ping(int channel, const QString& range = QStringLiteral("100"), const QString& depth = QStringLiteral("12.3"),
                 int value = 200)
{
    hub()->addData(EchoTestData::samples(value), EchoTestData::header("Ech") + EchoTestData::record("14-22-07-125", depth, range),
                   channel);
}

inline void pings(int channel, int count, const QString& range = QStringLiteral("100"))
{
    for (int i = 0; i < count; ++i)
        ping(channel, range);
}

inline void removeFolders()
{
    QDir(QStringLiteral("Tmp_Pdf_Echogram_Files")).removeRecursively();
    QDir(QStringLiteral("Tmp_Pdf_Marks_Files")).removeRecursively();
}

inline QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool isCompletePdf(const QString& path)
{
    const QByteArray pdf = fileContents(path);
    return pdf.startsWith("%PDF") && pdf.trimmed().endsWith("%%EOF");
}

} // namespace PrintFixture

// The printable echogram with its state open to the test.
class WidgetProbe : public PrintableEchogramWidget
{
public:
    explicit WidgetProbe(int channel, bool attachBuffer = true)
        : PrintableEchogramWidget(channel)
    {
        hide();
        setGeometry(0, 0, 600, 500);
        if (attachBuffer)
            setChannel(channel);
    }
    using PrintableEchogramWidget::alarmColumns;
    using PrintableEchogramWidget::alarmValues;
    using PrintableEchogramWidget::availableLength;
    using PrintableEchogramWidget::depthRange;
    using PrintableEchogramWidget::fileNumber;
    using PrintableEchogramWidget::finishStrip;
    using PrintableEchogramWidget::newStripPending;
    using PrintableEchogramWidget::pingsInJob;
    using PrintableEchogramWidget::printer;
    using PrintableEchogramWidget::printRange;
    using PrintableEchogramWidget::printRangeInUnit;
    using PrintableEchogramWidget::stripColumns;
    using PrintableEchogramWidget::stripLimit;

    // The frame in which received ranges and units are taken ends now: what it held back is taken.
    void endFrame()
    {
        QTimer* frame = findChild<QTimer*>(QStringLiteral("printRangeFrameTimer"));
        // Without the frame nothing is held back.
        if (!frame)
            return;
        frame->stop();
        QMetaObject::invokeMethod(frame, "timeout");
    }
    // Returns once the current job has handled every call queued to it so far.
    void flush()
    {
        QMetaObject::invokeMethod(printer, [] {}, Qt::BlockingQueuedConnection);
    }
    QList<ImageData> strips()
    {
        QMutexLocker locker(&printMutex);
        return printer->collectedImages();
    }
    QList<MarkData> marks()
    {
        flush();
        QMutexLocker locker(&printMutex);
        return printer->collectedMarks();
    }
};

#endif // PRINTFIXTURE_H
