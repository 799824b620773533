#pragma once

#include "platform/data/SqlQuery.h"

#include <QPair>
#include <QVariantHash>
#include <QVector>

namespace quorin::data {

// A database procedure called with typed input parameters, set by name; it reads
// no result and commits by itself (or within the caller's transaction).
class StoredProc
{
public:
    using ParamList = QVector<QPair<QString, FieldType>>;

    StoredProc(ConnectionSource connection, const QString &procedureName, const ParamList &inputs = {});

    QString storedProcName() const { return m_name; }
    Params &params() { return m_query.params(); }
    Param &paramByName(const QString &name) { return m_query.paramByName(name); }
    void prepare() { m_query.prepare(); }
    // Throws ConversionError before anything runs, DatabaseError from the procedure.
    void execProc();
    // An output of the last call (a procedure that returns values); null when none.
    QVariant output(const QString &name) const;

private:
    QString m_name;
    SqlQuery m_query;
    QVariantHash m_outputs; // upper-case name
};

} // namespace quorin::data
