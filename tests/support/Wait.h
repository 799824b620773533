#pragma once

#include <QString>
#include <functional>

namespace quorin::test {

// Serves events until ready() holds or ms milliseconds have passed; returns whether it
// holds. For GoogleTest checks: Qt's QTRY_ macros report to Qt Test, so a failure of
// theirs leaves a GoogleTest test passing.
bool waitUntil(const std::function<bool()> &ready, int ms);

// Whether the process holds the file open (for a database: its engine has it).
bool holdsOpen(qint64 pid, const QString &file);

} // namespace quorin::test
