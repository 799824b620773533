/*
 * Summarises an apply: written counts the rows marked written, and a result with any unwritten row
 * fails, reporting the first row's error or a general message.
 */
#include "platform/data/ApplyResult.h"

#include "platform/core/AbortError.h"

namespace quorin::data {

int ApplyResult::written() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const AppliedRow &r) { return r.written; }));
}

QString ApplyResult::errorText() const
{
    for (const AppliedRow &r : rows) {
        if (!r.error.isEmpty())
            return r.error;
    }
    // An empty result counts as ok, so it has no error text and throwIfFailed does not throw.
    return ok() ? QString() : QStringLiteral("As alterações não foram gravadas");
}

void ApplyResult::throwIfFailed() const
{
    if (!ok())
        throw UserError(errorText());
}

} // namespace quorin::data
