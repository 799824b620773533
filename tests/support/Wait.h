#pragma once

#include <functional>

namespace quorin::test {

// Serves events until ready() holds or ms milliseconds have passed; returns whether it
// holds. For GoogleTest checks: Qt's QTRY_ macros report to Qt Test, so a failure of
// theirs leaves a GoogleTest test passing.
bool waitUntil(const std::function<bool()> &ready, int ms);

} // namespace quorin::test
