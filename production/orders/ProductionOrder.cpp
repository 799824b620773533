/*
 * Holds the order rules that every production window shares: the status table with its Qt-side
 * lookups and SQL CASE builders, box and quantity arithmetic on Decimal, and the transactional
 * write step. The lookups and the CASE builders both read statusTable(), so a text changed there
 * changes the value in code and in listings alike. OrderStep::run opens a transaction, builds one
 * OrderStep that fixes the clock reading and the user, and passes it to the caller's work. Each
 * exec, select and guardedUpdate goes through runBound, which prepares, binds with bindValues and
 * throws on failure. Any exception rolls the transaction back; otherwise run commits.
 */
#include "production/orders/ProductionOrder.h"

#include "platform/core/Clock.h"
#include "platform/data/DatabaseError.h"
#include "shell/U_Acesso.h"

#include <QSqlError>

namespace quorin::production {

using data::Decimal;

// ---------------------------------------------------------------- status codes

const QVector<StatusRow> &statusTable()
{
    // A function-local static: it is built on first call and then shared. Rows are in status order
    // 0 to 6, and rowOf and statusCase both scan them.
    static const QVector<StatusRow> table = {
        {StatusGerada, SituacaoGerada, QStringLiteral("GERADA"), QString()},
        {StatusEmProducao, SituacaoAberta, QStringLiteral("EM PRODUÇÃO"), QStringLiteral("EM PRODUÇÃO")},
        {StatusAEsterilizar, SituacaoAberta, QStringLiteral("A ESTERILIZAR"), QStringLiteral("A ESTERILIZAR")},
        {StatusEsterilizada, SituacaoAberta, QStringLiteral("ESTERILIZADA"), QStringLiteral("ESTERILIZADO")},
        {StatusAguardandoLaudo, SituacaoAberta, QStringLiteral("AGUARDANDO LAUDO"),
         QStringLiteral("AGUARDANDO LAUDO")},
        {StatusEncaixotamento, SituacaoAberta, QStringLiteral("ENCAIX./CELOFANAGEM"),
         QStringLiteral("ENCAIXOTAMENTO/CELOFANAGEM")},
        {StatusFinalizada, SituacaoFinalizada, QStringLiteral("FINALIZADA"), QStringLiteral("FINALIZADA")},
    };
    return table;
}

namespace {

// Linear search over the seven rows; returns a pointer into the static table, so it stays valid,
// or nullptr for a code outside 0 to 6.
const StatusRow *rowOf(int status)
{
    for (const auto &row : statusTable()) {
        if (row.status == status)
            return &row;
    }
    return nullptr;
}

// Quotes text as an SQL literal by doubling each single quote: A'B becomes 'A''B'.
QString sqlText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// CASE column WHEN n THEN 'text' ... ELSE 'otherwise' END over the table's texts,
// trimmed: literals of a CASE come back padded to the longest.
QString statusCase(const QString &column, QString StatusRow::*text, const QString &otherwise)
{
    // Example for statusReportTextSql("O.STATUS"): "TRIM(CASE O.STATUS WHEN 0 THEN 'GERADA' ...
    // WHEN 6 THEN 'FINALIZADA' ELSE 'NÃO ENCONTRADA' END)".
    QString sql = QStringLiteral("TRIM(CASE %1").arg(column);
    for (const auto &row : statusTable()) {
        // Rows whose chosen text is empty get no WHEN branch and fall to the ELSE; status 0 is
        // skipped this way for rhpText.
        if (!(row.*text).isEmpty())
            sql += QStringLiteral(" WHEN %1 THEN %2").arg(row.status).arg(sqlText(row.*text));
    }
    return sql + QStringLiteral(" ELSE %1 END)").arg(sqlText(otherwise));
}

} // namespace

QString situacaoOf(int status)
{
    const StatusRow *row = rowOf(status);
    return row ? row->situacao : QString();
}

QString statusReportText(int status)
{
    const StatusRow *row = rowOf(status);
    return row ? row->reportText : QStringLiteral("NÃO ENCONTRADA");
}

QString statusRhpText(int status)
{
    const StatusRow *row = rowOf(status);
    return row ? row->rhpText : QString();
}

QString statusReportTextSql(const QString &column)
{
    // -1 is outside the table, so the ELSE text is the same "NÃO ENCONTRADA" that statusReportText
    // gives in code.
    return statusCase(column, &StatusRow::reportText, statusReportText(-1));
}

QString statusRhpTextSql(const QString &column)
{
    return statusCase(column, &StatusRow::rhpText, QString());
}

// ---------------------------------------------------------------- placeholder

bool isPlaceholder(const QString &value)
{
    // Compares the whole trimmed value, so " G " counts as the placeholder and "15G17" does not.
    return value.trimmed() == Placeholder;
}

QString placeholderShownAsSql(const QString &column, const QString &shown)
{
    // %1 appears twice, so the column is both tested and returned: "CASE WHEN O.COD_LOTE = 'G'
    // THEN 'A GERAR' ELSE O.COD_LOTE END".
    return QStringLiteral("CASE WHEN %1 = %2 THEN %3 ELSE %1 END")
        .arg(column, sqlText(Placeholder), sqlText(shown));
}

// ---------------------------------------------------------------- boxes and quantities

data::Decimal decimalBoxes(const Decimal &units, int scale)
{
    return units.divided(Decimal::fromInteger(UnitsPerBox), scale);
}

qint64 wholeBoxes(const Decimal &units)
{
    // Rounds toward zero at scale 0: 100 units give 4 and -30 units give -1, not -2.
    return units.divided(Decimal::fromInteger(UnitsPerBox), 0, data::Rounding::TowardZero).toInteger();
}

data::Decimal looseUnits(const Decimal &units)
{
    // Keeps the sign of units: 100 gives 100 - 96 = 4, and -30 gives -30 - (-24) = -6.
    return units - Decimal::fromInteger(wholeBoxes(units) * UnitsPerBox);
}

data::Decimal finalQuantity(const Decimal &qtdProducao, const Decimal &sumSubtracted, const Decimal &sumAdded)
{
    return qtdProducao - sumSubtracted + sumAdded;
}

namespace {

// A NUMERIC read as the database's own text: exact, unlike the driver's double.
Decimal exactDecimal(const QVariant &text)
{
    // Text that does not parse falls back to a default-constructed Decimal instead of throwing.
    return Decimal::parse(text.toString().trimmed()).value_or(Decimal());
}

QSqlQuery runBound(const QSqlDatabase &db, const QString &sql, const QVariantMap &values)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The comma operator binds only after prepare succeeds and then runs exec; either failure
    // throws a DatabaseError built from the query error and the bound values.
    if (!query.prepare(sql) || (bindValues(query, values), !query.exec()))
        throw data::DatabaseError::fromSave(query.lastError(), values.values());
    return query;
}

} // namespace

data::Decimal finalQuantityOf(const QSqlDatabase &db, const QString &codRhp)
{
    // Each quantity is cast to VARCHAR so that exactDecimal parses the database's text. MAX takes
    // the one QTD_PRODUCAO shared by the RHP's rows, and each COALESCE turns a missing loss sum
    // into 0.
    QSqlQuery query = runBound(db, QStringLiteral(
        "SELECT CAST(MAX(O.QTD_PRODUCAO) AS VARCHAR(40)),"
        "       CAST((SELECT COALESCE(SUM(X.QTD_PERDA), 0) FROM PERDA_PRODUCAO X"
        "              WHERE X.COD_RHP = :COD_RHP AND X.TIPO_OPERACAO = 'D') AS VARCHAR(40)),"
        "       CAST((SELECT COALESCE(SUM(X.QTD_PERDA), 0) FROM PERDA_PRODUCAO X"
        "              WHERE X.COD_RHP = :COD_RHP AND X.TIPO_OPERACAO = 'S') AS VARCHAR(40))"
        "  FROM ORDEM_PRODUCAO O WHERE O.COD_RHP = :COD_RHP"),
        {{QStringLiteral("COD_RHP"), codRhp}});
    // MAX over no rows gives NULL, so a NULL first column means the RHP has no order rows.
    if (!query.next() || query.value(0).isNull())
        throw UserError(QStringLiteral("O RHP %1 não foi encontrado.").arg(codRhp));
    return finalQuantity(exactDecimal(query.value(0)), exactDecimal(query.value(1)),
                         exactDecimal(query.value(2)));
}

QString quantityText(const Decimal &value)
{
    QString text = value.toString();
    // Trailing zeros are stripped only after a point, so "1600" keeps its zeros. "12.500" becomes
    // "12.5" and then "12,5"; "1621.000" becomes "1621." and then "1621".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---------------------------------------------------------------- writing a step

QString defaultStaleMessage()
{
    return QStringLiteral("Nada foi alterado: o registro já foi processado por outra estação ou a lista "
                          "está desatualizada. Atualize a lista e tente novamente.");
}

void bindValues(QSqlQuery &query, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QVariant value = it.value();
        // A Decimal is bound as its string so the database parses it exactly; every other value is
        // bound unchanged under ":" plus its key.
        if (value.metaType() == QMetaType::fromType<Decimal>())
            value = value.value<Decimal>().toString();
        query.bindValue(QLatin1Char(':') + it.key(), value);
    }
}

OrderStep::OrderStep(QSqlDatabase db, int userCode)
    : m_db(std::move(db)), m_now(Clock::now()), m_user(userCode)
{
    // Drops the milliseconds, so every date and time the step writes carries whole seconds from
    // one single reading.
    m_now.setTime(QTime(m_now.time().hour(), m_now.time().minute(), m_now.time().second()));
}

int OrderStep::exec(const QString &sql, const QVariantMap &values)
{
    return runBound(m_db, sql, values).numRowsAffected();
}

QSqlQuery OrderStep::select(const QString &sql, const QVariantMap &values)
{
    return runBound(m_db, sql, values);
}

int OrderStep::guardedUpdate(const QString &sql, const QVariantMap &values, const QString &staleMessage)
{
    const int changed = exec(sql, values);
    // numRowsAffected returns -1 when the driver cannot tell, and that case counts as stale too.
    if (changed <= 0)
        throw StaleStepError(staleMessage);
    return changed;
}

void OrderStep::log(const QString &codRhp, int statusBefore, int statusAfter, const QString &obs)
{
    // An empty obs is bound as a null QString variant, so OBS is written as NULL, not as an empty
    // text.
    exec(QStringLiteral("INSERT INTO LOG_MOV_OP (COD_RHP, DATA, HORARIO, STATUS_ANTERIOR, STATUS_NOVO,"
                        " COD_USUARIO, OBS) VALUES (:COD_RHP, :DATA, :HORARIO, :ANTES, :DEPOIS,"
                        " :COD_USUARIO, :OBS)"),
         {{QStringLiteral("COD_RHP"), codRhp},
          {QStringLiteral("DATA"), m_now.date()},
          {QStringLiteral("HORARIO"), m_now.time()},
          {QStringLiteral("ANTES"), statusBefore},
          {QStringLiteral("DEPOIS"), statusAfter},
          {QStringLiteral("COD_USUARIO"), m_user},
          {QStringLiteral("OBS"), obs.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(obs)}});
}

int OrderStep::changeStatus(const QString &codRhp, int from, int to, const QString &extraSet,
                            const QString &extraGuard, const QVariantMap &values, const QString &staleMessage)
{
    QString sql = QStringLiteral("UPDATE ORDEM_PRODUCAO SET STATUS = :STATUS_NOVO");
    if (!extraSet.isEmpty())
        sql += QStringLiteral(", ") + extraSet;
    sql += QStringLiteral(" WHERE COD_RHP = :COD_RHP AND STATUS = :STATUS_ANTERIOR");
    if (!extraGuard.isEmpty())
        sql += QStringLiteral(" AND (") + extraGuard + QLatin1Char(')');
    // The step's own keys are inserted after the caller's values, so a caller value named
    // STATUS_NOVO, COD_RHP or STATUS_ANTERIOR is overwritten.
    QVariantMap bound = values;
    bound.insert(QStringLiteral("STATUS_NOVO"), to);
    bound.insert(QStringLiteral("COD_RHP"), codRhp);
    bound.insert(QStringLiteral("STATUS_ANTERIOR"), from);
    const int changed = guardedUpdate(sql, bound, staleMessage);
    // One log row per call, however many order rows the update changed, written only after the
    // guard matched.
    log(codRhp, from, to);
    return changed;
}

void OrderStep::run(QSqlDatabase db, const std::function<void(OrderStep &)> &work, int userCode)
{
    if (!db.transaction())
        throw UserError(QStringLiteral("Não foi possível iniciar a gravação.\n\n%1")
                            .arg(data::DatabaseError::from(db.lastError()).text()));
    try {
        // The step is built inside the try, so an exception thrown while building it also rolls
        // back.
        OrderStep step(db, userCode);
        work(step);
    } catch (...) {
        db.rollback();
        throw;
    }
    // When commit fails, the error is taken before the rollback, so the rollback cannot replace
    // the error that is thrown.
    if (!db.commit()) {
        const data::DatabaseError error = data::DatabaseError::fromSave(db.lastError());
        db.rollback();
        throw error;
    }
}

int OrderStep::currentUserCode()
{
    // Reads the code from the global ControleAcesso at call time; callers can pass their own code
    // instead.
    return ControleAcesso->CodUsuario;
}

} // namespace quorin::production
