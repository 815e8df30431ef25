#ifndef ACCEPTEDCOMMANDSOURCES_H
#define ACCEPTEDCOMMANDSOURCES_H

#include <QString>
#include <QStringList>

// The SFIs whose alert commands are carried out; empty until its owner sets it.
// Belongs to the alert engine, which the control unit never constructs: the junction box evaluates the
// alerts, and this unit only lists them in the alert panel (AlarmWidget).
class AcceptedCommandSources
{
public:
    QStringList getSources() const { return sources; }
    void setSources(const QStringList& list) { sources = list; }

    // True for a listed source; any other is named on the debug stream.
    bool accepts(const QString& source) const;

private:
    QStringList sources;
};

#endif // ACCEPTEDCOMMANDSOURCES_H
