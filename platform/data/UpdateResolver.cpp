/*
 * Writes the changed rows of a delta back to one table. For each row, statementFor builds an
 * UPDATE, INSERT or DELETE from the fields that come from that table, with every value passed as a
 * numbered parameter. run executes it through a SqlQuery kept per statement text and judges the
 * count of rows it reached. apply runs all rows in one transaction, which it commits only when
 * every row succeeded. A UserError while writing a row becomes that row's error.
 */
#include "platform/data/UpdateResolver.h"

#include "platform/data/Conversion.h"
#include "platform/data/DatabaseError.h"

namespace quorin::data {

namespace {

const QString NoKey = QStringLiteral("Registro não localizável: nenhuma chave informada");

bool sameValue(const QVariant &a, const QVariant &b)
{
    // A null and a non-null are always different, whatever compare gives for them.
    return convert::isNull(a) == convert::isNull(b) && convert::compare(a, b) == 0;
}

QString nextParam(UpdateResolver::Statement &st, const QVariant &value)
{
    // Names follow the count of values so far, so the n-th value appended is :Pn (:P0, :P1, ...).
    const QString name = QStringLiteral(":P%1").arg(st.values.size());
    st.values << value;
    return name;
}

} // namespace

QString recordChangedText()
{
    return QStringLiteral("Registro não encontrado ou alterado por outro usuário. ") + searchAgainText();
}

QString tooManyRecordsText()
{
    return QStringLiteral("A gravação alcançou mais de um registro");
}

UpdateResolver::UpdateResolver(QSqlDatabase database, const DataSet &fields, const QString &table,
                               ResolverOptions options)
    : m_database(std::move(database)), m_fields(fields), m_table(table.toUpper()), m_options(options)
{
}

bool UpdateResolver::writes(const Field &f) const
{
    // Only data fields flagged for update whose origin is this table are written; fields from
    // other tables of the select are skipped.
    return f.kind() == FieldKind::Data && f.hasFlag(InUpdate)
        && f.originTable().compare(m_table, Qt::CaseInsensitive) == 0;
}

bool UpdateResolver::locates(const Field &f) const
{
    // Memo and blob fields stay out of the search condition even when flagged for it.
    return f.kind() == FieldKind::Data && f.hasFlag(InWhere) && f.dataType() != FieldType::Memo
        && f.dataType() != FieldType::Blob && f.originTable().compare(m_table, Qt::CaseInsensitive) == 0;
}

QString UpdateResolver::locator(const QVector<QVariant> &values, Statement &st) const
{
    QStringList terms;
    for (const Field *f : m_fields.fields()) {
        if (!locates(*f))
            continue;
        const QVariant v = values.value(f->index());
        // A null key value is matched with IS NULL, since = with a null never matches a row in
        // SQL.
        terms << (convert::isNull(v) ? f->fieldName() + QStringLiteral(" IS NULL")
                                     : f->fieldName() + QStringLiteral(" = ") + nextParam(st, v));
    }
    // With no usable key the row cannot be located; run turns this UserError into the row's error.
    if (terms.isEmpty())
        throw UserError(NoKey);
    return terms.join(QStringLiteral(" AND "));
}

UpdateResolver::Statement UpdateResolver::statementFor(const DeltaRow &row) const
{
    Statement st;
    switch (row.status) {
    case RowStatus::Modified: {
        QStringList sets;
        for (const Field *f : m_fields.fields()) {
            const QVariant now = row.newValues.value(f->index());
            // Only writable fields whose new value differs from the old one are set. Example:
            // PRICE from 10 to 12 with key ID 7 gives UPDATE T SET PRICE = :P0 WHERE ID = :P1 with
            // values 12 and 7; the SET values are numbered first.
            if (writes(*f) && !sameValue(now, row.oldValues.value(f->index())))
                sets << f->fieldName() + QStringLiteral(" = ") + nextParam(st, now);
        }
        // Nothing changed: the empty statement makes run count the row as written without touching
        // the database.
        if (sets.isEmpty())
            return {};
        const QString where = locator(row.oldValues, st);
        st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(QStringLiteral(", ")), where);
        break;
    }
    case RowStatus::Inserted: {
        QStringList columns, values;
        // A column left empty is left to the database (its default).
        for (const Field *f : m_fields.fields()) {
            const QVariant v = row.newValues.value(f->index());
            if (!writes(*f) || convert::isNull(v))
                continue;
            columns << f->fieldName();
            values << nextParam(st, v);
        }
        st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m_table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    }
    case RowStatus::Deleted: {
        // A row without old values is located by its new ones.
        const QVector<QVariant> &read = row.oldValues.isEmpty() ? row.newValues : row.oldValues;
        const QString where = locator(read, st);
        st.sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where);
        break;
    }
    case RowStatus::Unchanged:
        // An unchanged row gives an empty statement, which run counts as written.
        break;
    }
    return st;
}

AppliedRow UpdateResolver::run(const DeltaRow &row)
{
    AppliedRow applied;
    applied.bookmark = row.bookmark;
    // Any status other than inserted or deleted, unchanged included, counts as a modify for the
    // options and messages.
    applied.kind = row.status == RowStatus::Inserted ? UpdateKind::Insert
        : row.status == RowStatus::Deleted           ? UpdateKind::Delete
                                                     : UpdateKind::Modify;
    const bool refused = (applied.kind == UpdateKind::Insert && m_options.disableInserts)
        || (applied.kind == UpdateKind::Modify && m_options.disableEdits)
        || (applied.kind == UpdateKind::Delete && m_options.disableDeletes);
    // A refused kind gets its message and is never sent to the database.
    if (refused) {
        applied.error = applied.kind == UpdateKind::Delete ? QStringLiteral("Exclusão de registro não permitida")
            : applied.kind == UpdateKind::Insert           ? QStringLiteral("Inclusão de registro não permitida")
                                                           : QStringLiteral("Alteração de registro não permitida");
        return applied;
    }
    try {
        const Statement st = statementFor(row);
        if (st.empty()) { // posted without a changed column: nothing to write
            applied.written = true;
            return applied;
        }
        // Queries are cached by their text, so rows of the same shape reuse one SqlQuery. A null
        // key changes the text (IS NULL) and so gets a query of its own.
        auto &query = m_prepared[st.sql];
        if (!query) {
            QSqlDatabase db = m_database;
            // The lambda holds its own copy of the connection handle and gives it to the query
            // each time it runs.
            query = std::make_unique<SqlQuery>([db] { return db; }, st.sql);
        }
        // Values are set by position, in the order nextParam numbered them.
        for (int i = 0; i < st.values.size(); ++i)
            query->params()[i].setValue(st.values.at(i));
        applied.rowsAffected = query->execSQL();
        // No row reached means the old values no longer match: the row was deleted or changed
        // meanwhile. An update or delete reaching more than one row is an error unless
        // allowMultiRecordUpdates is set; an insert may report any count.
        if (applied.rowsAffected == 0)
            applied.error = recordChangedText();
        else if (applied.rowsAffected > 1 && applied.kind != UpdateKind::Insert && !m_options.allowMultiRecordUpdates)
            applied.error = tooManyRecordsText();
        else
            applied.written = true;
    } catch (const UserError &e) {
        // The row keeps the message as its error, and the following rows still run.
        applied.error = e.text();
    }
    return applied;
}

ApplyResult UpdateResolver::apply(const QVector<DeltaRow> &delta)
{
    ApplyResult result;
    // An empty delta opens no transaction and gives an empty result.
    if (delta.isEmpty())
        return result;
    // A caller that holds a transaction on the connection decides on it.
    const bool own = m_database.transaction();
    // Every row runs even after one fails, so the result holds each row's outcome.
    for (const DeltaRow &row : delta)
        result.rows << run(row);
    // Without its own transaction the rows stay marked written and committed stays false; commit
    // or rollback is the caller's.
    if (!own)
        return result;
    // Commit only when no row failed.
    if (result.ok() && m_database.commit()) {
        result.committed = true;
        return result;
    }
    // A failed commit's message goes to every row that had been written. When a row itself failed
    // there is no commit message, and only that row's own error remains.
    const QString commitError = result.ok() ? DatabaseError::from(m_database.lastError()).text() : QString();
    // The rollback undoes every row, so none stays marked written.
    m_database.rollback();
    for (AppliedRow &r : result.rows) {
        if (r.written && !commitError.isEmpty())
            r.error = commitError;
        r.written = false;
    }
    return result;
}

} // namespace quorin::data
