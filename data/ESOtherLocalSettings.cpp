/*
 * Keeps display-side choices for time, NMEA, transducer, history, scope and noise views as plain
 * values with a getter, a setter and a signal. A setter stores first and then emits, even when the
 * value is unchanged, and does not itself save to a file. Two objects tied to each other through
 * these signals therefore need their own equality test, as ESLocalSetup has for the echo colour,
 * or the calls would never end.
 */
#include "data/ESOtherLocalSettings.h"

// Sets no values of its own; ESLocalSetup creates this object and then fills its tree with
// defaults and the contents of the settings files.
ESOtherLocalSettings::ESOtherLocalSettings(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

// An ordinary stored setting, handled like the others, and not a marker for a missing value.
int ESOtherLocalSettings::getNone() const
{
    return m_None;
}

int ESOtherLocalSettings::getTimeMode() const
{
    return m_TimeMode;
}

int ESOtherLocalSettings::getNMEALoopTest() const
{
    return m_NMEALoopTest;
}

// Each of the three ports has its own field and signal, so code that works by port number has to
// choose the matching method itself.
int ESOtherLocalSettings::getNmeaPort1Status() const
{
    return m_NmeaPort1Status;
}

int ESOtherLocalSettings::getNmeaPort2Status() const
{
    return m_NmeaPort2Status;
}

int ESOtherLocalSettings::getNmeaPort3Status() const
{
    return m_NmeaPort3Status;
}

int ESOtherLocalSettings::getTransducer() const
{
    return m_Transducer;
}

int ESOtherLocalSettings::getSelectedConnectorOnRuntimeScreen() const
{
    return m_SelectedConnectorOnRuntimeScreen;
}

int ESOtherLocalSettings::getShowMarksOnHistoryScreen() const
{
    return m_ShowMarksOnHistoryScreen;
}

int ESOtherLocalSettings::getMarkTypeToShowOnHistoryScreen() const
{
    return m_MarkTypeToShowOnHistoryScreen;
}

double ESOtherLocalSettings::getHistoryRangeValue() const
{
    return m_HistoryRangeValue;
}

int ESOtherLocalSettings::getHistoryRange() const
{
    return m_HistoryRange;
}

int ESOtherLocalSettings::getHistoryShowChannel() const
{
    return m_HistoryShowChannel;
}

double ESOtherLocalSettings::getScopeRangeY() const
{
    return m_ScopeRangeY;
}

int ESOtherLocalSettings::getNoiseResShowChannel() const
{
    return m_NoiseResShowChannel;
}

int ESOtherLocalSettings::getNoiseResShowFreq() const
{
    return m_NoiseResShowFreq;
}

void ESOtherLocalSettings::setNone(int value)
{
    m_None = value;
    emit NoneChanged(value);
}

void ESOtherLocalSettings::setTimeMode(int value)
{
    m_TimeMode = value;
    emit TimeModeChanged(value);
}

void ESOtherLocalSettings::setNMEALoopTest(int value)
{
    m_NMEALoopTest = value;
    emit NMEALoopTestChanged(value);
}

void ESOtherLocalSettings::setNmeaPort1Status(int value)
{
    m_NmeaPort1Status = value;
    emit NmeaPort1StatusChanged(value);
}

void ESOtherLocalSettings::setNmeaPort2Status(int value)
{
    m_NmeaPort2Status = value;
    emit NmeaPort2StatusChanged(value);
}

void ESOtherLocalSettings::setNmeaPort3Status(int value)
{
    m_NmeaPort3Status = value;
    emit NmeaPort3StatusChanged(value);
}

void ESOtherLocalSettings::setTransducer(int value)
{
    m_Transducer = value;
    emit TransducerChanged(value);
}

void ESOtherLocalSettings::setSelectedConnectorOnRuntimeScreen(int value)
{
    m_SelectedConnectorOnRuntimeScreen = value;
    emit SelectedConnectorOnRuntimeScreenChanged(value);
}

// Independent of the mark type: hiding the marks leaves the chosen type as it was.
void ESOtherLocalSettings::setShowMarksOnHistoryScreen(int value)
{
    m_ShowMarksOnHistoryScreen = value;
    emit ShowMarksOnHistoryScreenChanged(value);
}

void ESOtherLocalSettings::setMarkTypeToShowOnHistoryScreen(int value)
{
    m_MarkTypeToShowOnHistoryScreen = value;
    emit MarkTypeToShowOnHistoryScreenChanged(value);
}

// Leaves HistoryRange untouched, and setHistoryRange leaves this value untouched; a caller that
// needs the two to agree writes both.
void ESOtherLocalSettings::setHistoryRangeValue(double value)
{
    m_HistoryRangeValue = value;
    emit HistoryRangeValueChanged(value);
}

void ESOtherLocalSettings::setHistoryRange(int value)
{
    m_HistoryRange = value;
    emit HistoryRangeChanged(value);
}

void ESOtherLocalSettings::setHistoryShowChannel(int value)
{
    m_HistoryShowChannel = value;
    emit HistoryShowChannelChanged(value);
}

void ESOtherLocalSettings::setScopeRangeY(double value)
{
    m_ScopeRangeY = value;
    emit ScopeRangeYChanged(value);
}

// Channel and frequency are announced separately. When both change, a listener to the first signal
// still reads the old value of the other.
void ESOtherLocalSettings::setNoiseResShowChannel(int value)
{
    m_NoiseResShowChannel = value;
    emit NoiseResShowChannelChanged(value);
}

void ESOtherLocalSettings::setNoiseResShowFreq(int value)
{
    m_NoiseResShowFreq = value;
    emit NoiseResShowFreqChanged(value);
}
