/*
 * Holds the values of one runtime page and reports writes to them through the matching signals.
 * Apart from the operator's list and serialize(), the methods are plain reads and writes of int
 * members. setOperatorInformations() keeps a second set of the first three information values, and
 * serialize() swaps that set into the members just long enough for the base class to build its
 * text. While the list is filled, the values shown and the values saved can therefore differ.
 */
#include "data/ESRuntimeScreenSetup.h"

ESRuntimeScreenSetup::ESRuntimeScreenSetup(QObject* parent, const QString& name)
    : LocalSerializableClass(parent, name)
{
}

void ESRuntimeScreenSetup::setOperatorInformations(const QList<int>& values)
{
    // A list of any length other than three, such as 0, 2 or 4, clears the kept values. The list
    // is thus either empty or valid at indexes 0 to 2, which serialize() relies on. The shown
    // members stay as they are and no signal is emitted.
    operatorInformations = values.size() == 3 ? values : QList<int>();
}

QList<int> ESRuntimeScreenSetup::getOperatorInformations() const
{
    return operatorInformations;
}

// The text of the settings file: with the operator's Information1 to Information3 while others are shown.
QString ESRuntimeScreenSetup::serialize()
{
    // With no kept list there is nothing to swap in, and at(0) below would be out of range.
    if (operatorInformations.isEmpty())
        return LocalSerializableClass::serialize();
    // Pointers let the members be written directly. The setters would emit their change signals
    // and make listeners show the operator's values for a moment.
    int* const fields[] = {&m_Information1, &m_Information2, &m_Information3};
    int shown[3];
    for (int i = 0; i < 3; ++i) {
        // The shown value has to be copied before it is overwritten. With 1, 2, 3 shown and 9, 13,
        // 14 kept, the members hold 9, 13, 14 after this loop and the array holds 1, 2, 3.
        shown[i] = *fields[i];
        *fields[i] = operatorInformations.at(i);
    }
    // The base class has to run between the two loops, while the members hold the operator's
    // values.
    const QString text = LocalSerializableClass::serialize();
    // Brings back 1, 2, 3 in the example above. A return added before this loop would leave the
    // operator's values in the shown members.
    for (int i = 0; i < 3; ++i)
        *fields[i] = shown[i];
    return text;
}

int ESRuntimeScreenSetup::getShowPage() const
{
    return m_ShowPage;
}

int ESRuntimeScreenSetup::getShowMarks() const
{
    return m_ShowMarks;
}

int ESRuntimeScreenSetup::getMarkTypeToShow() const
{
    return m_MarkTypeToShow;
}

int ESRuntimeScreenSetup::getEchogram1() const
{
    return m_Echogram1;
}

int ESRuntimeScreenSetup::getEchogram2() const
{
    return m_Echogram2;
}

int ESRuntimeScreenSetup::getEchogramSplit() const
{
    return m_EchogramSplit;
}

int ESRuntimeScreenSetup::getDigitalFontSize() const
{
    return m_DigitalFontSize;
}

int ESRuntimeScreenSetup::getDepthValue() const
{
    return m_DepthValue;
}

int ESRuntimeScreenSetup::getPicSpeed() const
{
    return m_PicSpeed;
}

int ESRuntimeScreenSetup::getEchoColour() const
{
    return m_EchoColour;
}

int ESRuntimeScreenSetup::getInformation() const
{
    return m_Information;
}

int ESRuntimeScreenSetup::getInformation1() const
{
    return m_Information1;
}

int ESRuntimeScreenSetup::getInformation2() const
{
    return m_Information2;
}

int ESRuntimeScreenSetup::getInformation3() const
{
    return m_Information3;
}

int ESRuntimeScreenSetup::getInformation4() const
{
    return m_Information4;
}

int ESRuntimeScreenSetup::getInformation5() const
{
    return m_Information5;
}

int ESRuntimeScreenSetup::getBottomBars() const
{
    return m_BottomBars;
}

int ESRuntimeScreenSetup::getBottomBar1() const
{
    return m_BottomBar1;
}

int ESRuntimeScreenSetup::getBottomBar2() const
{
    return m_BottomBar2;
}

int ESRuntimeScreenSetup::getBottomBar3() const
{
    return m_BottomBar3;
}

void ESRuntimeScreenSetup::setShowPage(int value)
{
    // The member is stored before the signal goes out, so a slot that calls the getter sees the
    // new value. Writing an equal value still emits; the other setters work the same way, except
    // setDigitalFontSize().
    m_ShowPage = value;
    emit ShowPageChanged(value);
}

void ESRuntimeScreenSetup::setShowMarks(int value)
{
    m_ShowMarks = value;
    emit ShowMarksChanged(value);
}

void ESRuntimeScreenSetup::setMarkTypeToShow(int value)
{
    m_MarkTypeToShow = value;
    emit MarkTypeToShowChanged(value);
}

void ESRuntimeScreenSetup::setEchogram1(int value)
{
    m_Echogram1 = value;
    emit Echogram1Changed(value);
}

void ESRuntimeScreenSetup::setEchogram2(int value)
{
    m_Echogram2 = value;
    emit Echogram2Changed(value);
}

void ESRuntimeScreenSetup::setEchogramSplit(int value)
{
    m_EchogramSplit = value;
    emit EchogramSplitChanged(value);
}

void ESRuntimeScreenSetup::setDigitalFontSize(int value)
{
    // A write of the current value ends here without a signal, so a listener that writes the same
    // size back does not start another round.
    if (m_DigitalFontSize == value)
        return;
    m_DigitalFontSize = value;
    emit DigitalFontSizeChanged(value);
}

void ESRuntimeScreenSetup::setDepthValue(int value)
{
    m_DepthValue = value;
    emit DepthValueChanged(value);
}

void ESRuntimeScreenSetup::setPicSpeed(int value)
{
    m_PicSpeed = value;
    emit PicSpeedChanged(value);
}

void ESRuntimeScreenSetup::setEchoColour(int value)
{
    m_EchoColour = value;
    emit EchoColourChanged(value);
}

void ESRuntimeScreenSetup::setInformation(int value)
{
    m_Information = value;
    emit InformationChanged(value);
}

void ESRuntimeScreenSetup::setInformation1(int value)
{
    // Changes the shown value and leaves the kept list alone, so while that list is filled the
    // saved text still carries the list's first entry.
    m_Information1 = value;
    emit Information1Changed(value);
}

void ESRuntimeScreenSetup::setInformation2(int value)
{
    m_Information2 = value;
    emit Information2Changed(value);
}

void ESRuntimeScreenSetup::setInformation3(int value)
{
    m_Information3 = value;
    emit Information3Changed(value);
}

void ESRuntimeScreenSetup::setInformation4(int value)
{
    m_Information4 = value;
    emit Information4Changed(value);
}

void ESRuntimeScreenSetup::setInformation5(int value)
{
    m_Information5 = value;
    emit Information5Changed(value);
}

void ESRuntimeScreenSetup::setBottomBars(int value)
{
    m_BottomBars = value;
    emit BottomBarsChanged(value);
}

void ESRuntimeScreenSetup::setBottomBar1(int value)
{
    m_BottomBar1 = value;
    emit BottomBar1Changed(value);
}

void ESRuntimeScreenSetup::setBottomBar2(int value)
{
    m_BottomBar2 = value;
    emit BottomBar2Changed(value);
}

void ESRuntimeScreenSetup::setBottomBar3(int value)
{
    m_BottomBar3 = value;
    emit BottomBar3Changed(value);
}
