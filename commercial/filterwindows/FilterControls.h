#pragma once

#include <QString>
#include <functional>


namespace quorin::commercial {

// Digits only: what a code or a year of the filter windows must hold.
bool isWholeNumber(const QString &text);

// The show handler of a filter window runs the first time the window shows; its
// errors reach the error box and the window still opens.
void runFirstShow(bool &shown, const std::function<void()> &handler);

} // namespace quorin::commercial
