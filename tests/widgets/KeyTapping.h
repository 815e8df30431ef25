#ifndef KEYTAPPING_H
#define KEYTAPPING_H

#include <QAbstractButton>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "widgets/KeyEventInfo.h"

// Touches on the on-screen keyboards. The keyboards type the key under the cursor when the finger is
// lifted, so each touch first puts the cursor where the finger is.

// The key named "key_<name>" below `keyboard` (letters by their lower-case letter, Backspace, Shift, Cancel,
// Enter, ABC, 123, Space, digits, "-" and "."); a missing key fails the test.
inline QAbstractButton* keyNamed(QWidget* keyboard, const QString& name)
{
    return namedChild<QAbstractButton>(keyboard, "key_" + name);
}

// A missing key (nullptr, the test failed by its lookup) is not tapped.
inline void tapKey(QAbstractButton* key)
{
    if (!key)
        return;
    const QPoint centre = key->rect().center();
    QCursor::setPos(key->mapToGlobal(centre));
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, centre);
}

inline void tapKeys(QWidget* keyboard, const QStringList& names)
{
    for (const QString& name : names) {
        QAbstractButton* key = keyNamed(keyboard, name);
        if (!key)
            return;
        tapKey(key);
    }
}

// Sends the finger's move to `pressed` (the key that holds the mouse) with the cursor over `target`.
inline void slideOnto(QAbstractButton* pressed, QWidget* target, QPoint targetPos = QPoint())
{
    if (targetPos.isNull())
        targetPos = target->rect().center();
    const QPoint global = target->mapToGlobal(targetPos);
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, pressed->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pressed, &move);
}

inline KeyEventInfo keyEventAt(const QSignalSpy& spy, int index)
{
    return spy.at(index).at(0).value<KeyEventInfo>();
}

inline QList<KeyEventInfo> keyEvents(const QSignalSpy& spy)
{
    QList<KeyEventInfo> events;
    for (const QList<QVariant>& arguments : spy)
        events.append(arguments.at(0).value<KeyEventInfo>());
    return events;
}

inline char* toString(const KeyEventInfo& event)
{
    return QTest::toString(QString("(%1, 0x%2, \"%3\")")
                               .arg(event.type)
                               .arg(event.key, 0, 16)
                               .arg(QString(event.text).replace("\r", "\\r")));
}

#endif // KEYTAPPING_H
