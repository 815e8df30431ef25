/*
 * Builds the network configuration as plain strings: a loopback part with two aliases, and a full
 * text that appends eth0 and eth1 to it, so an edit to the loopback part changes both.
 */
#ifndef BOARDTEXTS_H
#define BOARDTEXTS_H

#include <QString>

// The board's network configuration texts, written out by hand.
inline QString handWrittenLoopbackText()
{
    // Ends with one line feed and no blank lines; the full text adds the separating blank lines
    // itself.
    return "auto lo\n"
           "iface lo inet loopback\n"
           "\n"
           "\n"
           "auto lo:1\n"
           "iface lo:1 inet static\n"
           "address 127.0.0.2\n"
           "netmask 255.0.0.0\n"
           "gateway 127.0.0.0\n"
           "\n"
           "\n"
           "auto lo:2\n"
           "iface lo:2 inet static\n"
           "address 127.0.0.3\n"
           "netmask 255.0.0.0\n"
           "gateway 127.0.0.0\n";
}

// Only the address of eth0 varies; its netmask and gateway stay fixed, whatever address is passed.
inline QString handWrittenFullText(const QString& eth0Address = "10.31.1.97")
{
    // The two leading line feeds become the two blank lines before eth0. Unlike the loopback text,
    // the result ends without a line feed, which matters in an exact comparison.
    return handWrittenLoopbackText() + "\n"
                                       "\n"
                                       "auto eth0\n"
                                       "iface eth0 inet static\n"
                                       "address " + eth0Address + "\n"
                                       "netmask 255.255.255.0\n"
                                       "gateway 10.31.1.1\n"
                                       "\n"
                                       "\n"
                                       "auto eth1\n"
                                       "iface eth1 inet static\n"
                                       "address 10.31.1.98\n"
                                       "netmask 255.255.255.0";
}

#endif // BOARDTEXTS_H
