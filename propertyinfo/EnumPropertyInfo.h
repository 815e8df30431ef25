#ifndef ENUMPROPERTYINFO_H
#define ENUMPROPERTYINFO_H

#include <QList>
#include <QStringList>

#include "propertyinfo/SetupPropertyInfo.h"

// The descriptor of an option-list setting: an int property holding the index of the chosen option, the
// options given by the metadata ("enumList=m;ft;fm", labels by "enumListToDisplay=", "_" shown as a
// blank). Every change made through it writes the index, hands it to the source object's serialisation and
// refreshes its views; a change of the property from elsewhere is only shown.
class EnumPropertyInfo : public SetupPropertyInfo
{
    Q_OBJECT
public:
    EnumPropertyInfo(const QString& metadata, QObject* sourceObject);
    EnumPropertyInfo(const SettingMetadataText& metadata, QObject* sourceObject);

    // The display text of the current option, a blank and the shown unit; "-/-" while the property is invalid.
    QString getText() override;
    void updateGUI() override;

    int getCurrentIndex() const { return currentIndex; }
    QString getCurrentValue() const;
    QString getCurrentValueToDisplay() const;
    QString getCurrentDisplayText();
    // The display text the current option will have once the shown unit is `unit`.
    QString currentDisplayTextInUnit(const QString& unit) const;
    // The value of the option at the index; an index outside the options is option 0.
    QString valueOfOption(int index) const;
    bool isBidirectionalChange() const { return bidirectionalChange; }
    bool isOnlyLongPress() const { return onlyLongPress; }
    // The display texts of the options from 0 to the maximum index that are not excluded.
    QStringList getAllowedValuesToDisplay() const;

    // An index outside the options selects option 0; the current index changes nothing.
    void setCurrentIndex(int index);
    void setCurrentValue(const QString& value);
    void setCurrentValueToDisplay(const QString& value);
    void setCurrentValueFromDisplayText(const QString& text);
    // One allowed option forward or backward, wrapping at the maximum index; always writes and notifies.
    void setNextValue(bool ignoreInversion);
    void setPreviousValue(bool ignoreInversion);

    // A negative maximum, or one beyond the options, means the last option.
    void setMaxIndex(int maximum, bool validate);
    int getMaxIndex() const { return maxIndex; }
    void setExcludedIndexes(const QList<int>& indexes, bool validate);
    QList<int> getExcludedIndexes() const { return excludedIndexes; }
    // Moves a current index that is excluded or above the maximum to the highest allowed one.
    void validateCurrentIndex();

    void addReverseButton(QAbstractButton* reverseButton);
    void removeReverseButton(QAbstractButton* reverseButton);

protected slots:
    void readValueFromSourceProperty(QVariant variant) override;

public slots:
    void buttonPressed() override;
    void buttonReleased() override;
    void reverseButtonPressed();
    void reverseButtonReleased();

protected:
    // Re-derives the lists for the shown unit; nothing here.
    virtual void updateEnumListForUnit();
    // The options as shown in the unit: here those shown now.
    virtual QStringList optionsInUnit(const QString& unit) const;
    void fillEnumLists(const QString& listText, const QString& labelText);

    QStringList enumList;
    QStringList enumListToDisplay;
    QStringList enumListInDisplayUnit;
    int currentIndex = 0;
    int maxIndex = -1;
    QList<int> excludedIndexes;
    bool bidirectionalChange = true;
    bool invertedNextAndPrevious = false;
    bool onlyLongPress = false;
    QList<QAbstractButton*> reverseButtons;

private:
    enum class Step { Next, Previous };
    void step(Step direction);
    int indexWithinOptions(int index) const;
    void writeCurrentIndex();
};

#endif // ENUMPROPERTYINFO_H
