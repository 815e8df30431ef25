#ifndef MARKTYPES_H
#define MARKTYPES_H

// The group of an event mark, as the mark-type settings select it ("Alert;Basic;Other;All").
enum class MarkGroup
{
    Alert = 0, // alarms, alerts, warnings, manual marks, reboots
    Basic = 1, // range changes and setting changes without "auto"
    Other = 2, // changes by the auto functions
    All = 3    // selector only: every mark
};

// The kind of an event mark: its line colour, and the protection of reboot marks.
enum class MarkKind
{
    Alarm = 0,
    Warning = 1,
    Reboot = 2,
    Manual = 3,
    Setting = 4,
    Auto = 5
};

#endif // MARKTYPES_H
