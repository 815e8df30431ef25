/*
 * Joins list elements into one text: {3, 5} becomes "3;5". An empty list gives an empty text, as
 * chop on an empty string does nothing.
 */
#ifndef SERIALIZELIST_H
#define SERIALIZELIST_H

#include <QDebug>
#include <QList>
#include <QString>
#include <QVariant>

// List values as text: each element followed by ";", the final separator removed.

inline QString serializeList(const QList<int>& list)
{
    QString text;
    for (int value : list)
        text += QVariant(value).toString() + QLatin1Char(';');
    text.chop(1);
    return text;
}

inline QString serializeList(const QList<QString>& list)
{
    QString text;
    for (const QString& value : list) {
        // The throw is a const char*, not a std::exception, so only a matching or catch-all
        // handler stops it.
        if (value.isEmpty()) {
            qDebug() << "Serialization is not possible!"
                     << "TODO: write appropriate else if statement to support list[i] type!";
            throw "Serialization is not possible!";
        }
        text += value + QLatin1Char(';');
    }
    text.chop(1);
    return text;
}

#endif // SERIALIZELIST_H
