#ifndef HISTORYHEADERERROR_H
#define HISTORYHEADERERROR_H

// Result of checking a history file header read from a file.
enum class HistoryHeaderError
{
    None = 0,
    WrongToken = 1,
    WrongMajorVersion = 2,
    WrongMinorVersion = 3
};

#endif // HISTORYHEADERERROR_H
