#ifndef OPTIONINDEX_H
#define OPTIONINDEX_H

class QObject;

// An option index as a reader takes it. A record, a stored setup or a settings file stores a setting's
// index as it came; the reader that indexes its options with it reads one that is negative or not below
// the number of options as option 0. The first read of each such value writes one debug line
// "Option index <i> of <setting> outside its <n> options, read as option 0", for at most 16 values a setting.
class OptionIndex
{
public:
    static int withinOptions(int index, int optionCount, const char* setting);
    // The int property of the settings object, within the options of its metadata's "enumList=".
    static int read(const QObject* settings, const char* property);
    // A value of that property (as a change signal carries it), within the same options.
    static int within(const QObject* settings, const char* property, int value);
    // The number of entries of the property's "enumList=" (1 when its metadata has none).
    static int optionCount(const QObject* settings, const char* property);
};

#endif // OPTIONINDEX_H
