#pragma once

#include "platform/data/DataSet.h"

#include <QString>
#include <QVector>

namespace quorin::data {

enum class UpdateKind { Modify, Insert, Delete };

// What happened to one change of the change log.
struct AppliedRow {
    Bookmark bookmark;
    UpdateKind kind = UpdateKind::Modify;
    int rowsAffected = 0; // rows the statement changed (before a rollback)
    QString error;        // the database's message, or why nothing was written
    bool written = false; // the change is in the database (or in the caller's transaction)
};

// The outcome of an apply, row by row. A save that writes fewer rows than it holds
// has failed: nothing of it was committed.
struct ApplyResult {
    QVector<AppliedRow> rows;
    bool committed = false; // the apply's own transaction was committed

    int held() const { return int(rows.size()); }
    int written() const;
    bool ok() const { return written() == held(); }
    QString errorText() const; // the first refused row's message
    // Throws UserError with errorText() when the save failed.
    void throwIfFailed() const;
};

} // namespace quorin::data
