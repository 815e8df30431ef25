/*
 * Describes one runtime page as int properties, each with a getter, a setter slot and a change
 * signal, so they can be reached by name through Qt's property system as well as by direct calls.
 * The class info beside them carries the type, the choices and mostly a default as text, while the
 * members hold just the chosen number. Beside the properties stands a list of three operator
 * values, which is no property itself but decides what serialize() writes for Information1 to
 * Information3.
 */
#ifndef ESRUNTIMESCREENSETUP_H
#define ESRUNTIMESCREENSETUP_H

#include "data/LocalSerializableClass.h"

// Layout and content of one runtime page (pages A to D). The information and bottom-bar values index the
// runtime-information lists named in their metadata.
class ESRuntimeScreenSetup : public LocalSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int ShowPage READ getShowPage WRITE setShowPage NOTIFY ShowPageChanged)
    Q_PROPERTY(int ShowMarks READ getShowMarks WRITE setShowMarks NOTIFY ShowMarksChanged)
    Q_PROPERTY(int MarkTypeToShow READ getMarkTypeToShow WRITE setMarkTypeToShow NOTIFY MarkTypeToShowChanged)
    Q_PROPERTY(int Echogram1 READ getEchogram1 WRITE setEchogram1 NOTIFY Echogram1Changed)
    Q_PROPERTY(int Echogram2 READ getEchogram2 WRITE setEchogram2 NOTIFY Echogram2Changed)
    Q_PROPERTY(int EchogramSplit READ getEchogramSplit WRITE setEchogramSplit NOTIFY EchogramSplitChanged)
    Q_PROPERTY(int DigitalFontSize READ getDigitalFontSize WRITE setDigitalFontSize NOTIFY DigitalFontSizeChanged)
    Q_PROPERTY(int DepthValue READ getDepthValue WRITE setDepthValue NOTIFY DepthValueChanged)
    Q_PROPERTY(int PicSpeed READ getPicSpeed WRITE setPicSpeed NOTIFY PicSpeedChanged)
    Q_PROPERTY(int EchoColour READ getEchoColour WRITE setEchoColour NOTIFY EchoColourChanged)
    Q_PROPERTY(int Information READ getInformation WRITE setInformation NOTIFY InformationChanged)
    Q_PROPERTY(int Information1 READ getInformation1 WRITE setInformation1 NOTIFY Information1Changed)
    Q_PROPERTY(int Information2 READ getInformation2 WRITE setInformation2 NOTIFY Information2Changed)
    Q_PROPERTY(int Information3 READ getInformation3 WRITE setInformation3 NOTIFY Information3Changed)
    Q_PROPERTY(int Information4 READ getInformation4 WRITE setInformation4 NOTIFY Information4Changed)
    Q_PROPERTY(int Information5 READ getInformation5 WRITE setInformation5 NOTIFY Information5Changed)
    Q_PROPERTY(int BottomBars READ getBottomBars WRITE setBottomBars NOTIFY BottomBarsChanged)
    Q_PROPERTY(int BottomBar1 READ getBottomBar1 WRITE setBottomBar1 NOTIFY BottomBar1Changed)
    Q_PROPERTY(int BottomBar2 READ getBottomBar2 WRITE setBottomBar2 NOTIFY BottomBar2Changed)
    Q_PROPERTY(int BottomBar3 READ getBottomBar3 WRITE setBottomBar3 NOTIFY BottomBar3Changed)

    Q_CLASSINFO("ShowPage", "type=enum name=ShowPage enumList=ON;off isLocal=true defaultValue=0")
    Q_CLASSINFO("ShowMarks", "type=enum name=ShowMarks nameToDisplay=Show_Marks enumList=None;Lines;Info;Full isLocal=true defaultValue=1")
    Q_CLASSINFO("MarkTypeToShow", "type=enum name=MarkTypeToShow nameToDisplay=Mark_Type enumList=Alert;Basic;Other;All isLocal=true defaultValue=0")
    Q_CLASSINFO("Echogram1", "type=enum name=Echogram1 enumList=Connector_1;Connector_2 isLocal=true defaultValue=0")
    Q_CLASSINFO("Echogram2", "type=enum name=Echogram2 enumList=Connector_1;Connector_2;Off isLocal=true defaultValue=1")
    Q_CLASSINFO("EchogramSplit", "type=enum name=EchogramSplit enumList=Vertical;Horizontal isLocal=true")
    Q_CLASSINFO("DigitalFontSize", "type=enum name=DigitalFontSize enumList=Small;Large;Very_Large;Extra_Large isLocal=true defaultValue=3")
    Q_CLASSINFO("DepthValue", "type=enum name=DepthValue enumList=Blw_Transducer;Blw_Surface;Blw_Keel isLocal=true defaultValue=0")
    Q_CLASSINFO("PicSpeed", "type=enum name=PicSpeed nameToDisplay=PIC_Speed enumList=5_min;10_min;15_min;30_min;1_hr;12_hr;24_hr defaultValue=2 isLocal=true")
    Q_CLASSINFO("EchoColour", "type=enum name=EchoColour nameToDisplay=Echo_Colour enumList=Brown;Orange;Yellow;Grey isLocal=true")
    Q_CLASSINFO("Information", "type=enum name=Information enumList=Fix;Slide isLocal=true defaultValue=0")
    Q_CLASSINFO("Information1", "type=runtimeSetupInfoEnum name=Information1 enumList=RuntimeInformation isLocal=true defaultValue=9")
    Q_CLASSINFO("Information2", "type=runtimeSetupInfoEnum name=Information2 enumList=RuntimeInformation isLocal=true defaultValue=13")
    Q_CLASSINFO("Information3", "type=runtimeSetupInfoEnum name=Information3 enumList=RuntimeInformation isLocal=true defaultValue=14")
    Q_CLASSINFO("Information4", "type=runtimeSetupInfoEnum name=Information4 enumList=RuntimeInformation isLocal=true defaultValue=0")
    Q_CLASSINFO("Information5", "type=runtimeSetupInfoEnum name=Information5 enumList=RuntimeInformation isLocal=true defaultValue=11")
    Q_CLASSINFO("BottomBars", "type=enum name=BottomBars enumList=Fix;Slide isLocal=true defaultValue=0")
    Q_CLASSINFO("BottomBar1", "type=runtimeSetupInfoEnum name=BottomBar1 enumList=RangeBottomBarsInformation enumListToDisplay=Range isLocal=true defaultValue=0")
    Q_CLASSINFO("BottomBar2", "type=runtimeSetupInfoEnum name=BottomBar2 enumList=BottomBarsInformation isLocal=true defaultValue=3")
    Q_CLASSINFO("BottomBar3", "type=runtimeSetupInfoEnum name=BottomBar3 enumList=BottomBarsInformation isLocal=true defaultValue=8")

public:
    // The int members start at 0 whatever the metadata says: right after construction Information1
    // is 0, not its default of 9. The metadata defaults have to be applied in a later step.
    explicit ESRuntimeScreenSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // The number is a position in the list "ON;off" counted from 0, so 0 means ON and 1 means off.
    // Testing it like a bool would give the reverse.
    int getShowPage() const;
    // Has four levels, not two: 0 is None, and the default 1 is Lines.
    int getShowMarks() const;
    int getMarkTypeToShow() const;
    int getEchogram1() const;
    // Has a third choice, Off at 2, which Echogram1 lacks. The default 1 is Connector_2.
    int getEchogram2() const;
    // The metadata gives no default here, so the member's initial 0, Vertical, is the one starting
    // value this class states.
    int getEchogramSplit() const;
    // A step from 0 (Small) to 3 (Extra_Large, the default), not a size in points or pixels.
    int getDigitalFontSize() const;
    int getDepthValue() const;
    // A position in the list, not a time: the default 2 stands for 15_min and 4 for 1_hr.
    int getPicSpeed() const;
    // Like EchogramSplit it has no default in the metadata; the initial 0 is Brown.
    int getEchoColour() const;
    // Chooses between Fix (0) and Slide (1). Unlike Information1 to Information5, it does not
    // index the RuntimeInformation list.
    int getInformation() const;
    // Returns what is shown now, as do the getters for Information2 and Information3. To get the
    // operator's own choice, look at getOperatorInformations() first and use this value if that
    // list is empty.
    int getInformation1() const;
    int getInformation2() const;
    int getInformation3() const;
    int getInformation4() const;
    int getInformation5() const;
    // Fix or Slide for the bottom bars, with the same numbering as Information.
    int getBottomBars() const;
    // Indexes RangeBottomBarsInformation, whereas BottomBar2 and BottomBar3 index
    // BottomBarsInformation. A number should not be copied from one to the other without checking
    // both lists.
    int getBottomBar1() const;
    int getBottomBar2() const;
    int getBottomBar3() const;

    // Set by the dimming screen while it writes a preset's echo colour into pages A to C; never saved.
    bool changedByDimmingScreen = false;

    // While the automatic functions are off the runtime pages show power, gain and TVG in the places of
    // Information1 to Information3. The operator's own three values are kept here meanwhile and are what the
    // settings file holds; an empty list (the default) means the values shown are the operator's.
    void setOperatorInformations(const QList<int>& values);
    // Returns either an empty list or three values in the order Information1, Information2,
    // Information3.
    QList<int> getOperatorInformations() const;

    // Cannot be const, because it changes the three information members during the call and then
    // puts them back. Another thread reading them in that time could see the operator's values.
    QString serialize() override;

public slots:
    // The slot names are also the WRITE entries of the properties above, so a write by property
    // name runs the same code and emits the same signal.
    void setShowPage(int value);
    void setShowMarks(int value);
    void setMarkTypeToShow(int value);
    void setEchogram1(int value);
    void setEchogram2(int value);
    void setEchogramSplit(int value);
    // The one setter here that stays silent when the value does not change.
    void setDigitalFontSize(int value);
    void setDepthValue(int value);
    void setPicSpeed(int value);
    void setEchoColour(int value);
    void setInformation(int value);
    void setInformation1(int value);
    void setInformation2(int value);
    void setInformation3(int value);
    void setInformation4(int value);
    void setInformation5(int value);
    void setBottomBars(int value);
    void setBottomBar1(int value);
    void setBottomBar2(int value);
    void setBottomBar3(int value);

signals:
    // These signals carry the value just stored. Neither setOperatorInformations() nor serialize()
    // emits them, so a listener is not told when the kept list changes.
    void ShowPageChanged(int value);
    void ShowMarksChanged(int value);
    void MarkTypeToShowChanged(int value);
    void Echogram1Changed(int value);
    void Echogram2Changed(int value);
    void EchogramSplitChanged(int value);
    void DigitalFontSizeChanged(int value);
    void DepthValueChanged(int value);
    void PicSpeedChanged(int value);
    void EchoColourChanged(int value);
    void InformationChanged(int value);
    void Information1Changed(int value);
    void Information2Changed(int value);
    void Information3Changed(int value);
    void Information4Changed(int value);
    void Information5Changed(int value);
    void BottomBarsChanged(int value);
    void BottomBar1Changed(int value);
    void BottomBar2Changed(int value);
    void BottomBar3Changed(int value);

private:
    // These zeros are applied after the base constructor has run, so nothing that constructor
    // might write here would last.
    int m_ShowPage = 0;
    int m_ShowMarks = 0;
    int m_MarkTypeToShow = 0;
    int m_Echogram1 = 0;
    int m_Echogram2 = 0;
    int m_EchogramSplit = 0;
    int m_DigitalFontSize = 0;
    int m_DepthValue = 0;
    int m_PicSpeed = 0;
    int m_EchoColour = 0;
    int m_Information = 0;
    int m_Information1 = 0;
    int m_Information2 = 0;
    int m_Information3 = 0;
    int m_Information4 = 0;
    int m_Information5 = 0;
    int m_BottomBars = 0;
    int m_BottomBar1 = 0;
    int m_BottomBar2 = 0;
    int m_BottomBar3 = 0;
    // Written by setOperatorInformations() alone. As it is not a Q_PROPERTY, code that walks the
    // declared properties does not meet it.
    QList<int> operatorInformations;
};

#endif // ESRUNTIMESCREENSETUP_H
