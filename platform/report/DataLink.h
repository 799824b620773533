#pragma once

#include <QString>

namespace quorin::report {

// The data-link identifier, set once at start-up before any data module exists.
// The engine prefixes with it the names of its scratch files, so two running copies
// of the program never write into each other's.
void setDataLinkIdentifier(const QString &identifier);
QString dataLinkIdentifier(); // the process id's text until set

} // namespace quorin::report
