#ifndef RECEIVEDINPUTLINEFILTER_H
#define RECEIVEDINPUTLINEFILTER_H

#include "core/DebugLineLimiter.h"

// One limit for every debug line that received input causes, whichever file writes it. Installed as the Qt
// message handler in front of the handler in force, to which it hands every line it lets through.
//
// A line written while a ReceivedInputScope lives on its thread (the receive dispatch opens one around each
// received datagram, sentence or record), or by work that such a scope queued, is a received-input line: it
// is counted by its call site (type, source file and line; the text with its numbers as "#" where the build
// gives no place) in one DebugLineLimiter, ten lines a second a site, and cut to longestLine characters, as a
// received text may be long. Other lines are neither limited nor cut. Before the next line after a site's
// second, the site's count goes to the handler as
//   <n> more lines like this suppressed: <first line of that second, numbers as "#">
// So a qDebug() added anywhere on a receive path is limited without a word about it at the call.
//
// A terminal obeys the control characters of what it shows, and a received text may hold any: in every
// line the filter hands on, each control character (C0, DEL and C1) is written as "\x" and two hexadecimal
// digits ("\x1B" for ESC), received-input lines before they are cut. Lines outside received input keep their
// line feeds and tabs, the layout of the program's own multi-line texts.
class ReceivedInputLineFilter
{
public:
    static constexpr int longestLine = 200;

    // Puts the filter in front of the handler in force. The clock (null: the steady clock of the process)
    // is for tests; installing forgets every count.
    static void install(DebugLineLimiter::Clock clock = nullptr);
    // Puts back the handler that was in force at install.
    static void uninstall();
};

#endif // RECEIVEDINPUTLINEFILTER_H
