#pragma once

#include <QDateTime>
#include <functional>

namespace quorin {

// The workstation's clock; tests set a fixed one.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static void setFixed(const QDateTime &fixed); // invalid: back to the real clock
};

} // namespace quorin
