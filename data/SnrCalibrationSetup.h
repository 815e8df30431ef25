/*
 * Holds the state of a signal-to-noise calibration as Qt properties, so that it can be read and
 * written by name through the meta-object. Settings, status and results live in fields, whereas
 * the five commands pass through as signals and leave no value behind. Each property name recurs
 * as the key of a class-info text, which describes the kind of value and its limits or choices,
 * and as the stem of its Changed signal, so a rename has to cover all three.
 */
#ifndef SNRCALIBRATIONSETUP_H
#define SNRCALIBRATIONSETUP_H

#include <QString>

#include "data/SetupSerializableClass.h"

// The signal-to-noise calibration that the junction box runs: channel choice, manual depths, the commands of
// the run, its status and progress, and the current and saved results per channel and frequency.
// A result text:  oldSnr_newSnr_statusLetter_comment   e.g. 37.0_00.0_U_Bottom.lost
class SnrCalibrationSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(double ManDepthCh1 READ getManDepthCh1 WRITE setManDepthCh1 NOTIFY ManDepthCh1Changed)
    Q_PROPERTY(double ManDepthCh2 READ getManDepthCh2 WRITE setManDepthCh2 NOTIFY ManDepthCh2Changed)
    Q_PROPERTY(int Ch1Selected READ getCh1Selected WRITE setCh1Selected NOTIFY Ch1SelectedChanged)
    Q_PROPERTY(int Ch2Selected READ getCh2Selected WRITE setCh2Selected NOTIFY Ch2SelectedChanged)
    Q_PROPERTY(int InitCalib READ getInitCalib WRITE setInitCalib NOTIFY InitCalibChanged)
    Q_PROPERTY(int GoToManualDepthEntry READ getGoToManualDepthEntry WRITE setGoToManualDepthEntry NOTIFY GoToManualDepthEntryChanged)
    Q_PROPERTY(int Start READ getStart WRITE setStart NOTIFY StartChanged)
    Q_PROPERTY(int Cancel READ getCancel WRITE setCancel NOTIFY CancelChanged)
    Q_PROPERTY(int AcceptCalib READ getAcceptCalib WRITE setAcceptCalib NOTIFY AcceptCalibChanged)
    Q_PROPERTY(int Status READ getStatus WRITE setStatus NOTIFY StatusChanged)
    Q_PROPERTY(int Progress READ getProgress WRITE setProgress NOTIFY ProgressChanged)
    Q_PROPERTY(QString Ch1LowResult READ getCh1LowResult WRITE setCh1LowResult NOTIFY Ch1LowResultChanged)
    Q_PROPERTY(QString Ch1HighResult READ getCh1HighResult WRITE setCh1HighResult NOTIFY Ch1HighResultChanged)
    Q_PROPERTY(QString Ch2LowResult READ getCh2LowResult WRITE setCh2LowResult NOTIFY Ch2LowResultChanged)
    Q_PROPERTY(QString Ch2HighResult READ getCh2HighResult WRITE setCh2HighResult NOTIFY Ch2HighResultChanged)
    Q_PROPERTY(QString Ch1LowSavedRes READ getCh1LowSavedRes WRITE setCh1LowSavedRes NOTIFY Ch1LowSavedResChanged)
    Q_PROPERTY(QString Ch1HighSavedRes READ getCh1HighSavedRes WRITE setCh1HighSavedRes NOTIFY Ch1HighSavedResChanged)
    Q_PROPERTY(QString Ch2LowSavedRes READ getCh2LowSavedRes WRITE setCh2LowSavedRes NOTIFY Ch2LowSavedResChanged)
    Q_PROPERTY(QString Ch2HighSavedRes READ getCh2HighSavedRes WRITE setCh2HighSavedRes NOTIFY Ch2HighSavedResChanged)

    Q_CLASSINFO("ManDepthCh1", "type=value name=ManDepthCh1 unit=m nameToDisplay=Manual_Depth_Ch_1 showStatus=true measurement=depth changeable=true defaultValue=0.0 validator=float;0.2;6000.0 alternativeText=Enter_Depth")
    Q_CLASSINFO("ManDepthCh2", "type=value name=ManDepthCh2 unit=m nameToDisplay=Manual_Depth_Ch_2 showStatus=true measurement=depth changeable=true defaultValue=0.0 validator=float;0.2;6000.0 alternativeText=Enter_Depth")
    Q_CLASSINFO("Ch1Selected", "type=enum name=Ch1Selected nameToDisplay=Ch1_Selected enumList=Yes;No")
    Q_CLASSINFO("Ch2Selected", "type=enum name=Ch2Selected nameToDisplay=Ch2_Selected enumList=Yes;No")
    Q_CLASSINFO("InitCalib", "type=enum name=InitCalib enumList=Ignore;Execute")
    Q_CLASSINFO("GoToManualDepthEntry", "type=enum name=GoToManualDepthEntry enumList=Ignore;Execute")
    Q_CLASSINFO("Start", "type=enum name=Start enumList=Ignore;Execute")
    Q_CLASSINFO("Cancel", "type=enum name=Cancel enumList=Ignore;Execute")
    Q_CLASSINFO("AcceptCalib", "type=enum name=AcceptCalib enumList=Ignore;Execute")
    Q_CLASSINFO("Status", "type=enum name=Status showStatus=true enumList=Waiting;ChannelSelection;ManualDepthEntry;Ready;Running;Finished")
    Q_CLASSINFO("Progress", "type=value name=Progress validator=int;0;100 unit=% defaultValue=0 measurement=other changeable=false")
    Q_CLASSINFO("Ch1LowResult", "type=value name=Ch1LowResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch1HighResult", "type=value name=Ch1HighResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch2LowResult", "type=value name=Ch2LowResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch2HighResult", "type=value name=Ch2HighResult isNumeric=false defaultValue=37.0_00.0_U_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch1LowSavedRes", "type=value name=Ch1LowSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch1HighSavedRes", "type=value name=Ch1HighSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch2LowSavedRes", "type=value name=Ch2LowSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")
    Q_CLASSINFO("Ch2HighSavedRes", "type=value name=Ch2HighSavedRes isNumeric=false defaultValue=37.0_37.0_N_Bottom.lost validator=regex;x")

public:
    // The base class builds the file name from the name, for example JB_Snr.txt for Snr, so two
    // objects of the same name would have the same file name.
    explicit SnrCalibrationSetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));

    // The getters are the READ side of the properties and return the field as it is, without
    // conversion or a check against the class info.
    double getManDepthCh1() const;
    double getManDepthCh2() const;
    int getCh1Selected() const;
    int getCh2Selected() const;
    // Returns 0 at all times, as do the getters of the other four commands, since no setter writes
    // their fields. Sending a command with serializeSinglePropertyByName would thus send 0; the 1
    // has to be given to serializeSingleProperty as its value.
    int getInitCalib() const;
    int getGoToManualDepthEntry() const;
    int getStart() const;
    int getCancel() const;
    int getAcceptCalib() const;
    int getStatus() const;
    int getProgress() const;
    QString getCh1LowResult() const;
    QString getCh1HighResult() const;
    QString getCh2LowResult() const;
    QString getCh2HighResult() const;
    QString getCh1LowSavedRes() const;
    QString getCh1HighSavedRes() const;
    QString getCh2LowSavedRes() const;
    QString getCh2HighSavedRes() const;

    // Takes the depth in metres and stores it as given. The range 0.2 to 6000.0 stands only in the
    // class info, so a caller that needs it kept has to validate before the write.
    void setManDepthCh1(double value);
    void setManDepthCh2(double value);
    void setCh1Selected(int value);
    void setCh2Selected(int value);
    // The command setters accept 1 as "Execute" and ignore 0. They can be called repeatedly
    // without a reset in between, because no earlier 1 is remembered.
    void setInitCalib(int value);
    void setGoToManualDepthEntry(int value);
    void setStart(int value);
    void setCancel(int value);
    void setAcceptCalib(int value);
    // The number is the position in the enumList of the class info, counted from 0: 0 is Waiting,
    // 3 is Ready and 5 is Finished. Inserting a state in the middle of that list would shift the
    // meaning of the numbers behind it.
    void setStatus(int value);
    // A percentage, 0 to 100 by the class info; the setter does not clamp it.
    void setProgress(int value);
    void setCh1LowResult(const QString& value);
    void setCh1HighResult(const QString& value);
    void setCh2LowResult(const QString& value);
    void setCh2HighResult(const QString& value);
    void setCh1LowSavedRes(const QString& value);
    void setCh1HighSavedRes(const QString& value);
    void setCh2LowSavedRes(const QString& value);
    void setCh2HighSavedRes(const QString& value);

signals:
    // Emitted only for a written 1, and before the matching Changed signal. Code that carries out
    // a command should connect here, because the Changed signals of the commands also fire for
    // other non-zero values.
    void InitCalibCommand();
    void GoToManualDepthEntryCommand();
    void StartCommand();
    void CancelCommand();
    void AcceptCalibCommand();

    // These are the NOTIFY signals of the properties. Those of the stored values fire on every
    // write, even of an equal value, so they tell of a write and not necessarily of a difference.
    void ManDepthCh1Changed(double value);
    void ManDepthCh2Changed(double value);
    void Ch1SelectedChanged(int value);
    void Ch2SelectedChanged(int value);
    // For the five commands the argument carries the written value while the property still reads
    // 0, so a slot must use the argument and not read the property.
    void InitCalibChanged(int value);
    void GoToManualDepthEntryChanged(int value);
    void StartChanged(int value);
    void CancelChanged(int value);
    void AcceptCalibChanged(int value);
    void StatusChanged(int value);
    void ProgressChanged(int value);
    void Ch1LowResultChanged(QString value);
    void Ch1HighResultChanged(QString value);
    void Ch2LowResultChanged(QString value);
    void Ch2HighResultChanged(QString value);
    void Ch1LowSavedResChanged(QString value);
    void Ch1HighSavedResChanged(QString value);
    void Ch2LowSavedResChanged(QString value);
    void Ch2HighSavedResChanged(QString value);

private:
    // Starts at 0.0, the defaultValue of the class info, which lies below the lowest depth the
    // validator text admits, 0.2.
    double manDepthCh1 = 0.0;
    double manDepthCh2 = 0.0;
    // Counted like the commands' lists, where 0 is the first entry, the list "Yes;No" makes 0 mean
    // selected and 1 not selected. Both channels therefore start as selected, and a test such as
    // "if (ch1Selected)" would read the choice the wrong way round.
    int ch1Selected = 0;
    int ch2Selected = 0;
    // This and the next four fields keep their initial 0 for the object's whole life. Storing a 1
    // in one would make its setter drop the next 1 as unchanged, and the command could not be
    // repeated.
    int initCalib = 0;
    int goToManualDepthEntry = 0;
    int start = 0;
    int cancel = 0;
    int acceptCalib = 0;
    int status = 0;
    int progress = 0;
    // The texts start empty; the defaultValue entries of the class info are not applied by the
    // constructor. In such a default, 37.0_00.0_U_Bottom.lost, the old ratio is 37.0, the new one
    // 00.0, the letter U and the comment Bottom.lost.
    QString ch1LowResult;
    QString ch1HighResult;
    QString ch2LowResult;
    QString ch2HighResult;
    // The saved results have the same text form as the current ones but fields and signals of
    // their own, so both sets can be shown side by side.
    QString ch1LowSavedRes;
    QString ch1HighSavedRes;
    QString ch2LowSavedRes;
    QString ch2HighSavedRes;
};

#endif // SNRCALIBRATIONSETUP_H
