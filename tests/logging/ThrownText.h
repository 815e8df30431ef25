#ifndef THROWNTEXT_H
#define THROWNTEXT_H

#include <QString>

// The character string that `call` throws, or a null text when it returns.
template <typename Call>
QString thrownText(Call call)
{
    try {
        call();
    } catch (const char* text) {
        return QString::fromLatin1(text);
    }
    return QString();
}

#endif // THROWNTEXT_H
