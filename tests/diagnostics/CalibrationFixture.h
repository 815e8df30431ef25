#ifndef CALIBRATIONFIXTURE_H
#define CALIBRATIONFIXTURE_H

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <QString>

#include "core/PacedAction.h"
#include "data/ESDataClass.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/NoiseSelfTestContainer.h"
#include "data/SnrCalibrationSetup.h"

// The calibration, transducer and noise self-test settings of the data tree, as the tests of the calibration
// screens set them.
namespace CalibrationFixture {

inline ESSetup* setup()
{
    return ESDataClass::instance()->getSetup();
}

inline SnrCalibrationSetup* calibration()
{
    return setup()->getSnrCalibSetup();
}

inline ESTransducerSelectSetup* transducers()
{
    return setup()->getSetupSetup()->TransducerSelectSetup();
}

inline EsTransducerSetup* transducer(int channel)
{
    return channel == 1 ? transducers()->TransducerSetup1() : transducers()->TransducerSetup2();
}

inline NoiseSelfTestResults* noiseResults(int channel, bool low)
{
    NoiseSelfTestContainer* noise = setup()->getNoiseSelfTest();
    if (channel == 1)
        return low ? noise->getNoiseTestResultsCh1FreqLow() : noise->getNoiseTestResultsCh1FreqHigh();
    return low ? noise->getNoiseTestResultsCh2FreqLow() : noise->getNoiseTestResultsCh2FreqHigh();
}

// Position 0 "Fwd" ... 4 "Not_Connected"; frequency indexes 0 "200", 1 "50", 2 "38" ... kHz.
inline void placeTransducer(int channel, int position, int lowIndex, int highIndex)
{
    transducer(channel)->setPosition(position);
    transducer(channel)->setSensorFrequencyLow(lowIndex);
    transducer(channel)->setSensorFrequencyHigh(highIndex);
}

// The frames in which the result tables of the windows follow the settings.
inline QList<QTimer*> resultFrames()
{
    QList<QTimer*> timers;
    for (QWidget* window : QApplication::topLevelWidgets())
        timers += window->findChildren<QTimer*>(QRegularExpression("^(snr|noise)_results_frame_timer$"));
    return timers;
}

// The result tables' open frames end now: they show what was held back (which opens the next frame).
inline void endResultFrames()
{
    for (QTimer* timer : resultFrames()) {
        if (timer->isActive()) {
            timer->stop();
            QMetaObject::invokeMethod(timer, "timeout");
        }
    }
}

// Queued updates left by an earlier test run before the next one looks: the tables show them, and no frame is
// left open, so the next change is shown at once.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    for (QTimer* timer : resultFrames()) {
        if (auto* frame = qobject_cast<PacedAction*>(timer->parent()))
            frame->flush();
    }
}

// The frame in which a calibration wizard follows the received statuses ends: it shows the page of the last one.
inline void endPageFrame(QObject* wizard)
{
    for (QTimer* frame : wizard->findChildren<QTimer*>("calibrationPageFrameTimer")) {
        frame->stop();
        QMetaObject::invokeMethod(frame, "timeout");
    }
}

// A status arrives and the wizard shows its page, however closely it follows the one before.
inline void showStatus(QObject* wizard, int status)
{
    calibration()->setStatus(status);
    endPageFrame(wizard);
}

// The display texts of a table row.
inline QStringList rowTexts(const QAbstractItemModel* model, int row)
{
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
        texts << model->data(model->index(row, column)).toString();
    return texts;
}

// The column titles, or the row titles of the current rows.
inline QStringList headerTexts(const QAbstractItemModel* model, Qt::Orientation orientation)
{
    QStringList titles;
    const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int section = 0; section < count; ++section)
        titles << model->headerData(section, orientation).toString();
    return titles;
}

// The look that every result table gets from its form: read-only, no selection, no scroll bars, its own
// style sheet with the colour-theme markers.
inline void checkResultTableLook(const QTableView* table)
{
    QCOMPARE(table->font().pointSize(), 12);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->sizeAdjustPolicy(), QAbstractScrollArea::AdjustIgnored);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!table->showDropIndicator());
    QVERIFY(!table->dragDropOverwriteMode());
    QVERIFY(!table->alternatingRowColors());
    QVERIFY(!table->isCornerButtonEnabled());
    for (const char* marker : {"/*selector=*=s*//*theme1:color*/", "/*selector=notUsed-*=s*//*theme1:gridline-color*/",
                               "/*selector=notUsed-QHeaderView::section=s*//*theme1:color*/",
                               "/*selector=notUsed-QHeaderView::section=s*//*theme1:border-color*/"})
        QVERIFY2(table->styleSheet().contains(QLatin1String(marker)), marker);
}

} // namespace CalibrationFixture

#endif // CALIBRATIONFIXTURE_H
