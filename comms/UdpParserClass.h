#ifndef UDPPARSERCLASS_H
#define UDPPARSERCLASS_H

#include <QByteArray>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QStringList>

// Header of every sentence datagram: these five characters, then a NUL byte.
inline const QLatin1String sentenceDatagramHeader("UdPbC");

// The IEC 61162-450 sentence datagram:
//   "UdPbC" NUL, then per line: "\" g:a-b-c,s:SSSSSS[,d:DDDDDD...],n:N[,t:TEXT] "*" hh "\" sentence
// where hh is the XOR of the block between the opening "\" and "*". Every operation is static; a failed
// check returns a negative code and writes its message and the examined text to the debug stream.
// Fields of a datagram are looked up inside TAG blocks only, never in sentence text.
class UdpParserClass : public QObject
{
    Q_OBJECT
public:
    // Outcome of the check a receiver applies to each line of a datagram.
    enum LineCheck {
        LineGood = 0,
        LineWithoutTagBlock, // no opening or closing "\", or a block over 80 characters
        LineChecksumFault,   // checksum missing, "*" misplaced, or checksum wrong
        LineFieldFault       // a bad "s:", "n:" or "d:" field
    };

    // Checks of one TAG block (the text between the two "\", checksum included).
    // 0; -1 no "s:"; -2 value without end; -3 value not 6 characters.
    static int checkSourceTag(const QString& tagBlock);
    // 0; -1 no "n:"; -2 value without end; -3 not an integer; -4 outside 1..999.
    static int checkLineTag(const QString& tagBlock);
    // 1 no "d:" at all; 0 every "d:" good; -2 a value without end; -3 a value not 6 characters.
    static int checkDestinationTag(const QString& tagBlock);

    static LineCheck checkLine(const QByteArray& line);

    // The TAG block of the datagram's last line when it holds "s:" and "n:", else "".
    static QString getTagBlock(const QByteArray& datagram);
    static int checkSourceTagOfDatagram(const QByteArray& datagram);
    static int checkLineTagOfDatagram(const QByteArray& datagram);
    static int checkDestinationTagOfDatagram(const QByteArray& datagram);

    static QString getSourceSfi(const QByteArray& datagram);
    // The destinations of the datagram's first line.
    static QStringList getDestinationSfis(const QByteArray& datagram);
    static QString getLineNumber(const QByteArray& datagram);
    // a-b-c of the last block's "g:" ("1-1-1" without one), "-", and the first line count.
    static QString getGroupTag(const QByteArray& datagram);
    static bool checkTagChecksums(const QByteArray& datagram);
    static bool isAcknowledgement(const QByteArray& datagram);
    static bool isProprietary(const QByteArray& datagram);
    static QString getAcknowledgedTag(const QByteArray& datagram);

    // The opening "\" and the fields, without checksum. A text that is empty or "noTag" writes no "t:".
    static QString buildTagBlock(const QString& sourceSfi, const QStringList& destinationSfis, int sentenceNumber,
                                 int sentenceCount, const QString& text, int groupId, int lineCount);
    // The block, its checksum, the closing "\" and the sentence.
    static QString closeTagBlock(const QString& tagBlock, const QString& sentence);

    // Removes every "d:" field of the SFI and writes the changed blocks' checksums again.
    static void removeDestination(QByteArray& datagram, const QString& sfi);
    static QByteArray addDestination(const QByteArray& datagram, const QString& sfi);
    static QByteArray prependHeader(const QByteArray& bytes, const QString& header);
    // 0; -1 bad source; -2 bad destinations; -3 bad line count.
    static int validateDatagramTags(const QByteArray& datagram);
    static bool isDestinedTo(const QByteArray& datagram, const QString& sfi);
    static bool isSourceSfiInList(const QByteArray& datagram, const QStringList& sfis);
    // 0; -1 not addressed to the SFI; -2 source not in the list.
    static int checkDatagramAddressing(const QByteArray& datagram, const QString& sfi, const QStringList& sfis);
};

#endif // UDPPARSERCLASS_H
