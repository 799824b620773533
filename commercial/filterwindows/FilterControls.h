#pragma once

#include <QString>

namespace quorin::commercial {

// Digits only: what a code or a year of the filter windows must hold.
bool isWholeNumber(const QString &text);

} // namespace quorin::commercial
