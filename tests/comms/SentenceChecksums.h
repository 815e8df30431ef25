#ifndef SENTENCECHECKSUMS_H
#define SENTENCECHECKSUMS_H

#include <QByteArray>

// The two characters behind every "*" of a TAG block ("\...*hh\") and of a sentence ("$...*hh", "!...*hh")
// set to its checksum, so that a changed datagram or line gets past the checksum checks to what lies behind
// them. A "*" without a start before it, or without two characters after it, is left as it is.
// A fuzz target runs this on every byte of an input: it goes through the bytes themselves, not through
// QByteArray::at() (checked in a debug build), and a fuzzing build leaves it without coverage, whose
// comparisons would only count the input's bytes, not what the unit does with them.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
inline QByteArray withRepairedChecksums(QByteArray bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    if (!bytes.contains('*'))
        return bytes;
    const int size = bytes.size();
    char* const text = bytes.data();
    int start = -1;
    bool inTagBlock = false;
    for (int i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\\') {
            inTagBlock = !inTagBlock;
            start = inTagBlock ? i + 1 : -1;
        } else if ((c == '$' || c == '!') && !inTagBlock) {
            start = i + 1;
        } else if (c == '*' && start >= 0 && i + 2 < size) {
            quint8 sum = 0;
            for (int j = start; j < i; ++j)
                sum ^= quint8(text[j]);
            text[i + 1] = digits[sum >> 4];
            text[i + 2] = digits[sum & 0xF];
            start = -1;
            i += 2;
        }
    }
    return bytes;
}

#endif // SENTENCECHECKSUMS_H
