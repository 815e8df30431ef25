#include "core/DebugMessageHandler.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>

#include "core/PlatformLayer.h"

QMutex debugMessageMutex;

namespace {

QString typePrefix(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug: ");
    case QtWarningMsg:
        return QStringLiteral("Warning: ");
    case QtCriticalMsg:
        return QStringLiteral("Critical: ");
    case QtFatalMsg:
        return QStringLiteral("Fatal: ");
    case QtInfoMsg:
        break;
    }
    return QStringLiteral("Info: ");
}

} // namespace

void debugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&debugMessageMutex);
        const QString line = typePrefix(type) + message + QStringLiteral(" File: ")
                             + QString::fromLocal8Bit(context.file) + QStringLiteral(" Line: ")
                             + QString::number(context.line) + QStringLiteral(" Function: ")
                             + QString::fromLocal8Bit(context.function);
        const QByteArray text = line.toLocal8Bit();
        std::fprintf(stderr, "%s \n", text.constData());
        std::fflush(stderr);

        QFile file(PlatformLayer::path(QStringLiteral("/opt/") + QCoreApplication::applicationName()
                                       + QStringLiteral("_debug.txt")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.write(text);
            file.write("\n");
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
