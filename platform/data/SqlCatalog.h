#pragma once

#include <QHash>
#include <QString>

namespace quorin::data {

// Named statements from a text file (usually a Qt resource): each starts at a line
// "-- [name]" and runs to the next such line. Throws UserError when the file cannot
// be read.
QHash<QString, QString> loadSqlCatalog(const QString &path);

} // namespace quorin::data
