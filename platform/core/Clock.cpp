/*
 * While the file-wide fixed time is valid, now() returns it instead of the real clock.
 */
#include "platform/core/Clock.h"

namespace quorin {

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &fixed)
{
    g_fixed = fixed;
}

} // namespace quorin
