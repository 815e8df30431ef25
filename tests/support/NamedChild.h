#ifndef NAMEDCHILD_H
#define NAMEDCHILD_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>

// Widgets of a form looked up by object name. A missing one fails the test, saying which child of which
// object is missing; inside a test function NAMED_CHILD and FOUND also stop the test function there, as
// QVERIFY does, so that nothing is done with a widget that is not there.

// Why `root` has no child named `name` of kind `kind`: "no QLabel value_label below button".
inline QByteArray noNamedChild(const QObject* root, const QString& name, const char* kind)
{
    const QString below = !root ? QStringLiteral("nothing")
                                : !root->objectName().isEmpty() ? root->objectName()
                                                                 : QString(root->metaObject()->className());
    return QStringLiteral("no %1 %2 below %3").arg(QString(kind), name, below).toUtf8();
}

// The child of `root` named `name` and of kind T, at any depth. When there is none the test fails at the
// caller's line and the answer is nullptr: a helper that hands it on leaves the stopping to its caller
// (FOUND, or a check of QTest::currentTestFailed()).
template <typename T = QWidget>
T* namedChild(const QObject* root, const QString& name, const char* file = __builtin_FILE(),
              int line = __builtin_LINE())
{
    T* found = root ? root->findChild<T*>(name) : nullptr;
    if (!found)
        QTest::qFail(noNamedChild(root, name, T::staticMetaObject.className()).constData(), file, line);
    return found;
}

// Inside a test function (or another function returning void): the value of `lookup`, a pointer that
// namedChild or a helper built on it gives; when it is null the test fails (if the lookup has not failed it
// already) and the function returns there. A statement expression, which GCC and Clang accept.
#define FOUND(lookup)                                                                                             \
    ({                                                                                                            \
        auto* found_ = (lookup);                                                                                  \
        if (!found_) {                                                                                            \
            if (!QTest::currentTestFailed())                                                                      \
                QTest::qFail("nothing found: " #lookup, __FILE__, __LINE__);                                      \
            return;                                                                                               \
        }                                                                                                         \
        found_;                                                                                                   \
    })

// Inside a test function: the child of `root` named `name` and of kind T; without one the test fails and the
// function returns there.
#define NAMED_CHILD(T, root, name) FOUND(namedChild<T>(root, name, __FILE__, __LINE__))

#endif // NAMEDCHILD_H
