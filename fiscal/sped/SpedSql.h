#pragma once

#include <QString>

namespace quorin::sped {

// The text of a statement kept under fiscal/sql ("sped/regK200" reads
// fiscal/sql/sped/regK200.sql), with each "{{piece}}" replaced by the shared piece
// fiscal/sql/piece.sql, such as the stock-at-date rule.
QString sqlText(const QString &name);

} // namespace quorin::sped
