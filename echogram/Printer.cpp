/*
 * Gathers the recorded strips and event marks of one print job and writes them as two PDF files
 * when the object is destroyed. Appending, done under the mutex, also settles the layout: images,
 * gaps and scaleFactors are parallel lists, one entry per strip, and usedLength tells how far the
 * current page is filled. The destructor then runs both composing methods through writeFile, which
 * opens the file, drives the painter and checks the result. Composing reads the lists without the
 * mutex, so appending must be over before the destruction starts.
 */
#include "echogram/Printer.h"

#include <QDebug>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPicture>
#include <QTextOption>
#include <QThread>
#include <QCoreApplication>

#include "core/FolderMaker.h"
#include "core/FreedMemoryReturn.h"
#include "core/RegularFile.h"
#include "echogram/DepthMarks.h"
#include "echogram/PainterHints.h"

#include <new>

namespace {

QPen axisPen()
{
    return QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void switchHintsOff(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(highQualityAntialiasingHint, false);
}

// A PDF file ends as the PDF output ends it: "startxref", the offset of the cross-reference table, and
// "%%EOF" on a line of its own, and the table stands at that offset. A file cut short lacks that end; one
// that lost bytes on the way has its table elsewhere.
bool isWholePdf(QFile& file)
{
    // A file shorter than 64 bytes is read from its start, as the seek must not go below zero.
    const qint64 size = file.size();
    const qint64 tailSize = qMin<qint64>(size, 64);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const QByteArray end = QByteArrayLiteral("\n%%EOF\n");
    const QByteArray offsetKey = QByteArrayLiteral("startxref");
    const int key = tail.lastIndexOf(offsetKey);
    if (!tail.endsWith(end) || key < 0)
        return false;
    const int offsetAt = key + offsetKey.size();
    bool ok = false;
    // What stands between the key and the end is the offset. With a tail of
    // "startxref\n51234\n%%EOF\n" (22 bytes) the key ends at 9, so 22 - 7 - 9 = 6 bytes are taken,
    // "\n51234", and trimmed to 51234. Without digits there, ok is false and the file counts as
    // cut.
    const qint64 offset = tail.mid(offsetAt, tail.size() - end.size() - offsetAt).trimmed().toLongLong(&ok);
    return ok && offset >= 0 && offset < size && file.seek(offset) && file.read(4) == "xref";
}

// How many painters a device counts is the device's own; a painter dropped unfinished leaves its count behind.
struct PaintDeviceCount : QPaintDevice {
    // The counter is a protected member of QPaintDevice. A derived class may name it, and the
    // member pointer got that way fits any paint device, so no PaintDeviceCount object is needed.
    static void clear(QPaintDevice& device) { device.*(&PaintDeviceCount::painters) = 0; }
};

// Ends the painter without finishing its PDF: with the engine inactive the painter lets it go as it stands,
// writing nothing more, and the device, no longer painted, is destroyed as any other.
void dropUnfinished(QPainter& painter, QPaintDevice& device)
{
    painter.paintEngine()->setActive(false);
    painter.end();
    PaintDeviceCount::clear(device);
}

} // namespace

// The resolution is that of a QPicture, and the PDF is set to the same, so one unit of a recorded
// picture is one pixel on the page. Strip widths can thus be compared with the page height
// directly.
Printer::Printer(int channel, QString echogram_path, QString marks_path, int reserved_length, QMutex* mutex,
                 QObject* parent)
    : QObject(parent)
    , title(QStringLiteral("HDX200 Trelvik EchoSounder, Channel ") + QString::number(channel + 1))
    , channel(channel)
    , echogramPath(echogram_path)
    , marksPath(marks_path)
    , pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point)
    , resolution(QPicture().logicalDpiY())
    , mutex(mutex)
    , reservedLength(reserved_length)
    , depthScale(new DepthMarks(nullptr, this))
{
}

Printer::~Printer()
{
    // The files are made here, on the thread that destroys the job. The lists may be cleared only
    // after both are written, since composing reads them.
    printEchogram();
    printMarks();
    clearAll();
    // Writing the PDF takes tens of megabytes on this thread for a moment (the fonts it embeds): the
    // allocator keeps the freed memory resident unless it is asked to give it back. Under a sanitizer the C
    // library's allocator is never set up, and asking it from the two channels' jobs as they end at once (the
    // program's ending) races its set-up: FreedMemoryReturn leaves it alone there.
    FreedMemoryReturn::trim();
    // A job deleted on the GUI thread must not end the GUI thread's event loop.
    if (thread() != QCoreApplication::instance()->thread())
        thread()->quit();
}

QRect Printer::pageRectOf(const QPagedPaintDevice& device)
{
    return device.pageLayout().paintRectPixels(device.logicalDpiX());
}

QRect Printer::pageRect() const
{
    return pageLayout.paintRectPixels(resolution);
}

// The echogram is printed turned by 90 degrees, so time runs along the page height and strip
// widths add up against it. After an append that left the page open, the result is above
// reservedLength - stripGap, because appendImage ends a page with less room.
int Printer::availableLength() const
{
    return pageRect().height() - usedLength - 2 * stripGap;
}

// True before the first strip and again as soon as an append has filled the page, so a caller can
// tell from it that a page was completed.
bool Printer::isPageEmpty() const
{
    return usedLength == 0;
}

void Printer::appendImage(ImageData image_data)
{
    QMutexLocker locker(mutex);
    // Only strips on the same page are compared; the first one of a page starts with its own depth
    // range anyway.
    if (usedLength != 0 && !images.isEmpty() && image_data.range != images.last().range) {
        if (image_data.rangeContinues) {
            // The previous strip is squeezed or stretched to the new range and joins on without a
            // gap: after range 50, a strip of range 100 gives it the factor 0.5, so its depths
            // line up with the new scale.
            scaleFactors.last() = float(images.last().range) / float(image_data.range);
        } else {
            gaps.last() = stripGap;
            usedLength += stripGap;
        }
    }
    images.append(image_data);
    gaps.append(0);
    scaleFactors.append(1.0f);
    usedLength += image_data.stripPicture.boundingRect().width();
    // The page ends when no more than the reserved length and a gap are left. With a page of 1000,
    // 100 reserved and a gap of 10, that is from 890 on.
    if (usedLength >= pageRect().height() - reservedLength - stripGap) {
        gaps.last() = stripGap;
        usedLength = 0;
    }
}

// The list is bounded: at maxMarks the oldest mark makes room for the new one, and the count of
// those dropped is kept for the message in printMarks.
void Printer::appendMark(MarkData mark_data)
{
    QMutexLocker locker(mutex);
    if (marks.size() >= maxMarks) {
        marks.removeFirst();
        ++droppedMarks;
    }
    marks.append(mark_data);
}

void Printer::clearAll()
{
    images.clear();
    scaleFactors.clear();
    gaps.clear();
    marks.clear();
    droppedMarks = 0;
    usedLength = 0;
}

void Printer::printEchogram()
{
    writeFile(echogramPath, &Printer::composeEchogram);
}

void Printer::printMarks()
{
    if (droppedMarks > 0)
        qDebug().noquote() << QStringLiteral("Print job of channel %1: the %2 oldest marks left out of the marks table, "
                                             "it holds the last %3")
                                  .arg(channel + 1)
                                  .arg(droppedMarks)
                                  .arg(maxMarks);
    writeFile(marksPath, &Printer::composeMarks);
}

void Printer::writeFile(const QString& path, Compose compose)
{
    // The PDF output would open the file by its name but keep the reason of a failure to itself: the file is
    // opened here and the output writes into it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportLost(path, FolderMaker::reasonFor(path, file.errorString()));
        return;
    }
    bool begun = false;
    try {
        // The painter is declared after the writer and so is destroyed before it, and both are
        // gone before the file is closed or removed below. Resolution and page layout are the ones
        // pageRect() uses, so the page length reckoned while appending is the one drawn on.
        QPdfWriter writer(&file);
        writer.setResolution(resolution);
        writer.setPageLayout(pageLayout);
        QPainter painter;
        begun = painter.begin(&writer);
        if (begun) {
            // An allocation that fails while the PDF is open must not unwind through the painter: its
            // destructor would finish the file, embedding its fonts, with no memory left.
            try {
                (this->*compose)(painter, writer);
                // Finishing the PDF allocates as well, so end() stands inside the inner try.
                painter.end();
            } catch (const std::bad_alloc&) {
                // The failure may also come out of end() when the painter has already let go of
                // its engine; dropUnfinished needs that engine.
                if (painter.isActive())
                    dropUnfinished(painter, writer);
                // Thrown on so that the outer handler removes the file only after painter and
                // writer are destroyed.
                throw;
            }
        }
    } catch (const std::bad_alloc&) {
        file.remove();
        qWarning().noquote() << QStringLiteral("Print file abandoned, out of memory while it was made, removed: ") +
                                    path;
        emit fileLost(path);
        return;
    }
    if (!begun) {
        file.remove();
        reportLost(path, QStringLiteral("the PDF output did not start"));
        return;
    }
    // Errors while writing, such as a full disk, do not show in the calls above. Closing flushes
    // the rest, and the file is then read back to see whether it is whole.
    file.close();
    removeIfCut(path);
}

void Printer::reportLost(const QString& path, const QString& problem)
{
    qWarning().noquote() << QStringLiteral("Print file not written, the print is lost: ") + path +
                                QStringLiteral(": ") + problem;
    // Emitted while the destructor's body still runs, when the object's connections are still in
    // place.
    emit fileLost(path);
}

void Printer::removeIfCut(const QString& path)
{
    RegularFile file(path);
    if (file.open(QIODevice::ReadOnly) != RegularFile::Opening::Opened)
        return;
    const qint64 size = file.device().size();
    const bool whole = isWholePdf(file.device());
    // Closed before the removal, because some systems refuse to delete an open file.
    file.close();
    if (whole)
        return;
    qWarning().noquote() << QStringLiteral("Print file cut short at %1 bytes, removed: ").arg(size) + path;
    QFile::remove(path);
    emit fileLost(path);
}

void Printer::composeEchogram(QPainter& painter, QPagedPaintDevice& device)
{
    switchHintsOff(painter);
    // After these two steps x runs down the page and carries time, while y runs from the right
    // edge to the left and carries depth. The variable y below is the position along the time
    // direction, so it is passed as x.
    painter.translate(device.width() - device.pageLayout().margins(QPageLayout::Millimeter).left(), 0);
    painter.rotate(90);

    QDateTime axisStart;
    QPoint axisFrom(0, 0);
    int y = 0;
    int groupWidth = 0;
    int groupStart = 0;
    for (int i = 0; i < images.size(); ++i) {
        if (beforeDrawingStep)
            beforeDrawingStep(echogramPath);
        const ImageData& strip = images.at(i);
        const QRect br = strip.stripPicture.boundingRect();
        const int w = br.width();
        QRect page = pageRectOf(device);
        // A strip that does not fit with its gap goes to a new page. With a height of 1000, a
        // width of 300 and no gap, it still fits at y = 700 but not at 750. The rotation stays in
        // force on the new page, so only the positions restart.
        if (page.height() - w - gaps.at(i) < y) {
            device.newPage();
            groupWidth = 0;
            groupStart = 0;
            y = 0;
        }

        painter.save();
        // The recorded picture need not begin at x = 0; taking off its left edge puts its first
        // column at y.
        painter.translate(y - br.left(), 0);
        // Only depth is scaled. The width stays as recorded, so the sums of widths made while
        // appending remain right.
        painter.scale(1.0, double(scaleFactors.at(i)));
        painter.drawPicture(0, 0, strip.stripPicture);
        painter.restore();

        if (groupWidth == 0) {
            painter.save();
            painter.setPen(axisPen());
            painter.drawLine(y - 2, 2, y - 2, br.height());
            painter.restore();
        }
        if (!axisStart.isValid()) {
            axisStart = strip.startTime;
            axisFrom = QPoint(y, br.height() + 5);
        }
        if (y == 0)
            drawPageHeader(painter, axisStart, strip.navigationInfo, strip.transceiverInfo,
                           QPoint(0, br.height() + 75));
        groupWidth += w;

        const bool last = i == images.size() - 1;
        // Strips that follow each other without a gap and in the same unit form a group with one
        // time axis and one depth scale. The test for the last strip comes first, so at(i + 1) is
        // not read past the end.
        if (gaps.at(i) != 0 || last || images.at(i + 1).unitText != strip.unitText) {
            drawTimeAxis(painter, axisStart, strip.endTime, axisFrom, QPoint(y + w, br.height() + 5));
            // An invalid start makes the next strip begin a new time axis.
            axisStart = QDateTime();
            page = pageRectOf(device);
            depthScale->setDrawingRect(QRect(0, 0, page.width(), page.height()));
            // The range is that of the group's last strip, the one to which appendImage fitted the
            // strip before it.
            depthScale->drawLinesAndLabelsForPrinting(&painter, strip.range, groupStart, groupWidth + 3, br.height(),
                                                      fontPixelSize, strip.unitText);
            groupWidth = 0;
            // Marks the next group's start as unknown until y has moved on: a strip of 300 at y =
            // 0 with a gap of 20 ends with y = 320, and the next group starts there.
            groupStart = -1;
        }

        // Drawn without the scale factor, which applies to the echogram picture alone.
        painter.save();
        painter.translate(y - br.left(), 0);
        painter.drawPicture(0, 0, strip.statusPicture);
        painter.drawPicture(0, 0, strip.marksPicture);
        painter.restore();

        y += w + gaps.at(i);
        if (groupStart < 0)
            groupStart = y;
    }
}

void Printer::drawPageHeader(QPainter& painter, const QDateTime& date_time, const NavigationInfo& nav,
                             const TransceiverInfo& trx, QPoint pos)
{
    QFont base = painter.font();
    base.setPixelSize(fontPixelSize);
    QFont titleFont = base;
    titleFont.setWeight(75);
    titleFont.setPixelSize(int(fontPixelSize * 1.2));

    painter.setFont(titleFont);
    const QSize titleSize = drawLabelValueBlock(painter, title, QString(), pos);
    // pos is a copy and serves as a cursor: below the title first, then to the right by the width
    // of each block.
    pos.ry() += fontPixelSize + titleSize.height();

    // A fixed locale keeps the month names English whatever the system is set to.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString nl = QStringLiteral("\n");
    const QList<QPair<QString, QString>> blocks = {
        {QStringLiteral("Date:\nTime:"), english.toString(date_time, QStringLiteral("dd MMM yyyy")) + nl +
                                             english.toString(date_time, QStringLiteral("hh:mm:ss")) +
                                             QStringLiteral(" (UTC)")},
        {QStringLiteral("Latitude:\nLongitude:\nHeading:\nROT:"),
         nav.latitude + nl + nav.longitude + nl + nav.heading + nl + nav.rot},
        {QStringLiteral("SOG GPS:\nSOG LOG:\nSTW LOG:"), nav.sogGps + nl + nav.sogLog + nl + nav.stwLog},
        {QStringLiteral("Frequency:\nPower:\nGain:\nTVG:"),
         trx.frequency + nl + trx.power + nl + trx.gain + nl + trx.tvg},
    };
    painter.setFont(base);
    for (const auto& block : blocks) {
        const QSize size = drawLabelValueBlock(painter, block.first, block.second, pos);
        pos.rx() += size.width() + 3 * fontPixelSize;
    }
}

QSize Printer::drawLabelValueBlock(QPainter& painter, const QString& labels, const QString& values, QPoint pos)
{
    // Each text is measured first and then drawn in the measured rectangle. Labels and values
    // start at the same height in the same font, so their lines pair up by their line breaks. The
    // height returned matters for the title alone, whose empty values add nothing to it.
    const QRect r1 = painter.boundingRect(QRectF(pos.x(), pos.y(), 500, 500), labels, QTextOption()).toRect();
    painter.drawText(r1, Qt::AlignLeft, labels);
    const QRect r2 =
        painter.boundingRect(QRectF(pos.x() + r1.width() + 5, pos.y(), 500, 500), values, QTextOption()).toRect();
    painter.drawText(r2, Qt::AlignLeft, values);
    return QSize(r1.width() + r2.width(), r1.height() + r2.height());
}

void Printer::drawTimeAxis(QPainter& painter, const QDateTime& start, const QDateTime& end, QPoint from, QPoint to)
{
    const qint64 span = start.secsTo(end);
    // For a span above two hours nothing is drawn, not even the base line.
    if (span > 7200)
        return;
    painter.save();
    painter.setPen(axisPen());
    const int s = start.time().second();
    QDateTime tick = start.addSecs(60 - s);
    // A span of 0 would divide by zero in the pixels per second, so a span of one second or less
    // gets the line and its end strokes only.
    if (span > 1) {
        const float p = float(to.x() - from.x()) / float(span);
        // The first tick is the first full minute after the start. From 12:03:20 to 12:13:20 over
        // 600 pixels p is 1, so 12:04 stands at 40 and 12:05 at 100, the latter longer and
        // labelled because its minute divides by 5.
        float x = float(from.x()) + float(60 - s) * p;
        while (tick < end) {
            const int xi = int(x);
            int length = 5;
            if (tick.time().minute() % 5 == 0) {
                QFont font = painter.font();
                font.setPixelSize(fontPixelSize);
                painter.setFont(font);
                painter.drawText(QRect(xi - 25, from.y() + 13, 50, 20), Qt::AlignCenter,
                                 QLocale::c().toString(tick.time(), QStringLiteral("hh:mm")));
                length = 8;
            }
            painter.drawLine(xi, from.y(), xi, from.y() + length);
            x = float(xi) + 60.0f * p;
            tick = tick.addSecs(60);
        }
    }
    painter.drawLine(from, to);
    painter.drawLine(from.x(), from.y(), from.x(), from.y() + 10);
    painter.drawLine(to.x(), to.y(), to.x(), to.y() + 10);
    painter.restore();
}

void Printer::composeMarks(QPainter& painter, QPagedPaintDevice& device)
{
    switchHintsOff(painter);
    QFont normal = painter.font();
    normal.setPixelSize(fontPixelSize);
    painter.setFont(normal);
    QFont bold = normal;
    bold.setWeight(75);
    QFont heading = bold;
    heading.setPixelSize(int(fontPixelSize * 1.2));

    const QRect page = pageRectOf(device);
    const int W = page.width();
    const int left = page.left();
    // The row height is measured on a capital and a letter with a descender, so that both fit.
    const int h = int(painter
                          .boundingRect(QRectF(left, page.top(), W, int(fontPixelSize * 1.5)), QStringLiteral("Jj"),
                                        QTextOption())
                          .height());
    const int dateX = left;
    const int dateW = int(0.4 * W);
    // The columns are shares of the width: date up to 0.4, depth from there to 0.6, message from
    // 0.7 to the right edge, with the strip between the last two left empty.
    const int depthX = int(0.4 * W + left);
    const int depthW = int(0.2 * W);
    const int textX = int(0.7 * W + left);
    const int textW = int(0.3 * W);

    int y = 0;
    auto drawHead = [&] {
        // A page may break after a coloured mark, so the head sets its own black pen.
        painter.setPen(QColor(0, 0, 0, 255));
        painter.setFont(heading);
        painter.drawText(QRect(left, 0, W, int(1.2 * h)), Qt::AlignLeft, title);
        y = h + 14;
        painter.setFont(bold);
        painter.drawText(QRect(dateX, y, dateW, h), Qt::AlignLeft, QStringLiteral("Date and Time"));
        painter.drawText(QRect(depthX, y, depthW, h), Qt::AlignLeft, QStringLiteral("Depth"));
        painter.drawText(QRect(textX, y, textW, h), Qt::AlignLeft, QStringLiteral("Message"));
        // Leaves y at the first row below the head: with h = 15 it goes from 29 to 53. As y is
        // then above zero, the head is not drawn twice on a page.
        y = int(1.6 * h + y);
        painter.setFont(normal);
    };
    // One pass more than there are marks, so that a job without marks still gets a page with title
    // and column heads; that pass stops before reading a mark.
    for (int i = 0; i <= marks.size(); ++i) {
        // y is the top of the next row, which needs h: on a page of 1000 with h = 15, a row may
        // start at 985 at the latest.
        if (y > page.height() - h) {
            device.newPage();
            drawHead();
        } else if (y == 0) {
            drawHead();
        }
        if (i == marks.size())
            break;
        if (beforeDrawingStep)
            beforeDrawingStep(marksPath);
        const MarkData& mark = marks.at(i);
        QColor colour(0, 0, 0, 255);
        // The search is case-sensitive and the alarm words are tried first, so a text with both
        // "Alarm" and "Warn" turns red.
        if (mark.text.contains(QLatin1String("Alarm")) || mark.text.contains(QLatin1String("Alr")))
            colour = QColor(255, 0, 0, 255);
        else if (mark.text.contains(QLatin1String("Warn")))
            colour = QColor(255, 128, 0, 255);
        painter.setPen(colour);
        painter.drawText(QRect(dateX, y, dateW, h), Qt::AlignLeft, mark.dateTime);
        painter.drawText(QRect(depthX, y, depthW, h), Qt::AlignLeft, mark.depth);
        painter.drawText(QRect(textX, y, textW, h), Qt::AlignLeft, mark.text);
        y += h + 7;
    }
}
