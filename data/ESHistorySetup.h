/*
 * Exposes nine int settings through Qt's property system. A write by property name goes through
 * the WRITE setter, which fills the matching member and raises the NOTIFY signal, while a read
 * goes through the inline getter. Each property also has a class info text under the same name,
 * giving its kind and its choices or range. Only the spelling ties the two together, so a rename
 * must touch both. The setters do not consult these texts, so range checks have to happen before
 * the call.
 */
#ifndef ESHISTORYSETUP_H
#define ESHISTORYSETUP_H

#include "data/SetupSerializableClass.h"

// What the history, PDF and raw-data logging record and where, recording, and the per-channel
// new-file counters.
class ESHistorySetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Mode READ Mode WRITE setMode NOTIFY ModeChanged)
    Q_PROPERTY(int LogToDevice READ LogToDevice WRITE setLogToDevice NOTIFY LogToDeviceChanged)
    Q_PROPERTY(int LongTermLogging READ LongTermLogging WRITE setLongTermLogging NOTIFY LongTermLoggingChanged)
    Q_PROPERTY(int EchogramPdfLogging READ EchogramPdfLogging WRITE setEchogramPdfLogging NOTIFY EchogramPdfLoggingChanged)
    Q_PROPERTY(int MarksPdfLogging READ MarksPdfLogging WRITE setMarksPdfLogging NOTIFY MarksPdfLoggingChanged)
    Q_PROPERTY(int RawDataLogging READ RawDataLogging WRITE setRawDataLogging NOTIFY RawDataLoggingChanged)
    Q_PROPERTY(int Recording READ Recording WRITE setRecording NOTIFY RecordingChanged)
    Q_PROPERTY(int NewFileReadyCounterCh1 READ NewFileReadyCounterCh1 WRITE setNewFileReadyCounterCh1 NOTIFY NewFileReadyCounterCh1Changed)
    Q_PROPERTY(int NewFileReadyCounterCh2 READ NewFileReadyCounterCh2 WRITE setNewFileReadyCounterCh2 NOTIFY NewFileReadyCounterCh2Changed)

    Q_CLASSINFO("Mode", "type=enum name=Mode enumList=Loop;Stop")
    Q_CLASSINFO("LogToDevice", "type=enum name=LogToDevice nameToDisplay=Log_To_Device enumList=Internal;USB;SD")
    Q_CLASSINFO("LongTermLogging", "type=enum name=LongTermLogging nameToDisplay=Long_Term_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    Q_CLASSINFO("EchogramPdfLogging", "type=enum name=EchogramPdfLogging nameToDisplay=Echogram_PDF_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    Q_CLASSINFO("MarksPdfLogging", "type=enum name=MarksPdfLogging nameToDisplay=Marks_PDF_Logging enumList=None;Channel_1;Channel_2;Both_Ch defaultValue=3")
    Q_CLASSINFO("RawDataLogging", "type=enum name=RawDataLogging nameToDisplay=Raw_Data_Logging enumList=Loop;Stop")
    Q_CLASSINFO("Recording", "type=enum name=Recording nameToDisplay=Recording enumList=ON;off defaultValue=1")
    Q_CLASSINFO("NewFileReadyCounterCh1", "type=value name=NewFileReadyCounterCh1 nameToDisplay=NewFileReadyCounterCh1 defaultValue=0 validator=int;0;2147483647")
    Q_CLASSINFO("NewFileReadyCounterCh2", "type=value name=NewFileReadyCounterCh2 nameToDisplay=NewFileReadyCounterCh2 defaultValue=0 validator=int;0;2147483647")

public:
    // With both arguments defaulted this also serves as the default constructor, which Qt needs
    // for a value meta type. A parent, if given, deletes this object with itself.
    explicit ESHistorySetup(QObject* parent = nullptr, const QString& name = QStringLiteral("UNINITIALIZED"));
    // Exists for the value meta type only: the copy gets no name of its own and is refused.
    ESHistorySetup(const ESHistorySetup& other);

    int Mode() const { return m_Mode; }
    int LogToDevice() const { return m_LogToDevice; }
    // Holds a position in the enumList. Counted from 0, the list None;Channel_1;Channel_2;Both_Ch
    // makes the declared default 3 mean Both_Ch.
    int LongTermLogging() const { return m_LongTermLogging; }
    int EchogramPdfLogging() const { return m_EchogramPdfLogging; }
    int MarksPdfLogging() const { return m_MarksPdfLogging; }
    int RawDataLogging() const { return m_RawDataLogging; }
    // ON comes first in the enumList, so counted from 0 the value 0 is ON and 1 is off. Do not
    // test it like a bool.
    int Recording() const { return m_Recording; }
    // The validator's upper bound, 2147483647, is the largest 32-bit int, so a caller that counts
    // up must not add 1 to it.
    int NewFileReadyCounterCh1() const { return m_NewFileReadyCounterCh1; }
    int NewFileReadyCounterCh2() const { return m_NewFileReadyCounterCh2; }

    void setMode(int value);
    void setLogToDevice(int value);
    void setLongTermLogging(int value);
    void setEchogramPdfLogging(int value);
    void setMarksPdfLogging(int value);
    void setRawDataLogging(int value);
    void setRecording(int value);
    void setNewFileReadyCounterCh1(int value);
    void setNewFileReadyCounterCh2(int value);

signals:
    // The bodies of the signals are generated by moc; defining one by hand would clash at link
    // time.
    void ModeChanged(int value);
    void LogToDeviceChanged(int value);
    void LongTermLoggingChanged(int value);
    void EchogramPdfLoggingChanged(int value);
    void MarksPdfLoggingChanged(int value);
    void RawDataLoggingChanged(int value);
    void RecordingChanged(int value);
    void NewFileReadyCounterCh1Changed(int value);
    void NewFileReadyCounterCh2Changed(int value);

private:
    int m_Mode = 0;
    int m_LogToDevice = 0;
    // A new object holds 0 here, which is None, not the defaultValue=3 of the class info; that
    // text initializes nothing in this class.
    int m_LongTermLogging = 0;
    int m_EchogramPdfLogging = 0;
    int m_MarksPdfLogging = 0;
    int m_RawDataLogging = 0;
    int m_Recording = 0;
    int m_NewFileReadyCounterCh1 = 0;
    int m_NewFileReadyCounterCh2 = 0;
};

#endif // ESHISTORYSETUP_H
