/*
 * Runs the monthly rebuild through procedure components of the commercial data module. It sets the
 * year, month and date range on each history procedure, runs them in the listed order, then runs
 * the sellers' commission. A failure becomes a UserError naming the procedure, and the procedures
 * after it do not run.
 */
#include "shell/maintenance/MonthlyRebuild.h"

#include "platform/core/AbortError.h"
#include "platform/data/DataModule.h"
#include "platform/ui/ErrorGuard.h"

namespace quorin::maintenance {

namespace {

// The history procedures' components, in the order they must run.
const char *const kHistory[] = {
    "SQLStrdPrcHistProduto",
    "SQLStrdPrcHistProduto2",
    "SQLStrdPrcHistProdVend",
    "SQLStrdPrcHistProdVend2",
};

// The commission is rebuilt as user 1, whoever runs it.
constexpr int kCommissionUser = 1;

void execute(data::StoredProc &procedure)
{
    try {
        procedure.execProc();
    } catch (const std::exception &e) {
        // Only std::exception is wrapped, with the procedure's name and error text. Any other
        // exception type passes through unchanged.
        throw UserError(QStringLiteral("Falha ao executar %1:\n%2").arg(procedure.storedProcName(), errorText(e)));
    }
}

} // namespace

MonthlyRebuild::MonthlyRebuild(data::DataModule &commercial)
    : m_commercial(commercial)
{
}

void MonthlyRebuild::run(int year, int month, const QDate &from, const QDate &to)
{
    // Each component is looked up by name on the module, and all four parameters are set again
    // before every run.
    for (const char *component : kHistory) {
        data::StoredProc &history = m_commercial.storedProc(QString::fromLatin1(component));
        history.paramByName(QStringLiteral("COD_ANO")).setAsInteger(year);
        history.paramByName(QStringLiteral("COD_MES")).setAsInteger(month);
        history.paramByName(QStringLiteral("DAT_ATUAL")).setAsDate(from);
        history.paramByName(QStringLiteral("DAT_FIM")).setAsDate(to);
        execute(history);
    }
    // The commission procedure takes only the user, year and month, not the date range.
    data::StoredProc &commission = m_commercial.storedProc(QStringLiteral("SQLStrdPrcComissaoVendedor"));
    commission.paramByName(QStringLiteral("COD_USUARIO")).setAsInteger(kCommissionUser);
    commission.paramByName(QStringLiteral("ANO")).setAsInteger(year);
    commission.paramByName(QStringLiteral("MES")).setAsInteger(month);
    execute(commission);
}

} // namespace quorin::maintenance
