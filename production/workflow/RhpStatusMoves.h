#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace quorin::production {

// The four checkpoints of an RHP between its lot and its release for sale: released
// for sterilisation (1 to 2), back sterilised into 14 days of quarantine (2 to 3),
// samples sent to the sterility test (3 to 4) and the test report entered (4 to 5,
// "APROVADO" or "REPROVADO"; a failed RHP stays at 5 for good).
//
// Each move is one transaction over the RHPs the window listed: every UPDATE repeats
// the listing condition with the old status, each RHP that changed gets one
// LOG_MOV_OP row, and an RHP that no longer matches (a stale list, another
// workstation) rolls the whole move back with StaleStepError. The dates are the
// database's date, the quarantine ending 14 days after its start.
class RhpStatusMoves
{
public:
    explicit RhpStatusMoves(QSqlDatabase db);
    RhpStatusMoves(QSqlDatabase db, int userCode);

    // 1 to 2: every row of the RHP, which must have its lot.
    void releaseForSterilisation(const QString &rhp);
    // 2 to 3: the RHPs of the shipment whose shipment order is invoiced.
    void returnFromSterilisation(int shipment, const QStringList &rhps, const QString &reportNumber);
    // 3 to 4: laboratory is the customer code of the company doing the test; a code
    // that is no customer is refused before anything is written.
    void sendToSterilityTest(int shipment, const QStringList &rhps, int laboratory);
    // 4 to 5.
    void enterTestReport(int shipment, const QStringList &rhps, const QString &reportNumber, bool approved);

private:
    QSqlDatabase m_db;
    int m_user;
};

// The report number of a save, trimmed, once it equals its confirmation; UserError
// "Número do laudo não confere ou não informado" when they differ or it is empty.
QString confirmedReportNumber(const QString &number, const QString &confirmation);

// A typed code (a shipment or customer code) as a number; UserError with the message
// when the text is not a positive whole number.
int typedCode(const QString &text, const QString &message);

} // namespace quorin::production
