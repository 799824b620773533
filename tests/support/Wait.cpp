/*
 * waitUntil polls a condition while serving Qt events until a deadline. holdsOpen checks whether a
 * process has a file open by resolving the links under /proc/<pid>/fd, which only exist on Linux.
 */
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace quorin::test {

bool waitUntil(const std::function<bool()> &ready, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!ready() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // The condition is checked once more after the loop, so a state reached during the last sleep
    // still counts.
    return ready();
}

bool holdsOpen(qint64 pid, const QString &file)
{
    // Both sides are compared as canonical paths, because the fd links point to resolved paths.
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

} // namespace quorin::test
