#ifndef KEYEVENTINFO_H
#define KEYEVENTINFO_H

#include <QMetaType>
#include <QString>

// One key of the on-screen keyboards: the event type (QEvent::KeyPress for every on-screen key), the key
// code (a Qt::Key value or the Unicode value of the character shown) and the text the key types.
// Signals and slots name the type "KeyEventInfo"; it is registered as a metatype when the library loads.
struct KeyEventInfo {
    int type = 0;
    int key = 0;
    QString text;

    KeyEventInfo() = default;
    KeyEventInfo(int type, int key, const QString& text)
        : type(type)
        , key(key)
        , text(text)
    {
    }

    bool operator==(const KeyEventInfo& other) const
    {
        return type == other.type && key == other.key && text == other.text;
    }
    bool operator!=(const KeyEventInfo& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(KeyEventInfo)

#endif // KEYEVENTINFO_H
