#pragma once

class QLineEdit;

namespace quorin::production {

// Key filters of the production windows' fields: what cannot be typed is dropped.
void typeUpperCase(QLineEdit *edit);           // report numbers
// A confirmation field: copying and pasting are refused, so it must be typed.
void refusePaste(QLineEdit *edit);

} // namespace quorin::production
