#ifndef UDPERRORTYPES_H
#define UDPERRORTYPES_H

// Error codes of the IEC 61162-450 sentence datagrams. 78 is read only: the sum of the others.
enum NmeaOverUdpErrorType : int {
    UdpUnusedError70 = 70,
    UdpTagChecksumError = 71,     // a TAG block without checksum, with a misplaced "*" or a wrong checksum
    UdpTagFieldError = 72,        // a bad "s:", "n:" or "d:" field, a "g:" group size or id out of range
    UdpNoTagBlockError = 73,      // a line without TAG block, or one longer than 80 characters
    UdpSentenceTooLongError = 74, // a sentence over 82 characters received over UDP
    UdpDatagramTooLongError = 75, // a sentence datagram over 1460 bytes
    UdpSentenceError = 76,        // any other sentence error over UDP, or a datagram without sentence
    UdpIncompleteGroupError = 77, // a received sentence group dropped incomplete: expired, or too many held
    UdpErrorSum = 78,
    UdpHeaderError = 79           // a datagram not beginning with "UdPbC" and NUL
};

// Error codes of the binary image datagrams. 84 is read only: the sum of the others.
enum BinaryOverUdpErrorType : int {
    BinaryImageSizeError = 80,       // a joined image whose length differs from its descriptor
    BinaryMissingDatagramError = 81, // an image not complete in time
    BinaryHeaderError = 82,          // a rejected datagram header
    BinaryDatagramTooLongError = 83, // a binary datagram over 1460 bytes
    BinaryErrorSum = 84
};

#endif // UDPERRORTYPES_H
