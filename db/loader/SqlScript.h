#pragma once

#include <QList>
#include <QString>

namespace quorin::db {

// One statement of an SQL script, with the line it starts on.
struct ScriptStatement {
    QString text;
    int line = 0;
};

// Splits an isql-style script: ";" ends a statement unless SET TERM changed the
// terminator; comments and quoted texts are respected. SET TERM lines are consumed.
QList<ScriptStatement> splitScript(const QString &script);

} // namespace quorin::db
