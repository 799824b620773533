#include "platform/data/SqlQuery.h"

#include "platform/data/Connection.h"
#include "platform/data/Conversion.h"
#include "platform/data/DatabaseError.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace quorin::data {

ConnectionSource connectionNamed(const QString &qtConnectionName)
{
    return [qtConnectionName] {
        QSqlDatabase db = QSqlDatabase::database(qtConnectionName, false);
        openOrThrow(db);
        return db;
    };
}

namespace {

// Qt's driver builds the text of a NUMERIC value from a double, which cannot hold
// every value; the text Firebird itself writes for it is exact. A select with NUMERIC
// columns therefore runs wrapped, with those columns cast to text.
QString exactSelect(const QString &sql, const QVector<ResultColumn> &columns)
{
    QStringList names;
    QStringList select;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = QStringLiteral("C%1").arg(i + 1);
        names << name;
        select << (columns.at(i).type == FieldType::Decimal
                       ? QStringLiteral("CAST(EXACT_ROWS.%1 AS VARCHAR(32))").arg(name)
                       : QStringLiteral("EXACT_ROWS.") + name);
    }
    QString inner = sql.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    // The line break ends a trailing "--" comment of the statement.
    return QStringLiteral("SELECT %1 FROM (%2\n) EXACT_ROWS (%3)")
        .arg(select.join(QStringLiteral(", ")), inner, names.join(QStringLiteral(", ")));
}

} // namespace

SqlQuery::SqlQuery() = default;

SqlQuery::SqlQuery(ConnectionSource connection, const QString &sql)
    : m_connection(std::move(connection))
{
    setSql(sql);
}

SqlQuery::~SqlQuery() = default;

void SqlQuery::setConnection(ConnectionSource connection)
{
    unprepare();
    m_describedOn = nullptr;
    m_connection = std::move(connection);
}

QSqlDatabase SqlQuery::database() const
{
    if (!m_connection)
        throw UserError(QStringLiteral("Consulta sem conexão (SQLConnection)"));
    return m_connection();
}

void SqlQuery::setSql(const QString &sql)
{
    unprepare();
    m_describedOn = nullptr;
    m_sql = sql;
    m_parsed = NamedSql::parse(sql);
    m_params.reshape(m_parsed.names);
}

void SqlQuery::prepare()
{
    QSqlDatabase db = database();
    if (m_prepared && m_preparedOn == db.driver())
        return;
    if (m_sql.trimmed().isEmpty())
        throw UserError(QStringLiteral("A instrução SQL está vazia"));
    if (m_describedOn == db.driver()) {
        prepareText(db, m_runText);
    } else {
        prepareText(db, m_parsed.positional);
        m_columns = describeColumns(*m_query);
        const bool numeric = std::any_of(m_columns.begin(), m_columns.end(), [](const ResultColumn &c) {
            return c.type == FieldType::Decimal;
        });
        m_runText = numeric && isPlainSelect(*m_query) ? exactSelect(m_parsed.positional, m_columns)
                                                       : m_parsed.positional;
        if (m_runText != m_parsed.positional)
            prepareText(db, m_runText);
        m_describedOn = db.driver();
    }
    m_slots = describeParameters(*m_query);
    m_preparedOn = db.driver();
    m_prepared = true;
}

void SqlQuery::prepareText(const QSqlDatabase &db, const QString &text)
{
    m_query = std::make_unique<QSqlQuery>(db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(text)) {
        const QSqlError error = m_query->lastError();
        m_query.reset();
        throw DatabaseError::from(error);
    }
}

void SqlQuery::unprepare()
{
    m_executed = false;
    m_query.reset();
    m_slots.clear();
    m_preparedOn = nullptr;
    m_prepared = false;
}

QVariant SqlQuery::bindValue(int occurrence) const
{
    const Param &param = m_params.paramByName(m_parsed.occurrences.at(occurrence));
    QVariant value = param.value();
    if (param.dataType() != FieldType::Unknown)
        value = convert::toType(value, param.dataType());
    const ParameterSlot slot = m_slots.value(occurrence);
    if (convert::isNull(value)) {
        Param typedNull(param.name(), slot.type != FieldType::Unknown ? slot.type : param.dataType());
        return typedNull.bindValue();
    }
    switch (slot.type) {
    case FieldType::Unknown: {
        Param untyped(param.name());
        untyped.setValue(value);
        return untyped.bindValue();
    }
    case FieldType::Decimal:
        // Rounded to the column's decimals, the driver's double arithmetic is exact.
        return QVariant(convert::toDecimal(value).rescaled(slot.scale).toString());
    case FieldType::Memo:
        return QVariant(convert::toType(value, FieldType::String));
    default:
        return convert::toType(value, slot.type);
    }
}

QSqlQuery &SqlQuery::execute()
{
    // The driver ties a prepared statement to the transaction it first ran in, which
    // may be over by now: every run gets a statement of its own.
    if (m_executed)
        unprepare();
    prepare();
    m_executed = true;
    QVariantList values;
    for (int i = 0; i < m_parsed.occurrences.size(); ++i)
        values << bindValue(i);
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values.at(i));
    if (!m_query->exec())
        throw DatabaseError::from(m_query->lastError(), values);
    return *m_query;
}

int SqlQuery::execSQL()
{
    QSqlQuery &q = execute();
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

bool SqlQuery::next()
{
    if (!m_query)
        return false;
    if (m_query->next())
        return true;
    // The driver ends a fetch that fails as if the rows were over: the rows read so
    // far must not pass for the whole result.
    if (m_query->lastError().isValid())
        throw DatabaseError::from(m_query->lastError());
    return false;
}

QVariant SqlQuery::value(int column) const
{
    const QVariant raw = m_query->value(column);
    if (raw.isNull())
        return QVariant();
    const ResultColumn &described = m_columns.at(column);
    if (described.type != FieldType::Decimal)
        return raw;
    const auto exact = Decimal::parse(raw.toString());
    if (!exact)
        throw conversionError(raw.toString(), "BCD value");
    return QVariant::fromValue(exact->rescaled(described.scale));
}

void SqlQuery::finish()
{
    if (m_query)
        m_query->finish();
}

} // namespace quorin::data
