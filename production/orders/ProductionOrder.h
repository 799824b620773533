#pragma once

#include "platform/core/AbortError.h"
#include "platform/data/Decimal.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>

// The production order record that every production window shares: the status codes
// with their texts, the placeholder "G", the box of 24 units, the final quantity of an
// RHP, the LOG_MOV_OP row, and the one-transaction step through which every window
// writes an order.
namespace quorin::production {

// ---------------------------------------------------------------- status codes

// STATUS of ORDEM_PRODUCAO; SITUACAO moves with it.
enum OrderStatus : int {
    StatusGerada = 0,          // planned, no RHP yet
    StatusEmProducao = 1,      // RHP numbered
    StatusAEsterilizar = 2,    // released for sterilisation
    StatusEsterilizada = 3,    // back from sterilisation, in quarantine
    StatusAguardandoLaudo = 4, // samples at the sterility test
    StatusEncaixotamento = 5,  // test report entered: boxing and wrapping
    StatusFinalizada = 6,      // released for sale
};

struct StatusRow {
    int status;
    QString situacao;   // "GERADA", "ABERTA", "FINALIZADA"
    QString reportText; // the RHP-by-status listing (sdsOPAberto)
    QString rhpText;    // the RHP print and the lot lookup (sdsRHP, cdsConsRastInv)
};

// Status 0 to 6, in order.
const QVector<StatusRow> &statusTable();

inline const QString SituacaoGerada = QStringLiteral("GERADA");
inline const QString SituacaoAberta = QStringLiteral("ABERTA");
inline const QString SituacaoFinalizada = QStringLiteral("FINALIZADA");

// The SITUACAO of a status; empty for a code outside the table.
QString situacaoOf(int status);
// "EM PRODUÇÃO"...; "NÃO ENCONTRADA" for a code outside the table.
QString statusReportText(int status);
// "EM PRODUÇÃO"...; empty for status 0 and for a code outside the table.
QString statusRhpText(int status);

// The same texts as a CASE over a status column, for the statements of listings and
// report datasets ("CASE O.STATUS WHEN 1 THEN 'EM PRODUÇÃO' ... END").
QString statusReportTextSql(const QString &column);
QString statusRhpTextSql(const QString &column);

// ---------------------------------------------------------------- placeholder "G"

// In COD_PP, COD_RHP, COD_LOTE and SITUACAO_LAUDO: not generated yet.
inline const QString Placeholder = QStringLiteral("G");

// True when the whole value is the placeholder: the lot 15G17 is a real lot.
bool isPlaceholder(const QString &value);

// What listings and prints show in place of the placeholder.
inline const QString RhpNaoGerado = QStringLiteral("NAO GERADO");           // COD_RHP, sdsOPAberto
inline const QString LoteAGerar = QStringLiteral("A GERAR");                // COD_LOTE, sdsOPAberto
inline const QString LoteNaoGerado = QStringLiteral("LOTE NÃO GERADO");     // COD_LOTE, cdsRHPGerada
inline const QString LoteEmBranco = QStringLiteral(" ");                    // COD_LOTE, sdsRHP, cdsConsRastInv
inline const QString LaudoAInformar = QStringLiteral("A INFORMAR");         // SITUACAO_LAUDO, sdsOPAberto
inline const QString LaudoNaoInformado = QStringLiteral("LAUDO NÃO INFORMADO"); // SITUACAO_LAUDO, sdsRHP

// A column shown with the placeholder replaced ("CASE WHEN O.COD_LOTE = 'G' THEN
// 'A GERAR' ELSE O.COD_LOTE END").
QString placeholderShownAsSql(const QString &column, const QString &shown);

// ---------------------------------------------------------------- boxes and quantities

constexpr int UnitsPerBox = 24;

// QTD_PRODUCAO / 24 as the numbering lists show it (100 units: 4.17).
data::Decimal decimalBoxes(const data::Decimal &units, int scale = 2);
// Whole boxes, truncated, as reports and the shipment show them (100 units: 4).
qint64 wholeBoxes(const data::Decimal &units);
// The units left over after the whole boxes (100 units: 4).
data::Decimal looseUnits(const data::Decimal &units);

// QTD_PRODUCAO less the RHP's losses ("D") plus its leftovers ("S").
data::Decimal finalQuantity(const data::Decimal &qtdProducao, const data::Decimal &sumSubtracted,
                            const data::Decimal &sumAdded);
// The same, read from ORDEM_PRODUCAO and PERDA_PRODUCAO for an RHP; throws UserError
// when the RHP has no order rows.
data::Decimal finalQuantityOf(const QSqlDatabase &db, const QString &codRhp);

// A quantity as the production windows show it: decimal comma, no trailing zeros and
// no thousands points ("1621", "12,5", "-99999998378").
QString quantityText(const data::Decimal &value);

// ---------------------------------------------------------------- writing a step

// The error a step throws when its guard no longer matches: another workstation got
// there first, or the list on screen is stale. Nothing was written.
class StaleStepError : public UserError
{
public:
    using UserError::UserError;
};

// The text shown when a step's guard matched no row.
QString defaultStaleMessage();

// One step of an order (numbering, status change, date correction), inside one
// transaction. Every value is bound; a Decimal value is bound as exact text, QDate and
// QTime as dates and times. The step reads the workstation clock once, so all its
// dates and log rows agree.
class OrderStep
{
public:
    // userCode: the current user (ControleAcesso) unless a caller gives one.
    explicit OrderStep(QSqlDatabase db, int userCode = currentUserCode());

    QSqlDatabase database() const { return m_db; }
    // The workstation's date and time, read once when the step began.
    QDateTime now() const { return m_now; }
    int userCode() const { return m_user; }

    // A statement with values bound by name; returns the rows it changed.
    int exec(const QString &sql, const QVariantMap &values = {});
    // A select with values bound by name, read forward.
    QSqlQuery select(const QString &sql, const QVariantMap &values = {});
    // An UPDATE whose WHERE repeats the listing condition of the step: when it changed
    // no row, throws StaleStepError with staleMessage (rolled back by run()).
    int guardedUpdate(const QString &sql, const QVariantMap &values,
                      const QString &staleMessage = defaultStaleMessage());

    // Appends the LOG_MOV_OP row of a change of the RHP: the step's date and time and
    // the user.
    void log(const QString &codRhp, int statusBefore, int statusAfter, const QString &obs = QString());

    // Moves every row of the RHP from one status to the next: sets STATUS (and the extra
    // "COL = :VALUE" assignments), guarded by COD_RHP, the old STATUS and the extra
    // condition of the step's listing; then logs the change. Returns the rows changed.
    int changeStatus(const QString &codRhp, int from, int to, const QString &extraSet = QString(),
                     const QString &extraGuard = QString(), const QVariantMap &values = {},
                     const QString &staleMessage = defaultStaleMessage());

    // Runs work as one transaction: committed when it returns, rolled back when it
    // throws. A database error becomes a UserError that says nothing was saved; a
    // StaleStepError or another UserError keeps its text.
    static void run(QSqlDatabase db, const std::function<void(OrderStep &)> &work,
                    int userCode = currentUserCode());

    static int currentUserCode();

private:
    QSqlDatabase m_db;
    QDateTime m_now;
    int m_user;
};

// Binds the values by name into a prepared query (Decimal as exact text).
void bindValues(QSqlQuery &query, const QVariantMap &values);

} // namespace quorin::production

