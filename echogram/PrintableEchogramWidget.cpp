/*
 * Collects the pings of one channel into strips, records each strip as pictures and hands them to
 * a Printer that runs in a thread of its own. newDataReceived counts pings; finishStrip renders
 * the newest columns of the shared data buffer with renderStrip, sends them and reads back the
 * room left on the page. A full page or a spent ping budget leads to startNewPrintJob, which
 * retires the old Printer and makes the next with new file names. A job's files are announced once
 * its Printer is destroyed. Range, unit and alarm changes reach the strip being collected through
 * the slots below.
 */
#include "echogram/PrintableEchogramWidget.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLine>
#include <QPainter>
#include <QThread>
#include <QTransform>
#include <QVector>

#include <cmath>
#include <limits>
#include <memory>

#include "core/ApplicationClock.h"
#include "core/FolderMaker.h"
#include "core/PacedAction.h"
#include "core/RegularFile.h"
#include "core/ThreadStart.h"
#include "core/WholeFileSave.h"
#include "data/ESAlertSetup.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/ESUnitConverter.h"
#include "data/EsTransducerSetup.h"
#include "data/MarkClass.h"
#include "data/OptionIndex.h"
#include "data/RangeValueFromEnumCalculator.h"
#include "echogram/EchogramColorPalettes.h"
#include "echogram/EchosounderDataBuffer.h"
#include "echogram/MarksWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"
#include "echogram/PainterHints.h"
#include "echogram/Printer.h"

namespace {

EsTransducerSetup* transducerSetupOf(int channel)
{
    ESTransducerSelectSetup* select = ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup();
    return channel == 1 ? select->TransducerSetup2() : select->TransducerSetup1();
}

ESOptionsSetup* unitSettings()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

// A pixel position truncated toward zero; a value that is not a number gives 0 and one beyond any canvas
// is held at a bound far outside it, so that depths and ranges from outside never overflow the cast.
int toPixel(double value)
{
    constexpr double bound = 1.0e6;
    // Tested first, because both comparisons below are false for such a value and it would reach
    // the cast.
    if (std::isnan(value))
        return 0;
    if (value > bound)
        return int(bound);
    if (value < -bound)
        return int(-bound);
    return int(value);
}

// Channel 0 gives Ch1. The result has no closing slash, so with an empty root it also serves as
// the ending of the number file's name.
QString channelFolder(const QString& root, int channel)
{
    return root + QStringLiteral("Ch") + QString::number(channel + 1);
}

} // namespace

PrintableEchogramWidget::PrintableEchogramWidget(int channel_index, QWidget* parent)
    : AbstractEchogramDrawingWidget(parent)
{
    // The static makes the registration run once, however many channels have a widget.
    static const bool registered = [] {
        qRegisterMetaType<MarkData>("MarkData");
        qRegisterMetaType<ImageData>("ImageData");
        return true;
    }();
    Q_UNUSED(registered)
    channel = channel_index;

    // Made without a parent, so the destructor deletes it.
    marksWidget = new MarksWidget(channel, 600, QSize(600, 500), 60);
    marksWidget->setLiveMarksEnabled(true);
    marksWidget->setPrintMode(true);
    marksWidget->changeMarkVisibility(3);
    marksWidget->changeShownMarkType(0);
    marksWidget->setTimeScaleInSeconds(600);
    marksWidget->setTextColor(Qt::black);
    marksWidget->setBoxColor(QColor(255, 255, 255, 240));
    marksWidget->setFontPixelSize(12);

    pixelOffset = 0;
    stripUnit = depthUnit;

    const QString echogramRoot = QStringLiteral("Tmp_Pdf_Echogram_Files/");
    const QString marksRoot = QStringLiteral("Tmp_Pdf_Marks_Files/");
    echogramFolder = channelFolder(echogramRoot, channel) + QLatin1Char('/');
    marksFolder = channelFolder(marksRoot, channel) + QLatin1Char('/');
    fileNumberPath = echogramRoot + QStringLiteral("Newest_File_Number_") + channelFolder(QString(), channel);
    // Empties both folders of an earlier run's files. This has to come before startNewPrintJob,
    // whose own files would otherwise be removed.
    prepareFolder(channelFolder(echogramRoot, channel));
    prepareFolder(channelFolder(marksRoot, channel));
    loadFileNumber();

    // The first job depends on what is set up here: startNewPrintJob copies the range through
    // resetStripRange, passes reservedLength to the Printer and counts on from the loaded file
    // number.
    initDepthRange();
    reservedLength = 100;
    startNewPrintJob();

    ESDataClass* data = ESDataClass::instance();
    EsTransducerSetup* transducer = transducerSetupOf(channel);
    ESAlertSetup* alertSetup = data->getSetup()->getAlertSetup();
    // The signals connected below report later changes only, so the present alarm depth and offset
    // are put in by hand.
    alarmShallowChanged(float(alertSetup->AlarmShallow()));
    changeOffset(float(transducer->Offset()));

    connect(data->getTransducersBuffer(), &MultipleES_TransducersBuffer::sigES_NewData, this,
            &PrintableEchogramWidget::newDataReceived);
    // A burst of received ranges or units would cut and render a strip for each.
    rangeFrame = new PacedAction([this] { slotChangeDepthRange(transducerSetupOf(channel)->Range()); },
                                 PacedAction::frameIntervalMs, QStringLiteral("printRangeFrameTimer"), this);
    connect(transducer, &EsTransducerSetup::RangeChanged, this, [this] {
        if (rangeSettingDiffers(OptionIndex::read(unitSettings(), "ScalesDepth")))
            rangeFrame->request();
    });
    // The unit as its signal carries it, taken as a reader takes the setting: no lookup of it by name for each
    // of a burst of received units.
    const int unitOptions = OptionIndex::optionCount(unitSettings(), "ScalesDepth");
    connect(unitSettings(), &ESOptionsSetup::ScalesDepthChanged, this, [this, unitOptions](int unit) {
        if (rangeSettingDiffers(OptionIndex::withinOptions(unit, unitOptions, "ScalesDepth")))
            rangeFrame->request();
    });
    connect(transducer, &EsTransducerSetup::OffsetChanged, this, &PrintableEchogramWidget::changeOffset);
    connect(alertSetup, &ESAlertSetup::AlarmShallowChanged, this, &PrintableEchogramWidget::alarmShallowChanged);
    // The runtime has a depth signal for each transducer; both lead to the same slot.
    if (channel == 0)
        connect(data->getRuntime(), &ESRuntime::DepthTransducerCh1Changed, this, &PrintableEchogramWidget::setDepthValue);
    else
        connect(data->getRuntime(), &ESRuntime::DepthTransducerCh2Changed, this, &PrintableEchogramWidget::setDepthValue);
    connect(data->getMarkObject(), &MarkClass::markReceived, this, &PrintableEchogramWidget::processMark);
}

PrintableEchogramWidget::~PrintableEchogramWidget()
{
    // Has to come first: it renders the last strip with marksWidget and needs the job's thread
    // still running to take it.
    endPrinting();
    // The jobs' file notifications that arrive meanwhile are dropped with this widget; their files are
    // written all the same.
    for (QThread* thread : qAsConst(printThreads)) {
        // No events are handled while waiting, so the queued removal from printThreads cannot
        // change the list under this loop.
        thread->wait();
        delete thread;
    }
    printThreads.clear();
    delete marksWidget;
    marksWidget = nullptr;
}

void PrintableEchogramWidget::endPrinting()
{
    // Without this, newDataReceived would go on counting pings and start another job after the
    // end.
    jobMissing = false;
    if (!printer)
        return;
    // The last strip is handed over before the Printer is asked to delete itself. Marks queued
    // earlier are also added, since calls posted to one thread run in the order they were posted.
    finishStrip(nullptr);
    QMetaObject::invokeMethod(printer, &QObject::deleteLater, Qt::QueuedConnection);
    // Cleared at once, because from here on the object may disappear at any moment in its own
    // thread.
    printer = nullptr;
}

bool PrintableEchogramWidget::waitForPrintJobs(QDeadlineTimer deadline)
{
    int left = 0;
    // The deadline is one point in time shared by all the waits, so several slow jobs together
    // take no longer than one.
    for (QThread* thread : qAsConst(printThreads)) {
        if (!thread->wait(deadline))
            ++left;
    }
    // A finished job has posted its notifications (its lost files, then its end) to this widget before its
    // thread finished; the event loop no longer runs to deliver them at the ending.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (left == 0)
        return true;
    qDebug().noquote() << QStringLiteral("Print jobs of channel %1 still writing at the ending, their files are not "
                                         "logged: %2")
                              .arg(channel + 1)
                              .arg(left);
    return false;
}

void PrintableEchogramWidget::newDataReceived(int channel_number)
{
    if (channel_number != channel)
        return;
    // While a job is missing, pings are counted without being collected. A failed retry sets the
    // count back to 0, so the next attempt again waits for a full job's worth.
    if (jobMissing && ++pingsInJob >= pingsPerJob)
        startNewPrintJob();
    if (!printer)
        return;
    // The start time and the text fields are taken at the strip's first ping, so a pause between
    // two strips is not counted into the later one.
    if (newStripPending) {
        stripStart = QDateTime::currentDateTimeUtc();
        newStripPending = false;
        updateNavigationInfo();
        updateTransceiverInfo();
    }
    ++pingsInJob;
    ++stripColumns;
    // A strip ends when it fills the room left for it, or earlier when the job has used up its
    // pings.
    if (stripColumns >= stripLimit || pingsInJob >= pingsPerJob) {
        bool pageCompleted = false;
        finishStrip(&pageCompleted);
        // Set after finishStrip, which has already copied the flag into the strip it sent; the new
        // value goes with the next one.
        rangeContinues = true;
        if (pingsInJob >= pingsPerJob || pageCompleted)
            startNewPrintJob();
    }
}

// Renders the collected columns, gives them to the Printer and prepares the state for the next
// strip. page_completed may be null; otherwise it is set to false first, so that every early
// return reports an unfinished page.
void PrintableEchogramWidget::finishStrip(bool* page_completed)
{
    if (page_completed)
        *page_completed = false;
    // Printing has ended.
    if (!printer)
        return;
    // renderStrip draws nothing unless this is set.
    rendering = true;
    renderStrip();
    rendering = false;
    // A strip this narrow is not sent. renderStrip has set the column count to 0, so the drawn
    // columns are given back: three columns too few for a strip are drawn again with the next
    // ones.
    if (drawnWidth < 5) {
        stripColumns += drawnWidth;
        stripUnit = depthUnit;
        return;
    }

    ImageData strip;
    strip.stripPicture = stripPicture;
    strip.statusPicture = statusPicture;
    strip.marksPicture = marksPicture;
    const QDateTime now = currentUtcDateTime();
    // stripStart was read from the machine's clock, while the end comes from the application's
    // clock. Adding their present difference puts both on the same clock: with the application 60
    // s ahead, the start moves 60 s later and the duration stays right.
    strip.startTime = stripStart.addSecs(QDateTime::currentDateTimeUtc().secsTo(now));
    strip.endTime = now;
    strip.navigationInfo = navigationInfo;
    strip.transceiverInfo = transceiverInfo;
    strip.range = toPixel(printRangeInUnit);
    // The strip keeps the unit it was collected in, even when a change of unit is the reason for
    // ending it.
    strip.unitText = ESUnitConverter::depthUnitString(stripUnit);
    strip.rangeContinues = rangeContinues;
    Printer* job = printer;
    // Waits until the Printer has taken the strip. That makes the reference to a local variable
    // valid, and the length read below already counts this strip. Calling it from the Printer's
    // own thread would deadlock.
    QMetaObject::invokeMethod(job, [job, &strip] { job->appendImage(strip); }, Qt::BlockingQueuedConnection);

    stripUnit = depthUnit;
    stripStart = QDateTime::currentDateTimeUtc();
    newStripPending = true;
    // Comes after renderStrip has set stripColumns to 0, so the new history starts at column 0.
    resetAlarmHistory();

    // The Printer was given this same mutex; it guards these direct reads from another thread.
    printMutex.lock();
    const int length = printer->availableLength();
    const bool completed = printer->isPageEmpty();
    printMutex.unlock();
    if (page_completed)
        *page_completed = completed;
    setAvailableLength(length);
    if (completed) {
        // A new page starts with the present range, not with the largest one the last page needed.
        resetStripRange();
        rangeContinues = false;
    }
}

// Records the strip as three pictures: echogram with depth and alarm lines, status bar, and marks.
// The columns lie against the right edge of the canvas, newest at the far right. The buffer stays
// locked while its samples and depths are read.
void PrintableEchogramWidget::renderStrip()
{
    if (!dataBuffer || !rendering) {
        drawnWidth = 0;
        return;
    }
    const int n = dataBuffer->getSamplesPerColumn();
    int x = canvasWidth;
    dataBuffer->lock();

    stripPicture = QPicture();
    QPainter p(&stripPicture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(highQualityAntialiasingHint, false);
    p.setRenderHint(QPainter::Antialiasing, false);

    const QVector<QRgb> colours = colorPalettes->getPrintColorTable();
    // The iterator belongs to the shared buffer, so it is set back before use and again after the
    // loop.
    dataBuffer->resetRunIterator();
    int remaining = stripColumns;
    // Each pass takes one run of columns with a single range and moves x left by its width. For
    // 200 columns in runs of 150 and 50, x goes to canvasWidth - 150 and then to canvasWidth -
    // 200. The loop ends when the strip has its columns or the buffer has no more.
    forever {
        unsigned char* data = nullptr;
        int count = 0;
        float runRange = 0.0f;
        const bool more = dataBuffer->getNextRun(&data, &count, &runRange, canvasWidth, remaining);
        stripColumns -= count;
        x -= count;
        remaining = stripColumns;

        // A run without a usable range (the hub's empty refresh columns carry 0) leaves its place white.
        if (runRange > 0.0f && std::isfinite(runRange)) {
            // The image uses the buffer's memory without copying it, one row of n samples for each
            // ping, so the lock must be held here. Turning it by 90 degrees makes the rows
            // columns, with the first sample at the top and the first row at the right.
            workImage = QImage(data, n, count, n, QImage::Format_Indexed8);
            workImage.setColorTable(colours);
            const QImage turned = workImage.transformed(QTransform().rotate(90, Qt::ZAxis), Qt::FastTransformation);
            // The number of samples that lie within the printed range. With 500 samples over 100 m
            // and a printed range of 40 m this is 200, and those 200 are stretched over the whole
            // height.
            const int crop = toPixel(printRange / runRange * float(n));
            if (crop < n) {
                p.drawImage(QRect(x, pixelOffset, count, canvasHeight), turned, QRect(0, 0, count, crop));
            } else {
                // The run reaches no deeper than the printed range, so it takes only its share of
                // the height: 500 samples over 100 m on a 200 m scale give 250 pixels, and the
                // rest stays white.
                const int h = toPixel(float(n) * runRange / printRange);
                p.drawImage(QRect(x, pixelOffset, count, h), turned);
            }
        }
        if (stripColumns < 1 || !more)
            break;
    }
    dataBuffer->resetRunIterator();
    stripColumns = 0;

    QPen depthPen(depthLineColor, 3);
    depthPen.setCosmetic(true);
    p.setPen(depthPen);
    const int size = dataBuffer->getDepths().size();
    // Held within the depth list, so that a strip wider than the canvas starts at 0 and an empty
    // one at the last entry.
    const int start = x < 0 ? 0 : (x < size ? x : size - 1);
    const float scale = float(canvasHeight) / printRange;
    QVector<QLine> lines;
    lines.reserve(size);

    statusPicture = QPicture();
    QPainter s(&statusPicture);
    QPen barPen(Qt::red, statusBarWidth);
    barPen.setCosmetic(true);
    const int barY = canvasHeight - statusBarWidth / 2;
    // The pen is centred on barY, which puts the bar's lower edge at the bottom of the canvas.
    auto barSegment = [&](const QColor& colour, int from, int to) {
        barPen.setColor(colour);
        s.setPen(barPen);
        s.drawLine(from, barY, to, barY);
    };
    bool valid = false;
    int seg = start;
    // Each step looks at two neighbouring depths, so the loop stops one short of the last. A bar
    // segment is drawn when validity changes: with valid pairs from 10 to 19, red runs from the
    // start to 10, green from 10 to 20, and the call after the loop draws red to the end.
    for (int i = start; i <= size - 2; ++i) {
        const int y1 = toPixel(pixelOffset + dataBuffer->getDepthAt(i) * scale);
        const int y2 = toPixel(pixelOffset + dataBuffer->getDepthAt(i + 1) * scale);
        if (y1 > pixelOffset && y2 > pixelOffset) {
            // A larger jump between two pings leaves a gap in the depth line, but still counts as
            // a valid depth in the status bar.
            if (std::abs(y1 - y2) < adjacentDepthDistLimit)
                lines.append(QLine(i, y1, i + 1, y2));
            if (!valid) {
                barSegment(Qt::red, seg, i);
                valid = true;
                seg = i;
            }
        } else if (valid) {
            barSegment(Qt::green, seg, i);
            valid = false;
            seg = i;
        }
    }
    // The lines already hold plain pixel positions, so the buffer can be released before they are
    // drawn.
    dataBuffer->unlock();
    p.drawLines(lines);
    barSegment(valid ? Qt::green : Qt::red, seg, size - 1);
    s.end();

    if (!alarmValues.isEmpty()) {
        QPen alarmPen(Qt::red, 2);
        alarmPen.setCosmetic(true);
        p.setPen(alarmPen);
        const double range = depthRange;
        // Alarm values are kept in the shown unit, so they need a scale of their own; the depth
        // line above uses metres.
        const float a = float(canvasHeight) / printRangeInUnit;
        enum Class { None, Inside, Beyond };
        Class previousClass = None;
        int previousY = 0;
        const int count = alarmValues.size();
        // Entry i holds from its own column up to that of entry i + 1, and the last one up to the
        // right edge. Columns are counted from the strip's start, hence the added start.
        for (int i = 0; i < count; ++i) {
            const float v = alarmValues.at(i);
            const Class c = v < 0.01f ? None : (v <= range ? Inside : Beyond);
            const int y = c == None ? 0 : toPixel(v * a);
            const int x1 = start + alarmColumns.at(i);
            const int x2 = i < count - 1 ? start + alarmColumns.at(i + 1) : size - 1;
            // A vertical step joins two levels, except where both neighbours have no alarm or both
            // lie beyond the range, as no horizontal line is drawn there.
            if (i > 0 && !(previousClass == None && c == None) && !(previousClass == Beyond && c == Beyond))
                p.drawLine(x1, previousY, x1, y);
            if (c == Inside)
                p.drawLine(x1, y, x2, y);
            previousClass = c;
            previousY = y;
        }
    }

    marksPicture = QPicture();
    marksWidget->setPictureDevice(&marksPicture);
    marksWidget->renderToPicture();
    // Taken back so that the widget does not keep drawing into a picture that belongs to a
    // finished strip.
    marksWidget->setPictureDevice(nullptr);

    drawnWidth = canvasWidth - start;
    // Given explicitly, because a picture otherwise takes its bounds from what was drawn, and the
    // echogram and its status bar would no longer cover the same area.
    const QRect bounds(start, 0, drawnWidth, canvasHeight);
    stripPicture.setBoundingRect(bounds);
    statusPicture.setBoundingRect(bounds);
    p.end();
}

// Retires the present Printer, whose files are announced once it is gone, and makes the next with
// its own thread and file names. If the thread cannot be started, printer stays null and
// newDataReceived counts towards the next attempt.
void PrintableEchogramWidget::startNewPrintJob()
{
    pingsInJob = 0;
    if (printer)
        QMetaObject::invokeMethod(printer, &QObject::deleteLater, Qt::QueuedConnection);
    printer = nullptr;

    // A child of this widget, so that a finished thread whose deferred deletion never came to run is
    // deleted with the widget.
    auto* thread = new QThread(this);
    // A job without its thread is not made: its pings are not printed, and the next job is tried once as many
    // pings have come as a job takes at most.
    jobMissing = !ThreadStart::start(thread, QStringLiteral("Print job of channel %1").arg(channel + 1),
                                     QThread::LowPriority,
                                     QStringLiteral("the next %1 pings of channel %2 are not printed")
                                         .arg(pingsPerJob)
                                         .arg(channel + 1));
    if (jobMissing) {
        // Nothing is connected to the thread yet and it is not in printThreads, so it can be
        // deleted directly.
        delete thread;
        return;
    }
    connect(thread, &QThread::finished, thread, &QObject::deleteLater, Qt::QueuedConnection);
    printThreads.append(thread);
    // Takes the pointer out of the list, so that waitForPrintJobs and the destructor do not touch
    // a deleted thread.
    connect(thread, &QThread::finished, this, [this, thread] { printThreads.removeOne(thread); }, Qt::QueuedConnection);
    QString echogramPath;
    QString marksPath;
    makeFileNames(echogramPath, marksPath);
    printer = new Printer(channel, echogramPath, marksPath, reservedLength, &printMutex);
    // From here on the Printer works in its own thread: calls to it are queued, and the lengths
    // are read under printMutex.
    printer->moveToThread(thread);
    // A file the job could not write whole (never made, or cut short and removed) is not there and not
    // announced. Both notifications come from the job's thread, the lost files first.
    auto lostFiles = std::make_shared<QStringList>();
    // With this widget as context, both lambdas run in its thread one after the other, so the
    // shared list needs no lock.
    connect(printer, &Printer::fileLost, this, [lostFiles](const QString& path) { lostFiles->append(path); });
    // Holds copies of the paths, since the next job may already be running when this is delivered.
    connect(printer, &QObject::destroyed, this, [this, echogramPath, marksPath, lostFiles] {
        if (!lostFiles->contains(echogramPath)) {
            emit echogramFileReady(echogramPath);
            qDebug("********####### Emit signal echogramFileReady, CU software");
        }
        if (!lostFiles->contains(marksPath))
            emit marksFileReady(marksPath);
    });

    printMutex.lock();
    const int length = printer->availableLength();
    printMutex.unlock();
    setAvailableLength(length);
    resetStripRange();
}

void PrintableEchogramWidget::makeFileNames(QString& echogram_path, QString& marks_path)
{
    // Counted and stored before the name is used, so a number is not given out again after a
    // restart. Number 42 on channel 0 gives _n000042_ch1; a number of more than six digits keeps
    // them all.
    ++fileNumber;
    saveFileNumber();
    const QString s = QStringLiteral("_n") + QString::number(fileNumber).rightJustified(6, QLatin1Char('0')) +
                      QStringLiteral("_ch") + QString::number(channel + 1) + QStringLiteral("_utc") +
                      currentUtcDateTimeString(QStringLiteral("yyyy_MMM_dd-hh_mm_ss"));
    echogram_path = echogramFolder + QStringLiteral("HDX200_Echogram") + s + QStringLiteral(".pdf");
    marks_path = marksFolder + QStringLiteral("HDX200_Marks") + s + QStringLiteral(".pdf");
}

void PrintableEchogramWidget::saveFileNumber()
{
    QByteArray bytes;
    // The temporary stream has written its four bytes by the end of this statement. loadFileNumber
    // reads the same type back.
    QDataStream(&bytes, QIODevice::WriteOnly) << qint32(fileNumber);
    QString problem;
    // A failed save only leaves a warning; the job goes on with the number in memory.
    if (WholeFileSave::save(fileNumberPath, bytes, RegularFile::Links::Refused, &problem) != WholeFileSave::Outcome::Saved)
        qWarning().noquote() << "Print job number not stored: " + fileNumberPath + ": " + problem;
}

void PrintableEchogramWidget::loadFileNumber()
{
    // Stays 0 when nothing usable can be read, so the first job gets number 1.
    fileNumber = 0;
    RegularFile file(fileNumberPath);
    // A FIFO in its place would stop the start; a device would give any number.
    const RegularFile::Opening opening = file.open(QIODevice::ReadOnly);
    if (opening == RegularFile::Opening::NotRegular)
        qDebug().noquote() << "Print job number file is not a regular file, not read: " + fileNumberPath;
    if (opening != RegularFile::Opening::Opened)
        return;
    QDataStream stream(&file.device());
    qint32 number = 0;
    stream >> number;
    // A number that could not be counted on from restarts the numbering as an unreadable file does.
    if (stream.status() == QDataStream::Ok && number >= 0 && number < std::numeric_limits<qint32>::max())
        fileNumber = number;
}

void PrintableEchogramWidget::prepareFolder(const QString& path)
{
    QDir dir;
    FolderMaker::make(path);
    dir.setPath(path);
    // Lists files only, so subfolders are left in place.
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : files)
        dir.remove(name);
}

// Takes a snapshot of the navigation data for the strip's heading. Each value is shown only while
// the runtime marks its property as valid, and as N/A otherwise, so an outdated reading is not
// printed.
void PrintableEchogramWidget::updateNavigationInfo()
{
    ESRuntime* runtime = ESDataClass::instance()->getRuntime();
    const QString na = QStringLiteral("N/A");
    auto valid = [runtime](const char* name) { return runtime->isPropertyValid(QLatin1String(name)); };
    const int speedUnit = unitSettings()->ScalesSpeed();
    auto speed = [&](const char* name, double value) {
        return valid(name) ? ESUnitConverter::speedFromKnotsToString(float(value), speedUnit, 1, true, QStringLiteral(" "))
                           : na;
    };
    const QString degree = QStringLiteral("°");
    navigationInfo.latitude = valid("LatitudeDegreesSigned") ? runtime->getLatitudeDegreesSigned() + degree : na;
    navigationInfo.longitude = valid("LongitudeDegreesSigned") ? runtime->getLongitudeDegreesSigned() + degree : na;
    navigationInfo.heading = valid("Heading") ? QString::number(runtime->getHeading(), 'f', 1) + degree : na;
    navigationInfo.rot = valid("ROT") ? QString::number(runtime->getROT(), 'f', 1) + QStringLiteral("°/min") : na;
    navigationInfo.sogGps = speed("SpeedGPS", runtime->getSpeedGPS());
    navigationInfo.sogLog = speed("SpeedSOGLog", runtime->getSpeedSOGLog());
    navigationInfo.stwLog = speed("SpeedSTWLog", runtime->getSpeedSTWLog());
}

void PrintableEchogramWidget::updateTransceiverInfo()
{
    EsTransducerSetup* setup = transducerSetupOf(channel);
    transceiverInfo.channel = QString::number(channel + 1);
    transceiverInfo.frequency = QString::number(setup->sensorFrequencyKHz()) + QStringLiteral("kHz");
    // The setting is an index from 0, shown as a step from 1.
    transceiverInfo.gain = QString::number(OptionIndex::read(setup, "CombinedGain") + 1);
    transceiverInfo.power = QString::number(setup->PowerPercentage()) + QStringLiteral("%");
    transceiverInfo.tvg = QString::number(setup->TvgPercentage()) + QStringLiteral("%");
}

void PrintableEchogramWidget::resetAlarmHistory()
{
    alarmValues.clear();
    alarmColumns.clear();
    // Enters the present alarm depth as the first value, so a new strip has its alarm line from
    // the first column even if nothing changes during it.
    alarmWithOffsetChanged();
}

// Sets the range as slotChangeDepthRange does, but without ending a strip, since no job exists yet
// when the constructor calls it.
void PrintableEchogramWidget::initDepthRange()
{
    rangeIndex = transducerSetupOf(channel)->Range();
    rangeApplied = true;
    const int unit = unitSettings()->ScalesDepth();
    depthRangeInDefaultUnit = RangeValueFromEnumCalculator::instance()->getRangeValueInMeters(rangeIndex, unit);
    depthRange = RangeValueFromEnumCalculator::instance()->getRangeValue(rangeIndex, unit);
    printRange = float(depthRangeInDefaultUnit);
    printRangeInUnit = float(depthRange);
}

// Makes the present range the scale of the next strip and restarts the record of the smallest and
// largest range from it.
void PrintableEchogramWidget::resetStripRange()
{
    printRange = float(depthRangeInDefaultUnit);
    printRangeInUnit = float(depthRange);
    minRangeSeen = printRange;
    maxRangeSeen = printRange;
}

void PrintableEchogramWidget::setAvailableLength(int length)
{
    availableLength = length;
    // A page with room for 320 more columns ends the strip at 320; one with room for 750 still
    // ends it at 600.
    stripLimit = qMin(length, 600);
}

// Lets the signal handlers skip a request when neither range nor unit would change. The unit is
// passed in so that a caller can use the one its signal carried.
bool PrintableEchogramWidget::rangeSettingDiffers(int unit) const
{
    return transducerSetupOf(channel)->Range() != rangeIndex || !rangeApplied || unit != depthUnit;
}

void PrintableEchogramWidget::slotChangeDepthRange(int range_enum_index)
{
    // Without a valid depth, range changes are not followed; setDepthValue applies the setting
    // once the depth is back.
    if (!depthValid && !rangeForced)
        return;
    const bool unitChanged = checkIfUnitChanged();
    if (range_enum_index == rangeIndex && rangeApplied)
        return;
    rangeIndex = range_enum_index;
    rangeApplied = true;
    const int unit = unitSettings()->ScalesDepth();
    depthRangeInDefaultUnit = RangeValueFromEnumCalculator::instance()->getRangeValueInMeters(rangeIndex, unit);
    depthRange = RangeValueFromEnumCalculator::instance()->getRangeValue(rangeIndex, unit);

    const float r = float(depthRangeInDefaultUnit);
    minRangeSeen = qMin(minRangeSeen, r);
    maxRangeSeen = qMax(maxRangeSeen, r);
    // Ranges this far apart do not share a scale. After a smallest range of 10, a change to 50
    // stays in the strip (60 is not below 50), while 100 ends it.
    if (minRangeSeen * 6 < maxRangeSeen || unitChanged) {
        // Has to come before the reset, because the columns already collected are still drawn with
        // the old printRange.
        finishStrip(nullptr);
        resetStripRange();
        rangeContinues = false;
    }
    // Within a strip the scale only grows. Going from 50 to 20 keeps 50, and the columns of the
    // smaller range take a smaller part of the height.
    if (printRange < r) {
        printRange = r;
        printRangeInUnit = float(depthRange);
    }
}

// The value itself is not used; only the change between a valid and an invalid depth matters. When
// it becomes valid, the range setting is read again, because changes made in the meantime were
// ignored.
void PrintableEchogramWidget::setDepthValue(float)
{
    const QString name = QStringLiteral("DepthTransducerCh") + QString::number(channel + 1);
    if (!ESDataClass::instance()->getRuntime()->isPropertyValid(name)) {
        depthValid = false;
        return;
    }
    if (depthValid)
        return;
    depthValid = true;
    rangeForced = true;
    slotChangeDepthRange(transducerSetupOf(channel)->Range());
    rangeForced = false;
}

void PrintableEchogramWidget::alarmShallowChanged(float value)
{
    const double v = ESUnitConverter::convertDepthFromMeters(value, depthUnit);
    const double old = alarmShallowValue;
    alarmShallowValue = v;
    // A change below 0.01 is stored but adds no step to the printed alarm line.
    if (std::abs(v - old) >= 0.01)
        alarmWithOffsetChanged();
}

void PrintableEchogramWidget::changeOffset(float value)
{
    const double v = ESUnitConverter::convertDepthFromMeters(value, depthUnit);
    const double old = transducerOffset;
    transducerOffset = v;
    alarmReferenceDepth = toPixel(v);
    if (std::abs(old - v) >= 0.01)
        alarmWithOffsetChanged();
}

void PrintableEchogramWidget::alarmWithOffsetChanged()
{
    // One entry per strip column: a flood of changes between two pings keeps only its last value.
    const float value = float(alarmReferenceDepth + alarmShallowValue);
    if (!alarmColumns.isEmpty() && alarmColumns.last() == stripColumns) {
        alarmValues.last() = value;
        return;
    }
    // The two lists grow together; renderStrip pairs them by index.
    alarmValues.append(value);
    alarmColumns.append(stripColumns);
}

void PrintableEchogramWidget::processMark(int channel_number, QString mark, QDateTime, QString depth)
{
    // A mark with channel -1 is meant for every channel, so each widget adds it to its own job.
    if (!printer || (channel_number != channel && channel_number != -1))
        return;
    bool ok = false;
    const float value = depth.toFloat(&ok);
    // A depth text that is not a number is printed as it came.
    if (ok)
        depth = ESUnitConverter::depthFromMetersToString(value, depthUnit, 1, true, QStringLiteral(" "));
    MarkData data;
    data.text = mark;
    data.dateTime = currentUtcDateTimeString(QStringLiteral("dd MMM yyyy   hh:mm:ss")) + QStringLiteral(" (UTC)");
    data.depth = depth;
    Printer* job = printer;
    // The data is copied into the call, so nothing has to wait for it, unlike the strip in
    // finishStrip. Marks and strips still reach the Printer in the order they were sent.
    QMetaObject::invokeMethod(job, [job, data] { job->appendMark(data); }, Qt::QueuedConnection);
}
