/*
 * Starts Xvfb with -displayfd 1 so that it writes its display number to standard output. The
 * output is then read until a full line arrives or a single deadline, shared by starting and
 * reading, runs out.
 */
#include "support/own_x_server.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace support {

QString startOwnXServer(QProcess& server, const QString& screen, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", screen});
    // Each wait is at least 1 ms, so a spent or unbounded deadline never passes -1, which the
    // waits take as no limit.
    if (!server.waitForStarted(int(std::max<qint64>(deadline.remainingTime(), 1))))
        return {};
    // The number comes on a line of its own once the server listens.
    QByteArray number;
    while (!number.contains('\n') && !deadline.hasExpired()
           && server.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
        number += server.readAllStandardOutput();
    if (!number.contains('\n'))
        return {};
    return ":" + QString::fromLatin1(number.trimmed());
}

} // namespace support
