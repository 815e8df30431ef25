/*
 * Sets up the images that echogram widgets draw on, attaches the echo buffer of a channel and
 * detects a change of depth unit.
 */
#include "echogram/AbstractEchogramDrawingWidget.h"

#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/OptionIndex.h"
#include "echogram/MultipleES_TransducersBuffer.h"

AbstractEchogramDrawingWidget::AbstractEchogramDrawingWidget(QWidget* parent)
    : QFrame(parent)
    , colorPalettes(ESDataClass::instance()->getColorPalettes())
    , image(600, 500, QImage::Format_RGB32)
    , columnImage(1, 500, QImage::Format_Indexed8)
    , workImage(600, 500, QImage::Format_Indexed8)
{
    setAccessibleDescription(QStringLiteral("ExcludeFromCL"));
    // Qt no longer clears the background, so subclasses must paint their whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image.fill(Qt::black);
}

AbstractEchogramDrawingWidget::~AbstractEchogramDrawingWidget() = default;

void AbstractEchogramDrawingWidget::setChannel(int channel_index)
{
    channel = channel_index;
    // Looked up for timeRangeText as it is now; a new time range needs another lookup.
    dataBuffer = ESDataClass::instance()->getTransducersBuffer()->getBuffer(channel, timeRangeText);
}

bool AbstractEchogramDrawingWidget::checkIfUnitChanged()
{
    if (!optionsSetup)
        optionsSetup = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    const int unit = OptionIndex::read(optionsSetup, "ScalesDepth");
    if (unit == depthUnit)
        return false;
    // Stored first, so the next call returns false and does not reset the flags again.
    depthUnit = unit;
    draftKnown = false;
    offsetKnown = false;
    rangeApplied = false;
    rangePendingAfterUnitChange = true;
    return true;
}
