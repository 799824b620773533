/*
 * Moves an order to another load in three steps, each kept as the optional it found. findOrder
 * reads the order with its load and deliverer. findLoad reads the target load's deliverer, but
 * only while an order is held. transfer runs the stored procedure only while both are held. Each
 * search first clears what it and the later steps held, as orderEdited and loadEdited do, so an
 * edited number never keeps an old result. Each query opens a data set over its own copy of the
 * database handle.
 */
#include "commercial/operations/LoadTransfer.h"

#include "platform/data/Conversion.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/data/StoredProc.h"

namespace quorin::commercial {

using quorin::data::FieldType;
using quorin::data::SimpleDataSet;

namespace {

int typedNumber(const QString &typed)
{
    // Surrounding spaces are dropped before conversion, so " 123 " reads as 123.
    return quorin::data::convert::toInt(typed.trimmed());
}

} // namespace

std::optional<LoadTransfer::Order> LoadTransfer::findOrder(const QString &typed)
{
    // Both are cleared before the number is converted, so a conversion error also leaves no order
    // and no load.
    m_order.reset();
    m_load.reset();
    const int number = typedNumber(typed);
    const QSqlDatabase db = m_database;
    SimpleDataSet rows([db] { return db; },
                       QStringLiteral("SELECT P.COD_PEDIDO, P.COD_CARGA, P.DAT_CADASTRO, P.VLR_TOTAL_BRUTO,"
                                      " N.COD_ENTREGADOR, E.NOM_ENTREGADOR FROM PEDIDO_CAB P"
                                      " JOIN NOTA_CAB N ON N.COD_EMP = P.COD_EMP AND N.COD_PEDIDO = P.COD_PEDIDO"
                                      " JOIN ENTREGADOR E ON E.COD_EMP = N.COD_EMP"
                                      " AND E.COD_ENTREGADOR = N.COD_ENTREGADOR"
                                      " WHERE P.COD_PEDIDO = :COD_PED AND P.COD_CARGA > 0"));
    // The joins keep only orders that have an invoice and a deliverer, and COD_CARGA > 0 keeps
    // only orders already on a load. When several rows match, the fields come from the first row.
    rows.paramByName(QStringLiteral("COD_PED")).setAsInteger(number);
    rows.open();
    if (rows.isEmpty())
        return std::nullopt;
    Order order;
    // The order number kept is the converted typed one, not a value read back.
    order.order = number;
    order.load = rows.fieldByName(QStringLiteral("COD_CARGA"))->asInteger();
    order.registered = rows.fieldByName(QStringLiteral("DAT_CADASTRO"))->asDate();
    order.grossValue = rows.fieldByName(QStringLiteral("VLR_TOTAL_BRUTO"))->asDecimal();
    order.deliverer = rows.fieldByName(QStringLiteral("COD_ENTREGADOR"))->asInteger();
    order.delivererName = rows.fieldByName(QStringLiteral("NOM_ENTREGADOR"))->asString();
    m_order = order;
    return m_order;
}

std::optional<LoadTransfer::Load> LoadTransfer::findLoad(const QString &typed)
{
    m_load.reset();
    // With no order held, nothing is searched and m_load stays empty.
    if (!m_order)
        return std::nullopt;
    const int number = typedNumber(typed);
    const QSqlDatabase db = m_database;
    SimpleDataSet rows([db] { return db; },
                       QStringLiteral("SELECT DISTINCT N.COD_ENTREGADOR, E.NOM_ENTREGADOR FROM NOTA_CAB N"
                                      " JOIN ENTREGADOR E ON E.COD_EMP = N.COD_EMP"
                                      " AND E.COD_ENTREGADOR = N.COD_ENTREGADOR"
                                      " WHERE N.COD_CARGA = :COD_CARGA"));
    rows.paramByName(QStringLiteral("COD_CARGA")).setAsInteger(number);
    rows.open();
    // A load number with no invoice rows counts as not found.
    if (rows.isEmpty())
        return std::nullopt;
    Load load;
    load.load = number;
    // DISTINCT leaves one row per deliverer, and the first row read gives the deliverer the order
    // moves to.
    load.deliverer = rows.fieldByName(QStringLiteral("COD_ENTREGADOR"))->asInteger();
    load.delivererName = rows.fieldByName(QStringLiteral("NOM_ENTREGADOR"))->asString();
    m_load = load;
    return m_load;
}

void LoadTransfer::orderEdited()
{
    m_order.reset();
    m_load.reset();
}

void LoadTransfer::loadEdited()
{
    m_load.reset();
}

void LoadTransfer::transfer()
{
    // Does nothing unless both an order and a load are held.
    if (!canTransfer())
        return;
    const QSqlDatabase db = m_database;
    quorin::data::StoredProc procedure([db] { return db; }, QStringLiteral("PRC_ALT_NUM_CARGA"),
                                       {{QStringLiteral("COD_EMP"), FieldType::Integer},
                                        {QStringLiteral("COD_PEDIDO"), FieldType::Integer},
                                        {QStringLiteral("COD_NEW_CARGA"), FieldType::Integer},
                                        {QStringLiteral("COD_NEW_ENTREGADOR"), FieldType::Integer}});
    // COD_EMP is fixed at 1; the other three parameters come from the held order and load.
    procedure.paramByName(QStringLiteral("COD_EMP")).setAsInteger(1);
    procedure.paramByName(QStringLiteral("COD_PEDIDO")).setAsInteger(m_order->order);
    procedure.paramByName(QStringLiteral("COD_NEW_CARGA")).setAsInteger(m_load->load);
    procedure.paramByName(QStringLiteral("COD_NEW_ENTREGADOR")).setAsInteger(m_load->deliverer);
    // m_order and m_load are left as they were after the call, whether it returns or throws.
    procedure.execProc();
}

} // namespace quorin::commercial
