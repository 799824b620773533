/*
 * Provides the data side of the sales agenda: it finds the seller tied to a user, loads a seller's
 * customer list under one of six filters, and reads a customer's last contact. It also takes a
 * contact number, validates a new contact and records it. The list SQL is the fixed ListColumns
 * text plus the filter's condition and order. recordContact inserts the agenda row, with the
 * number from the entry, and moves the customer's contact dates in a single transaction.
 */
#include "commercial/operations/Agenda.h"

#include "platform/core/AbortError.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateResolver.h"

namespace quorin::commercial {

using quorin::data::SimpleDataSet;
using quorin::data::SqlQuery;

namespace {

// Ends on the WHERE with :VEND so each filter condition can follow as an AND; the inner join
// leaves out customers whose city code has no CIDADE row.
const char *const ListColumns =
    "SELECT C.COD_CLIENTE, C.COD_CNPJ_CIC, C.NOM_RAZAO_SOCIAL, C.DATA_ULT_CONTATO, C.DATA_PROX_CONTATO,"
    " C.NOM_FANTASIA, C.NOM_CONTATO, C.DES_FONE, C.DES_CELULAR, CI.DES_NOME AS CIDADE, C.DES_UF AS COD_UF,"
    " C.DAT_CADASTRO, C.DAT_ULT_COMPRA, C.VLR_ULT_COMPRA, C.DES_OBS, C.OBSERVACAO"
    " FROM CLIENTE C JOIN CIDADE CI ON CI.COD_CIDADE = C.COD_CIDADE"
    " WHERE C.COD_VENDEDOR = :VEND";

// Two SQL fragments, appended after ListColumns in this order.
struct FilterText {
    const char *condition;
    const char *order;
};

// All six filters sort by next contact first; only WithSale adds the last purchase date and
// company name as tie breakers.
FilterText filterText(AgendaFilter filter)
{
    switch (filter) {
    case AgendaFilter::NextContactBetween:
        return {" AND C.DATA_PROX_CONTATO BETWEEN :INICIO AND :FIM", " ORDER BY C.DATA_PROX_CONTATO"};
    case AgendaFilter::All: return {"", " ORDER BY C.DATA_PROX_CONTATO"};
    case AgendaFilter::WithoutSale: return {" AND C.DAT_ULT_COMPRA IS NULL", " ORDER BY C.DATA_PROX_CONTATO"};
    case AgendaFilter::WithSale:
        return {" AND C.DAT_ULT_COMPRA IS NOT NULL",
                " ORDER BY C.DATA_PROX_CONTATO, C.DAT_ULT_COMPRA, C.NOM_RAZAO_SOCIAL"};
    case AgendaFilter::WithoutSaleForDays:
        return {" AND C.DAT_ULT_COMPRA < :LIMITE", " ORDER BY C.DATA_PROX_CONTATO"};
    case AgendaFilter::State: return {" AND C.DES_UF = :UF", " ORDER BY C.DATA_PROX_CONTATO"};
    }
    // Reached only for a value outside the listed cases, which leaves the list unfiltered and
    // unordered.
    return {"", ""};
}

} // namespace

// The inner join gives no row both for an unknown user and for a user whose seller code matches no
// seller; either case returns nullopt.
std::optional<AgendaSeller> sellerOfUser(QSqlDatabase database, int user)
{
    SimpleDataSet rows([database] { return database; },
                       QStringLiteral("SELECT V.COD_VENDEDOR, V.NOM_VENDEDOR FROM USUARIO U"
                                      " JOIN VENDEDOR V ON V.COD_VENDEDOR = U.COD_VENDEDOR"
                                      " WHERE U.COD_USUARIO = :COD_USUR"));
    rows.paramByName(QStringLiteral("COD_USUR")).setAsInteger(user);
    rows.open();
    if (rows.isEmpty())
        return std::nullopt;
    return AgendaSeller{rows.fieldByName(QStringLiteral("COD_VENDEDOR"))->asInteger(),
                        rows.fieldByName(QStringLiteral("NOM_VENDEDOR"))->asString()};
}

void loadAgendaList(SimpleDataSet &list, int seller, AgendaFilter filter, const AgendaFilterValues &values,
                    const QDate &today)
{
    const FilterText text = filterText(filter);
    // Closed first so that the new SQL and parameters take effect on the open below.
    list.close();
    list.setSql(QString::fromUtf8(ListColumns) + QString::fromUtf8(text.condition) + QString::fromUtf8(text.order));
    list.paramByName(QStringLiteral("VEND")).setAsInteger(seller);
    switch (filter) {
    case AgendaFilter::NextContactBetween:
        list.paramByName(QStringLiteral("INICIO")).setAsDate(values.start);
        list.paramByName(QStringLiteral("FIM")).setAsDate(values.end);
        break;
    case AgendaFilter::WithoutSaleForDays:
        // Example: with 30 days, the limit is 30 days before today. A customer with no purchase
        // has a null date, which the < comparison never matches.
        list.paramByName(QStringLiteral("LIMITE")).setAsDate(today.addDays(-values.days));
        break;
    // Trimmed, so " SP " binds as "SP".
    case AgendaFilter::State: list.paramByName(QStringLiteral("UF")).setAsString(values.state.trimmed()); break;
    default: break;
    }
    list.open();
}

QString lastContactSql()
{
    // The subquery picks the latest day, then ORDER BY HORA DESC with FIRST 1 picks its latest
    // hour; a customer with no agenda rows gives an empty result.
    return QStringLiteral("SELECT FIRST 1 A.OBS1, A.DATA, A.HORA FROM AGENDA A"
                          " WHERE A.COD_CLIENTE = :COD_CLIE AND A.DATA ="
                          " (SELECT MAX(B.DATA) FROM AGENDA B WHERE B.COD_CLIENTE = :COD_CLIE)"
                          " ORDER BY A.HORA DESC");
}

void loadLastContact(SimpleDataSet &lastContact, int customer)
{
    // The dataset's SQL is left unchanged; only COD_CLIE is rebound before reopening.
    lastContact.close();
    lastContact.paramByName(QStringLiteral("COD_CLIE")).setAsInteger(customer);
    lastContact.open();
}

int takeContactNumber(QSqlDatabase database)
{
    // Called with company 1 and operation COD_AGENDA; the number is read from its NUMERO output.
    quorin::data::StoredProc counter([database] { return database; }, QStringLiteral("PRC_GERA_NUM"),
                                     {{QStringLiteral("COD_EMP"), quorin::data::FieldType::Integer},
                                      {QStringLiteral("DESC_OPER"), quorin::data::FieldType::String}});
    counter.paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
    counter.paramByName(QStringLiteral("DESC_OPER")).setAsString(QStringLiteral("COD_AGENDA"));
    counter.execProc();
    const QVariant number = counter.output(QStringLiteral("NUMERO"));
    // A missing or null output is treated as an error instead of becoming contact number 0.
    if (!number.isValid() || number.isNull())
        throw UserError(QStringLiteral("The counter 'COD_AGENDA' gave no number"));
    return number.toInt();
}

QString contactEntryProblem(const ContactEntry &entry, const QDate &today)
{
    // The checks run in this order and the first one that fails returns its message; an empty text
    // means the entry passes.
    if (entry.reason.isEmpty())
        return QStringLiteral("É necessário informar o motivo do contato");
    if (entry.contactName.isEmpty())
        return QStringLiteral("É necessário informar o nome do contato");
    // Counts characters as given: 19 fail and 20 pass.
    if (entry.details.size() < 20)
        return QStringLiteral("É necessário informar o detalhe do contato com no minimo 20 caracteres");
    if (entry.nextContact < today)
        return QStringLiteral("Data do próximo contato não pode ser menor que a data atual");
    // With today as day D, dates from D through D+60 pass, while D-1 and D+61 fail.
    if (entry.nextContact > today.addDays(60))
        return QStringLiteral("Data do próximo contato não pode ser maior que 60 dias");
    return {};
}

void recordContact(QSqlDatabase database, const ContactEntry &e)
{
    // A failed start throws before anything is written, outside the rollback below.
    if (!database.transaction())
        throw quorin::data::DatabaseError::from(database.lastError());
    try {
        SqlQuery insert([database] { return database; },
                        QStringLiteral("INSERT INTO AGENDA (COD_AGENDA, COD_CLIENTE, COD_VENDEDOR, DATA, HORA,"
                                       " HORA_FINAL, NOME_CONTATO, MOTIVO_CONTATO, OBS1, DAT_PROX_CONTATO)"
                                       " VALUES (:NUM, :CLIE, :VEND, :DIA, :HORA, :FIM, :NOME, :MOTIVO, :OBS1,"
                                       " :PROX)"));
        insert.paramByName(QStringLiteral("NUM")).setAsInteger(e.number);
        insert.paramByName(QStringLiteral("CLIE")).setAsInteger(e.customer);
        insert.paramByName(QStringLiteral("VEND")).setValue(e.seller);
        insert.paramByName(QStringLiteral("DIA")).setAsDate(e.day);
        insert.paramByName(QStringLiteral("HORA")).setValue(e.time);
        insert.paramByName(QStringLiteral("FIM")).setValue(e.finished);
        insert.paramByName(QStringLiteral("NOME")).setAsString(e.contactName.toUpper());
        insert.paramByName(QStringLiteral("MOTIVO")).setAsString(e.reason);
        insert.paramByName(QStringLiteral("OBS1")).setAsString(e.details);
        insert.paramByName(QStringLiteral("PROX")).setAsDate(e.nextContact);
        insert.execSQL();
        // The customer's rows of every company: the code alone names the customer.
        SqlQuery customer([database] { return database; },
                          QStringLiteral("UPDATE CLIENTE SET DATA_ULT_CONTATO = CURRENT_DATE,"
                                         " DATA_PROX_CONTATO = :PROX WHERE COD_CLIENTE = :CLIE"));
        customer.paramByName(QStringLiteral("PROX")).setAsDate(e.nextContact);
        customer.paramByName(QStringLiteral("CLIE")).setAsInteger(e.customer);
        // Zero updated rows means the customer row is gone; the throw rolls back the agenda row
        // inserted above.
        if (customer.execSQL() == 0)
            throw UserError(quorin::data::recordChangedText());
        if (!database.commit())
            throw quorin::data::DatabaseError::from(database.lastError());
    } catch (...) {
        // Any failure, whether a database error or the UserError above, undoes both statements and
        // is rethrown to the caller.
        database.rollback();
        throw;
    }
}

} // namespace quorin::commercial
