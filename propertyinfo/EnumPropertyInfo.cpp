/*
 * Keeps the index of the chosen option in step with an int property of the source object and turns
 * it into text. The constructor reads options and flags from the metadata. One index serves the
 * source values, the values in the shown unit and the optional labels, so all three lists must run
 * in the same order; labels win when text is made. Selecting and stepping end in
 * writeCurrentIndex(), while readValueFromSourceProperty() goes the other way and writes nothing.
 * Button presses change no value here: they go out through the signal emitter.
 */
#include "propertyinfo/EnumPropertyInfo.h"

#include <QAbstractButton>

#include "data/SettingMetadataText.h"
#include "nmea/SignalEmitter.h"

namespace {

// The position here is the tag number the constructor tests: 0 for the options, 1 for the labels.
const QStringList listTags{QStringLiteral("enumList="), QStringLiteral("enumListToDisplay=")};

// Lists of runtime readings or bottom-bar entries, built by their own kind.
bool namesInformationList(const QString& listText)
{
    return listText.contains(QLatin1String("RuntimeInformation"))
        || listText.contains(QLatin1String("BottomBarsInformation"));
}

// An option value as shown: "_" is a blank, and a doubled "__" one "_".
QString shownOption(QString value)
{
    // The order matters: "a__b" first becomes "a", two blanks, "b", and then "a_b". Two adjacent
    // blanks therefore cannot be shown.
    return value.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1String("  "), QLatin1String("_"));
}

} // namespace

EnumPropertyInfo::EnumPropertyInfo(const QString& metadata, QObject* sourceObject)
    : EnumPropertyInfo(SettingMetadataText(metadata), sourceObject)
{
}

EnumPropertyInfo::EnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject)
    : SetupPropertyInfo(metadata, sourceObject)
{
    QString listText;
    QString labelText;
    for (int item = 0; item < metadata.tokenCount(); ++item) {
        if (!metadata.tokenHasValue(item))
            continue;
        const int tag = metadata.matchingKey(item, listTags);
        const QStringView token = metadata.token(item);
        if (tag == 0)
            listText = metadata.value(item);
        else if (tag == 1)
            labelText = metadata.value(item);
        else if (token.contains(QLatin1String("bidirectionalChange=false")))
            bidirectionalChange = false;
        else if (token.contains(QLatin1String("invertedNextAndPrevious=true")))
            invertedNextAndPrevious = true;
        else if (token.contains(QLatin1String("onlyLongPress=true")))
            onlyLongPress = true;
    }
    // Leaves the lists empty, the index at 0 and the maximum at -1, so stepping finds no options
    // until a derived class fills them.
    if (namesInformationList(listText))
        return;
    fillEnumLists(listText, labelText);
    // An index outside the options is shown as option 0 but not written back: with three options a
    // stored 7 stays 7 in the property.
    if (sourceObject)
        currentIndex = indexWithinOptions(sourceObject->property(name.toLatin1().constData()).toInt());
    // Until a derived class sets lists per unit, the shown options are the source values
    // themselves.
    enumListInDisplayUnit = enumList;
    maxIndex = enumList.size() - 1;
    sourceValid = isPropertyValid();
}

void EnumPropertyInfo::fillEnumLists(const QString& listText, const QString& labelText)
{
    if (namesInformationList(listText))
        return;
    // Splitting an empty text still yields one empty option, so the list then has size 1, not 0.
    enumList = listText.split(QLatin1Char(';'));
    if (!labelText.isEmpty())
        enumListToDisplay = QString(labelText).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(';'));
}

int EnumPropertyInfo::indexWithinOptions(int index) const
{
    // An empty list also gives 0, so callers read with value(), which returns an empty string
    // where at() would fail.
    return index < 0 || index >= enumList.size() ? 0 : index;
}

QString EnumPropertyInfo::getCurrentValue() const
{
    return enumList.value(currentIndex);
}

QString EnumPropertyInfo::getCurrentValueToDisplay() const
{
    return enumListInDisplayUnit.value(currentIndex);
}

QString EnumPropertyInfo::currentDisplayTextInUnit(const QString& shownUnit) const
{
    // Works on a local copy; getCurrentDisplayText() instead stores the corrected index.
    const int index = indexWithinOptions(currentIndex);
    if (!enumListToDisplay.isEmpty())
        return enumListToDisplay.value(index);
    return shownOption(optionsInUnit(shownUnit).value(index));
}

QStringList EnumPropertyInfo::optionsInUnit(const QString&) const
{
    return enumListInDisplayUnit;
}

QString EnumPropertyInfo::valueOfOption(int index) const
{
    return enumList.value(indexWithinOptions(index));
}

QString EnumPropertyInfo::getCurrentDisplayText()
{
    currentIndex = indexWithinOptions(currentIndex);
    if (!enumListToDisplay.isEmpty())
        return enumListToDisplay.value(currentIndex);
    return shownOption(enumListInDisplayUnit.value(currentIndex));
}

QString EnumPropertyInfo::getText()
{
    // The alternative text wins even while the property is invalid.
    if (useAlternativeText)
        return alternativeText;
    if (!isPropertyValid())
        return QStringLiteral("-/-");
    return getCurrentDisplayText() + QLatin1Char(' ') + displayUnit;
}

QStringList EnumPropertyInfo::getAllowedValuesToDisplay() const
{
    QStringList allowed;
    for (int index = 0; index <= maxIndex; ++index) {
        if (excludedIndexes.contains(index))
            continue;
        // With excluded options, positions in the result are not option indexes: of m;ft;fm
        // without index 1, "fm" is at position 1 but is option 2. Select by text, not by position.
        allowed.append(enumListToDisplay.isEmpty() ? shownOption(enumListInDisplayUnit.value(index))
                                                   : enumListToDisplay.value(index));
    }
    return allowed;
}

void EnumPropertyInfo::setCurrentIndex(int index)
{
    // Corrected before the comparison, so that an invalid index while option 0 is current writes
    // nothing.
    index = indexWithinOptions(index);
    if (index == currentIndex)
        return;
    currentIndex = index;
    writeCurrentIndex();
}

void EnumPropertyInfo::writeCurrentIndex()
{
    writeSourceProperty(QVariant(currentIndex), getCurrentDisplayText());
}

void EnumPropertyInfo::setCurrentValue(const QString& value)
{
    // An unknown value gives -1 from indexOf() and so selects option 0; the two setters below
    // behave alike.
    setCurrentIndex(enumList.indexOf(value));
}

void EnumPropertyInfo::setCurrentValueToDisplay(const QString& value)
{
    setCurrentIndex(enumListInDisplayUnit.indexOf(value));
}

void EnumPropertyInfo::setCurrentValueFromDisplayText(const QString& text)
{
    if (!enumListToDisplay.isEmpty()) {
        setCurrentIndex(enumListToDisplay.indexOf(text));
        return;
    }
    // Reverses shownOption(): "a_b c" becomes "a__b c" and then "a__b_c". Blanks must come second,
    // or the underscores made from them would be doubled too.
    setCurrentValueToDisplay(QString(text).replace(QLatin1Char('_'), QLatin1String("__")).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void EnumPropertyInfo::setNextValue(bool ignoreInversion)
{
    step(invertedNextAndPrevious && !ignoreInversion ? Step::Previous : Step::Next);
}

void EnumPropertyInfo::setPreviousValue(bool ignoreInversion)
{
    step(invertedNextAndPrevious && !ignoreInversion ? Step::Next : Step::Previous);
}

// Every option from 0 to the maximum is tried at most once; when all of them are excluded the index stays.
void EnumPropertyInfo::step(Step direction)
{
    // With a maximum of -1 this is 0 and the loop is skipped, which also avoids a modulo by zero.
    // With a maximum of 2, Next from 2 gives 0 and Previous from 0 gives 2; if 1 is excluded, Next
    // from 0 gives 2.
    const int options = maxIndex + 1;
    int index = currentIndex;
    int target = currentIndex;
    for (int tries = 0; tries < options; ++tries) {
        if (direction == Step::Next)
            index = (index + 1) % options;
        else
            index = index - 1 < 0 ? maxIndex : index - 1;
        if (!excludedIndexes.contains(index)) {
            target = index;
            break;
        }
    }
    currentIndex = target;
    // Written even when the index did not move, unlike in setCurrentIndex().
    writeCurrentIndex();
}

// A maximum beyond the options (a received setting drives it) limits nothing: it is the last option, so
// that stepping and the list of allowed options never go past the options there are.
void EnumPropertyInfo::setMaxIndex(int maximum, bool validate)
{
    // For an empty list this is -1, the value that stands for no options.
    maxIndex = maximum < 0 || maximum >= enumList.size() ? enumList.size() - 1 : maximum;
    if (validate)
        validateCurrentIndex();
}

void EnumPropertyInfo::setExcludedIndexes(const QList<int>& indexes, bool validate)
{
    excludedIndexes = indexes;
    if (validate)
        validateCurrentIndex();
}

// Every allowed index on the way up is selected in turn, so the highest one stays.
void EnumPropertyInfo::validateCurrentIndex()
{
    if (!excludedIndexes.contains(currentIndex) && currentIndex <= maxIndex)
        return;
    if (enumList.isEmpty() || maxIndex < 0)
        return;
    for (int index = 0; index < enumList.size() && index <= maxIndex; ++index) {
        // Each selection is written to the source: from index 3 with a maximum of 2 and nothing
        // excluded, 0, 1 and 2 are written in turn. If all are excluded, the index stays.
        if (!excludedIndexes.contains(index))
            setCurrentIndex(index);
    }
}

void EnumPropertyInfo::readValueFromSourceProperty(QVariant variant)
{
    const int index = variant.toInt();
    // A change of validity must refresh the views even when the index is the same. The raw index
    // is compared, so one outside the options does not match the corrected index and is shown
    // again.
    if (index == currentIndex && sourceValid == isPropertyValid())
        return;
    currentIndex = indexWithinOptions(index);
    showValue(getCurrentDisplayText());
    sourceValid = isPropertyValid();
}

void EnumPropertyInfo::updateGUI()
{
    // The lists must be renewed first, since the text is taken from them.
    updateEnumListForUnit();
    showValue(getCurrentDisplayText());
}

void EnumPropertyInfo::updateEnumListForUnit()
{
}

void EnumPropertyInfo::addReverseButton(QAbstractButton* reverseButton)
{
    // A second connection would send each press twice.
    if (reverseButtons.contains(reverseButton))
        return;
    reverseButtons.append(reverseButton);
    connect(reverseButton, &QAbstractButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
    connect(reverseButton, &QAbstractButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
}

void EnumPropertyInfo::removeReverseButton(QAbstractButton* reverseButton)
{
    if (!reverseButtons.removeOne(reverseButton))
        return;
    disconnect(reverseButton, &QAbstractButton::pressed, this, &EnumPropertyInfo::reverseButtonPressed);
    disconnect(reverseButton, &QAbstractButton::released, this, &EnumPropertyInfo::reverseButtonReleased);
}

void EnumPropertyInfo::buttonPressed()
{
    // Forward and Reverse tell the receiver which of the two buttons was used; the descriptor
    // itself does not step.
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoPressed(this, Forward);
}

void EnumPropertyInfo::buttonReleased()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoReleased(this, Forward);
}

void EnumPropertyInfo::reverseButtonPressed()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoPressed(this, Reverse);
}

void EnumPropertyInfo::reverseButtonReleased()
{
    emit getSignalEmitter()->signalButtonOfEnumPropertyInfoReleased(this, Reverse);
}
