/*
 * Reads process ids from pidof, filters them and runs one kill per foreign id, in sequence. The
 * results of the kills are not looked at, and an empty listing ends the work without any.
 */
#include "core/KillOtherInstances.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/CommandRunner.h"
#include "core/PlatformLayer.h"

namespace {

const int commandTimeoutMsecs = 30000;

} // namespace

void killOtherInstances()
{
    CommandRunner* runner = PlatformLayer::commandRunner();
    const QByteArray output = runner->readOutput(QStringLiteral("pidof"),
                                                 {QCoreApplication::applicationName()}, commandTimeoutMsecs);
    // The listing ends at its first zero byte; line ends count as blanks.
    QString listing = QString::fromLocal8Bit(output.constData());
    // A listing of "812 640\n" becomes "812 640 ", which splits into two ids.
    listing.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));

    QList<qint64> processIds;
    for (const QString& entry : listing.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const qint64 id = entry.toLongLong(&isNumber);
        // Zero and negative numbers must not pass: kill takes them as process groups, not as
        // single processes.
        if (isNumber && id > 0)
            processIds.append(id);
    }
    // One entry is this process alone.
    if (processIds.size() < 2)
        return;
    const qint64 ownId = QCoreApplication::applicationPid();
    for (qint64 id : processIds) {
        if (id != ownId)
            runner->run(QStringLiteral("kill"), {QStringLiteral("-9"), QString::number(id)}, commandTimeoutMsecs);
    }
}
