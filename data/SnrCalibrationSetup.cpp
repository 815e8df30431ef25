/*
 * Keeps the calibration's values and announces writes to them by signals. Value setters store
 * first and then emit, so a slot that calls the getter already sees the new value. Command setters
 * store nothing: they turn a 1 into a command signal and then report the written value, which the
 * getter does not return. All of them run their directly connected slots before they return.
 */
#include "data/SnrCalibrationSetup.h"

SnrCalibrationSetup::SnrCalibrationSetup(QObject* parent, const QString& name)
    : SetupSerializableClass(parent, name)
{
}

double SnrCalibrationSetup::getManDepthCh1() const
{
    return manDepthCh1;
}

double SnrCalibrationSetup::getManDepthCh2() const
{
    return manDepthCh2;
}

int SnrCalibrationSetup::getCh1Selected() const
{
    return ch1Selected;
}

int SnrCalibrationSetup::getCh2Selected() const
{
    return ch2Selected;
}

int SnrCalibrationSetup::getInitCalib() const
{
    return initCalib;
}

int SnrCalibrationSetup::getGoToManualDepthEntry() const
{
    return goToManualDepthEntry;
}

int SnrCalibrationSetup::getStart() const
{
    return start;
}

int SnrCalibrationSetup::getCancel() const
{
    return cancel;
}

int SnrCalibrationSetup::getAcceptCalib() const
{
    return acceptCalib;
}

int SnrCalibrationSetup::getStatus() const
{
    return status;
}

int SnrCalibrationSetup::getProgress() const
{
    return progress;
}

QString SnrCalibrationSetup::getCh1LowResult() const
{
    return ch1LowResult;
}

QString SnrCalibrationSetup::getCh1HighResult() const
{
    return ch1HighResult;
}

QString SnrCalibrationSetup::getCh2LowResult() const
{
    return ch2LowResult;
}

QString SnrCalibrationSetup::getCh2HighResult() const
{
    return ch2HighResult;
}

QString SnrCalibrationSetup::getCh1LowSavedRes() const
{
    return ch1LowSavedRes;
}

QString SnrCalibrationSetup::getCh1HighSavedRes() const
{
    return ch1HighSavedRes;
}

QString SnrCalibrationSetup::getCh2LowSavedRes() const
{
    return ch2LowSavedRes;
}

QString SnrCalibrationSetup::getCh2HighSavedRes() const
{
    return ch2HighSavedRes;
}

// Emits even when the value is unchanged, as the other value setters do, so a slot that writes the
// same property back without comparing would recurse without end.
void SnrCalibrationSetup::setManDepthCh1(double value)
{
    manDepthCh1 = value;
    emit ManDepthCh1Changed(value);
}

void SnrCalibrationSetup::setManDepthCh2(double value)
{
    manDepthCh2 = value;
    emit ManDepthCh2Changed(value);
}

void SnrCalibrationSetup::setCh1Selected(int value)
{
    ch1Selected = value;
    emit Ch1SelectedChanged(value);
}

void SnrCalibrationSetup::setCh2Selected(int value)
{
    ch2Selected = value;
    emit Ch2SelectedChanged(value);
}

// A command is never stored: its value stays 0 ("Ignore"), so every write of 1 ("Execute") fires it again,
// and a record that carries 1 fires it on the receiving side while the sender's own value stays 0.
void SnrCalibrationSetup::setInitCalib(int value)
{
    // The field stays 0, so this drops exactly the writes of 0; setting a command back to idle
    // therefore emits nothing.
    if (value == initCalib)
        return;
    // Only 1 fires the command. A write of 2, for instance, skips this signal but still emits
    // InitCalibChanged(2).
    if (value == 1)
        emit InitCalibCommand();
    // The argument is the only place where the written value can be seen: getInitCalib still
    // returns 0 in a slot of this signal.
    emit InitCalibChanged(value);
}

void SnrCalibrationSetup::setGoToManualDepthEntry(int value)
{
    if (value == goToManualDepthEntry)
        return;
    // The command comes before the change signal, so directly connected slots have acted on it by
    // the time GoToManualDepthEntryChanged goes out.
    if (value == 1)
        emit GoToManualDepthEntryCommand();
    emit GoToManualDepthEntryChanged(value);
}

void SnrCalibrationSetup::setStart(int value)
{
    // Compares with the constant 0 of the field, not with the previous write, so two writes of 1
    // in a row give two StartCommand signals.
    if (value == start)
        return;
    if (value == 1)
        emit StartCommand();
    emit StartChanged(value);
}

void SnrCalibrationSetup::setCancel(int value)
{
    if (value == cancel)
        return;
    if (value == 1)
        emit CancelCommand();
    emit CancelChanged(value);
}

void SnrCalibrationSetup::setAcceptCalib(int value)
{
    if (value == acceptCalib)
        return;
    if (value == 1)
        emit AcceptCalibCommand();
    emit AcceptCalibChanged(value);
}

// Any number is taken as it comes, and no order of states is enforced; a slot has to cope with a
// repeated or skipped state.
void SnrCalibrationSetup::setStatus(int value)
{
    status = value;
    emit StatusChanged(value);
}

void SnrCalibrationSetup::setProgress(int value)
{
    progress = value;
    emit ProgressChanged(value);
}

// The text is stored whole, without a look at its underscore-separated parts, so whoever reads it
// must be ready for an empty or incomplete one.
void SnrCalibrationSetup::setCh1LowResult(const QString& value)
{
    ch1LowResult = value;
    emit Ch1LowResultChanged(value);
}

void SnrCalibrationSetup::setCh1HighResult(const QString& value)
{
    ch1HighResult = value;
    emit Ch1HighResultChanged(value);
}

void SnrCalibrationSetup::setCh2LowResult(const QString& value)
{
    ch2LowResult = value;
    emit Ch2LowResultChanged(value);
}

void SnrCalibrationSetup::setCh2HighResult(const QString& value)
{
    ch2HighResult = value;
    emit Ch2HighResultChanged(value);
}

// Independent of setCh1LowResult: neither setter touches the other's field, so accepting a result
// does not by itself copy it here.
void SnrCalibrationSetup::setCh1LowSavedRes(const QString& value)
{
    ch1LowSavedRes = value;
    emit Ch1LowSavedResChanged(value);
}

void SnrCalibrationSetup::setCh1HighSavedRes(const QString& value)
{
    ch1HighSavedRes = value;
    emit Ch1HighSavedResChanged(value);
}

void SnrCalibrationSetup::setCh2LowSavedRes(const QString& value)
{
    ch2LowSavedRes = value;
    emit Ch2LowSavedResChanged(value);
}

void SnrCalibrationSetup::setCh2HighSavedRes(const QString& value)
{
    ch2HighSavedRes = value;
    emit Ch2HighSavedResChanged(value);
}
